/*
 * Tests reading key order and single members straight from JSON text, held against what a full
 * parse keeps. The cases centre on repeated keys, escaped keys, paths that end at something other
 * than an object, and broken text.
 */
#include "core/json/text_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/key_order.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"

namespace velk::json {
namespace {

TEST(KeyOrder, TheKeysAsWrittenEachOnceAtThePathThatParseKeeps) {
  struct Case {
    std::string text;
    std::vector<std::string_view> path;
    KeyOrder want;
  };
  for (const Case& c : {
           Case{R"({"b":1,"a":{"z":1},"c":2})", {}, {"b", "a", "c"}},
           Case{R"( { "b" : 1 , "a\u0062" : 2 , "b" : 3 } )", {}, {"b", "ab"}},
           Case{R"({"params":{"w":1,"m":"x","d":[{"q":1}]}})", {"params"}, {"w", "m", "d"}},
           Case{R"({"params":{"a":1,"z":2},"params":{"z":1,"y":2}})", {"params"}, {"z", "y"}},
           Case{R"({"params":{"a":1},"params":5})", {"params"}, {}},
           Case{R"({"p":{"q":{"b":1,"a":2}},"x":"{\"no\":1}"})", {"p", "q"}, {"b", "a"}},
           Case{R"({"p":[{"b":1}]})", {"p"}, {}},
           Case{R"({"p":{"b":1})", {"p"}, {}},
           Case{R"([{"b":1}])", {}, {}},
           Case{"{}", {}, {}},
       }) {
    KeyOrder got;
    // The path is an initializer list, which cannot be made from a vector at run time, so each
    // length is spelled out. A case with more than two steps needs a branch of its own here.
    switch (c.path.size()) {
      case 0: got = key_order(c.text); break;
      case 1: got = key_order(c.text, {c.path[0]}); break;
      default: got = key_order(c.text, {c.path[0], c.path[1]}); break;
    }
    EXPECT_EQ(got, c.want) << c.text;
  }
}

TEST(KeyOrder, CompactTextPutsTheOrderFirstAndTheRestInByteOrder) {
  const Value v = parse(R"({"width":600.0,"b":[1,{"z":1,"a":2}],"a":"x\n","m":null})").value();
  // "gone" is no member and the second "width" adds nothing. The members not named follow sorted,
  // and the object nested in the array is sorted too.
  EXPECT_EQ(compact_in_order(v, {"width", "m", "gone", "width"}), R"({"width":600.0,"m":null,"a":"x\n","b":[1,{"a":2,"z":1}]})");
  EXPECT_EQ(compact_in_order(v, {}), to_compact(v));
  EXPECT_EQ(compact_in_order(Value(5), {"a"}), "5");
}

TEST(MemberText, TheLaterOfTwoEqualKeysAsItIsWritten) {
  const std::string line = R"({"id":1,"params":{"name":"x","arguments":{"a": [1, 2 ]}},"params":{"name":"command",)"
                           R"("arguments":{ "command" : "no.such", "params" : {"b":"\"}"} }}})";
  EXPECT_EQ(member_text(line, {"params", "name"}), R"("command")");
  // The braces and the escaped quote inside the string must not end the value early, and the
  // spaces around it are not part of the result.
  EXPECT_EQ(member_text(line, {"params", "arguments", "params"}), R"({"b":"\"}"})");
  EXPECT_EQ(member_text(line, {"id"}), "1");
  // An empty path takes no step, so the text comes back whole and unchecked.
  EXPECT_EQ(member_text(line, {}), line);
  EXPECT_FALSE(member_text(line, {"params", "nothing"}));
  EXPECT_FALSE(member_text(line, {"id", "x"}));
  EXPECT_FALSE(member_text(R"({"a":1,)", {"a"}));
}

TEST(MemberText, ChosenMembersAreBuiltAndTheOthersPassedOver) {
  const auto keep_a = [](std::string_view key) { return key.starts_with("a"); };
  // Of the two "a2" members the later one is kept, and the result is sorted by key.
  EXPECT_EQ(to_compact(chosen_members(R"({"b":[1,2],"a2":{"y":1,"x":2},"a1":"t","a2":3})", keep_a)),
            R"({"a1":"t","a2":3})");
  // The last text breaks inside a wanted member; what was collected up to there is dropped too.
  for (std::string_view no_object : {"[1]", "5", R"({"a":1,)", R"({"a":[1})"})
    EXPECT_EQ(to_compact(chosen_members(no_object, keep_a)), "{}") << no_object;
}

// Skipping checks a string as reading it does, without copying it: the same messages.
TEST(MemberText, SkippingAStringGivesTheMessagesOfReadingIt) {
  // In the text with `\xC3` before an escape, the raw byte is incomplete UTF-8 by itself, and the
  // escape after it must not be taken as its second half. The last text is well-formed, so that
  // success is compared as well.
  for (std::string_view text : {R"("abc)", R"("a\x")", "\"a\x01\"", "\"\xC3\"", "\"\xC3\\u00A9\"", R"("\uDC00")",
                                R"("\uD800\u0041")", R"("\uD800x")", R"("\u12")", "\"ok \xC3\xA9 \\u00e9\""}) {
    TextSource skipping(text);
    const Status skipped = skipping.skip();
    const Result<Value> parsed = parse(text);
    EXPECT_EQ(skipped.has_value(), parsed.has_value()) << text;
    if (!parsed) {
      EXPECT_EQ(skipped.error(), parsed.error()) << text;
    }
  }
}

}  // namespace
}  // namespace velk::json
