#include "core/json/text_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/json/writer.h"

namespace velk::json {
namespace {

std::string error_of(std::string_view text) {
  auto r = parse(text);
  return r ? "ok: " + to_compact(*r) : r.error();
}

TEST(Parse, SyntaxErrorsWithTheirPositions) {
  struct Case {
    std::string text;
    std::string want;
  };
  for (const Case& c : {
           Case{"", "EOF while parsing a value at line 1 column 0"},
           Case{"   \n ", "EOF while parsing a value at line 2 column 1"},
           Case{"[1, 2", "EOF while parsing a list at line 1 column 5"},
           Case{"[1, 2,", "EOF while parsing a value at line 1 column 6"},
           Case{"{\"a\": 1", "EOF while parsing an object at line 1 column 7"},
           Case{"{\"a\" 1}", "expected `:` at line 1 column 6"},
           Case{"{\"a\"", "EOF while parsing an object at line 1 column 4"},
           Case{"\"abc", "EOF while parsing a string at line 1 column 4"},
           Case{"[1 2]", "expected `,` or `]` at line 1 column 4"},
           Case{"{\"a\": 1 \"b\": 2}", "expected `,` or `}` at line 1 column 9"},
           Case{"nul", "EOF while parsing a value at line 1 column 3"},
           Case{"nulx", "expected ident at line 1 column 4"},
           Case{"tru", "EOF while parsing a value at line 1 column 3"},
           Case{"fals e", "expected ident at line 1 column 5"},
           Case{"[x]", "expected value at line 1 column 2"},
           Case{"\"\\q\"", "invalid escape at line 1 column 3"},
           Case{"\"\\u12G4\"", "invalid escape at line 1 column 7"},
           Case{"\"\\u12\"", "EOF while parsing a string at line 1 column 6"},
           Case{"\"\\uDC00\"", "lone leading surrogate in hex escape at line 1 column 7"},
           Case{"\"\\uD800x\"", "unexpected end of hex escape at line 1 column 8"},
           Case{"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
           Case{"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
           Case{"\"\xff\"", "invalid unicode code point at line 1 column 3"},
           Case{"-", "EOF while parsing a value at line 1 column 1"},
           Case{"-a", "invalid number at line 1 column 2"},
           Case{"01", "invalid number at line 1 column 2"},
           Case{"1.", "EOF while parsing a value at line 1 column 2"},
           Case{"1.e5", "invalid number at line 1 column 3"},
           Case{"1e", "EOF while parsing a value at line 1 column 2"},
           Case{"1e+x", "invalid number at line 1 column 4"},
           Case{"1e400", "number out of range at line 1 column 5"},
           Case{"{1: 2}", "key must be a string at line 1 column 2"},
           Case{"[1, 2,]", "trailing comma at line 1 column 7"},
           Case{"{\"a\": 1,}", "trailing comma at line 1 column 9"},
           Case{"[1]\n x", "trailing characters at line 2 column 2"},
           Case{"{} {}", "trailing characters at line 1 column 4"},
       }) {
    EXPECT_EQ(error_of(c.text), c.want) << c.text;
  }
}

TEST(Parse, NestingLimit) {
  const std::string ok = std::string(127, '[') + std::string(127, ']');
  EXPECT_TRUE(parse(ok)) << parse(ok).error();
  const std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(error_of(deep), "recursion limit exceeded at line 1 column 128");
  std::string objects;
  for (int i = 0; i < 128; ++i) objects += "{\"a\":";
  EXPECT_EQ(error_of(objects).rfind("recursion limit exceeded at line 1 column", 0), 0u) << error_of(objects);
}

TEST(Parse, NumberKinds) {
  struct Case {
    std::string text;
    Type kind;
  };
  for (const Case& c : {Case{"0", Type::Unsigned}, Case{"18446744073709551615", Type::Unsigned},
                        Case{"18446744073709551616", Type::Float}, Case{"-1", Type::Signed},
                        Case{"-9223372036854775808", Type::Signed}, Case{"-9223372036854775809", Type::Float},
                        Case{"-0", Type::Float}, Case{"2.0", Type::Float}, Case{"1e2", Type::Float},
                        Case{"1e-400", Type::Float}}) {
    auto v = parse(c.text);
    ASSERT_TRUE(v) << v.error();
    EXPECT_EQ(v->type(), c.kind) << c.text;
  }
  auto minus_zero = parse("-0");
  EXPECT_TRUE(std::signbit(minus_zero->as_float()));
  EXPECT_EQ(parse("-9223372036854775808")->as_signed(), INT64_MIN);
}

TEST(Parse, ObjectsSortedLaterDuplicateWins) {
  auto v = parse(R"({"b": 1, "a": {"z": 1, "y": 2}, "b": 3, "B": [true, null, "\u00e9\ud83d\ude00"]})");
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(to_compact(*v), R"({"B":[true,null,"é😀"],"a":{"y":2,"z":1},"b":3})");
}

TEST(Parse, ContentKeepsOrderAndDuplicates) {
  auto c = parse_content(R"({"b": 1, "a": 2, "b": 3})");
  ASSERT_TRUE(c) << c.error();
  ASSERT_EQ(c->as_object().size(), 3u);
  EXPECT_EQ(c->as_object()[0].first, "b");
  EXPECT_EQ(c->as_object()[2].second.as_unsigned(), 3u);
  EXPECT_EQ(to_compact(to_value(*c)), R"({"a":2,"b":3})");
  CompactWriter w;
  write_content(w, *c);
  EXPECT_EQ(w.text(), R"({"b":1,"a":2,"b":3})");
}

TEST(Parse, IsLinearOnLongInputs) {
  // A long flat array and a long string parse in one pass (no quadratic position tracking).
  std::string big = "[";
  for (int i = 0; i < 200000; ++i) big += "1.5,";
  big += "\"" + std::string(1 << 20, 'x') + "\"]";
  auto v = parse(big);
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(v->as_array().size(), 200001u);
}

}  // namespace
}  // namespace velk::json

namespace velk::json {
namespace {

TEST(Parse, MangledTextFailsCleanlyOrReadsBackTheSame) {
  const std::string base =
      R"({"a": [1, -2, 3.5e-3, true, false, null], "s": "x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00", "o": {"k": {}}, "e": []})";
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const std::string alphabet = "{}[]\",:0123456789.eE+-tfnul\\ \n\xff";
  for (int round = 0; round < 20000; ++round) {
    std::string text = base;
    const int edits = 1 + static_cast<int>(next() % 4);
    for (int k = 0; k < edits; ++k) {
      const std::size_t at = next() % text.size();
      switch (next() % 3) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, alphabet[next() % alphabet.size()]); break;
        default: text[at] = alphabet[next() % alphabet.size()];
      }
      if (text.empty()) text.push_back('x');
    }
    auto v = parse(text);
    auto c = parse_content(text);
    ASSERT_EQ(v.has_value(), c.has_value()) << text;
    if (!v) {
      EXPECT_EQ(v.error(), c.error()) << text;
      EXPECT_NE(v.error().find(" at line "), std::string::npos) << text;
      continue;
    }
    auto again = parse(to_compact(*v));
    ASSERT_TRUE(again) << again.error() << "\n" << text;
    EXPECT_EQ(to_compact(*again), to_compact(*v)) << text;
  }
}

}  // namespace
}  // namespace velk::json
