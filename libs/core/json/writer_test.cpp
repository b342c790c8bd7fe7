/*
 * Pins the exact text the writers give for doubles, strings and nested containers, and the tree
 * ValueBuilder makes from the same kind of calls. The number tests also parse the text back to
 * show that no digit is lost. Both layout tests write one shared sample value, so the pretty and
 * compact forms can be compared with each other.
 */
#include "core/json/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/number_format.h"
#include "core/json/text_source.h"

namespace velk::json {
namespace {

// Covers both sides of each switch of form: 1e15 is still written out in full and 1e16 takes an
// exponent, while 0.00001 stays fixed and 0.000001 becomes 1e-6. Whole numbers keep ".0", so they
// read back as floats rather than integers.
TEST(DoubleText, ShortestDigitsInFixedOrExponentForm) {
  struct Case {
    double v;
    const char* want;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{16, "16.0"}, Case{2800, "2800.0"}, Case{0.5, "0.5"}, Case{12.5, "12.5"},
                        Case{1e15, "1000000000000000.0"}, Case{1e16, "1e+16"}, Case{0.00001, "0.00001"},
                        Case{0.000001, "1e-6"}, Case{1.5e-7, "1.5e-7"}, Case{2.5e20, "2.5e+20"},
                        Case{0.001, "0.001"}, Case{0.0, "0.0"}, Case{-0.0, "-0.0"}, Case{-3.25, "-3.25"},
                        Case{0.1 + 0.2, "0.30000000000000004"}, Case{123456789012345680.0, "1.2345678901234568e+17"},
                        Case{std::nan(""), "null"}, Case{inf, "null"}, Case{-inf, "null"}}) {
    EXPECT_EQ(json_number_text(c.v), c.want) << c.want;
  }
}

// Finite numbers look as they do in written files; NaN and the infinities are named here, where
// the writer would put null.
TEST(DoubleText, FoundFloatsTakeTheWritersForm) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double v; const char* want; };
  for (const Case& c : {Case{2.0, "2.0"}, Case{1.5, "1.5"}, Case{1e3, "1000.0"}, Case{-0.0, "-0.0"},
                        Case{1e15, "1000000000000000.0"}, Case{0.00001, "0.00001"}, Case{1e16, "1e+16"},
                        Case{1.5e-7, "1.5e-7"}, Case{1e20, "1e+20"}, Case{18446744073709551616.0, "1.8446744073709552e+19"},
                        Case{std::nan(""), "NaN"}, Case{inf, "inf"}, Case{-inf, "-inf"}}) {
    EXPECT_EQ(found_float_text(c.v), c.want) << c.want;
  }
}

// Compared for exact equality, with the smallest subnormal and the largest finite double among the
// cases, where a lost digit would show.
TEST(DoubleText, ReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3, 2800.0, 1e-300, 4.9e-324, 1.7976931348623157e308, -123.456, 6e-6, 9.999999e15}) {
    auto parsed = parse(json_number_text(v));
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->as_double(), v) << json_number_text(v);
  }
}

TEST(QuotedText, EscapesOnlyWhatJsonNeeds) {
  std::string s;
  append_quoted(s, std::string("a\"b\\c\td\ne\rf\bg\fh\x01i\x1f/\x7f") + "Шкаф");
  EXPECT_EQ(s, "\"a\\\"b\\\\c\\td\\ne\\rf\\bg\\fh\\u0001i\\u001f/\x7f" "Шкаф\"");
}

// A value with a list of one record, an empty list, a point and an empty record.
Value sample() {
  // Keys go in unsorted ("name", "pos", "none"), so the expected texts also prove the sorting. The
  // id is an integer and is written as 0, while the point's doubles keep their ".0".
  Object m;
  m.insert("name", "Chipboard 16");
  m.insert("pos", Array{Value(1.0), Value(2.0), Value(3.0)});
  m.insert("none", Object());
  Object root;
  root.insert("materials", Array{Value(std::move(m))});
  root.insert("edges", Array{});
  root.insert("id", Value(0));
  return Value(std::move(root));
}

TEST(TextWriter, PrettyLayout) {
  EXPECT_EQ(to_pretty(sample()),
            "{\n"
            "  \"edges\": [],\n"
            "  \"id\": 0,\n"
            "  \"materials\": [\n"
            "    {\n"
            "      \"name\": \"Chipboard 16\",\n"
            "      \"none\": {},\n"
            "      \"pos\": [\n"
            "        1.0,\n"
            "        2.0,\n"
            "        3.0\n"
            "      ]\n"
            "    }\n"
            "  ]\n"
            "}");
}

TEST(TextWriter, CompactLayoutDiffersOnlyInWhitespace) {
  const std::string compact = to_compact(sample());
  EXPECT_EQ(compact, R"({"edges":[],"id":0,"materials":[{"name":"Chipboard 16","none":{},"pos":[1.0,2.0,3.0]}]})");
  std::string stripped;
  const std::string pretty = to_pretty(sample());
  bool in_string = false;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    // Tracks whether the position is inside a string, so the space in "Chipboard 16" survives the
    // stripping. Looking back one character is enough here because the sample's strings hold no
    // backslashes.
    if (pretty[i] == '"' && (i == 0 || pretty[i - 1] != '\\')) in_string = !in_string;
    if (in_string || (pretty[i] != ' ' && pretty[i] != '\n')) stripped += pretty[i];
  }
  EXPECT_EQ(stripped, compact);
}

// "axis" is written twice and the later "y" wins; "at" sorts before it, and its NaN becomes null.
// The empty object closes into the list, which takes it without a key.
TEST(ValueBuilder, SortsKeysAndReplacesDuplicates) {
  ValueBuilder b;
  b.begin_object();
  b.key("axis");
  b.string("x");
  b.key("at");
  b.number(std::nan(""));
  b.key("list");
  b.begin_array(2);
  b.unsigned_number(7);
  b.begin_object();
  b.end_object();
  b.end_array();
  b.key("axis");
  b.string("y");
  b.end_object();
  EXPECT_EQ(to_compact(b.take()), R"({"at":null,"axis":"y","list":[7,{}]})");
}

}  // namespace
}  // namespace velk::json
