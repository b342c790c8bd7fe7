/*
 * Checks the JSON reader by its results: the values it builds, the order of object keys, and the
 * exact wording and position of its errors. Many tests give one text to two readings and demand
 * the same outcome, such as parse against parse_content, or short_number against
 * short_number_by_digit. Tests that pull from a TextSource call begin_map, then next_key, then one
 * read of the value, and turn success or failure into a string to compare. The random tests start
 * from fixed seeds, so a failing round comes back on the next run.
 */
#include "core/json/text_source.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/json/writer.h"

namespace velk::json {
namespace {

// Folds both outcomes into one string. A text that parses against expectation gives "ok: " and its
// compact form, so the failed comparison shows what was read instead of a bare mismatch.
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

// 127 open levels are accepted and the 128th is refused at its own bracket, hence column 128 for
// the arrays.
TEST(Parse, NestingLimit) {
  const std::string ok = std::string(127, '[') + std::string(127, ']');
  EXPECT_TRUE(parse(ok)) << parse(ok).error();
  const std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(error_of(deep), "recursion limit exceeded at line 1 column 128");
  // Each level adds five bytes, and the text is left unclosed. The limit therefore has to be
  // reported at the 128th brace, before the reader can run into the end of the text. Only the
  // start of the message is compared, so the column is left open here.
  std::string objects;
  for (int i = 0; i < 128; ++i) objects += "{\"a\":";
  EXPECT_EQ(error_of(objects).rfind("recursion limit exceeded at line 1 column", 0), 0u) << error_of(objects);
}

// The kind follows from the spelling and the range. Whole numbers are Unsigned up to 2^64 - 1 and
// Signed from -1 down to -2^63; one step beyond either end they become Float. A fraction or an
// exponent makes a Float even when the value is whole, as in 2.0 or 1e2. Too small an exponent
// such as 1e-400 is still a number, whereas 1e400 is an error.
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
  // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept. An integer
  // kind could not hold it, which is why "-0" is a Float.
  EXPECT_TRUE(std::signbit(minus_zero->as_float()));
  // The lowest value has no positive counterpart in 64 signed bits, so a reader that negates a
  // signed magnitude would overflow just here.
  EXPECT_EQ(parse("-9223372036854775808")->as_signed(), INT64_MIN);
}

TEST(Parse, ObjectsSortedLaterDuplicateWins) {
  auto v = parse(R"({"b": 1, "a": {"z": 1, "y": 2}, "b": 3, "B": [true, null, "\u00e9\ud83d\ude00"]})");
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(to_compact(*v), R"({"B":[true,null,"é😀"],"a":{"y":2,"z":1},"b":3})");
}

// The tree is built in a quick pass; buffered content is read the careful way. Both must give the
// same document (content sorted as a value) or the same error.
void expect_as_content(const std::string& text) {
  auto v = parse(text);
  auto c = parse_content(text);
  // Stops before either result is read as the wrong outcome. It leaves only this helper, so a
  // caller's loop goes on to its next text. The message is built only on a mismatch, when exactly
  // one side has failed, and picks the error of that side.
  ASSERT_EQ(v.has_value(), c.has_value()) << text << "\n" << (v ? c.error() : v.error());
  if (v) EXPECT_EQ(*v, to_value(*c)) << text;
  else EXPECT_EQ(v.error(), c.error()) << text;
}

TEST(Parse, KeysSortedOnceWhateverTheirOrder) {
  std::string many = "{";  // more keys than the quick sort takes, with repeats
  // 7 and 33 share no factor, so the first 33 steps give each key from k0 to k32 once, out of
  // order: k0, k7, k14, k21, k28, k2. The last seven steps repeat the first seven keys, and their
  // later values must win.
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string((i * 7) % 33) + "\": " + std::to_string(i) + ",";
  // Turns the last comma into the closing brace; left in place, it would be a trailing comma
  // error.
  many.back() = '}';
  for (const std::string& text : {
           // the same keys in several orders, the same number of other keys between them: an order
           // remembered from one object must not be taken for the next
           std::string(R"([{"b":1,"a":2},{"a":3,"b":4},{"d":1,"c":2},{"b":5,"a":6},{"a":7,"a":8},{"b":9,"b":10}])"),
           std::string(R"([{"c":1,"b":2,"a":3},{"c":1,"a":2,"b":3},{"c":1,"b":2,"c":3},{"z":1,"y":2,"x":3}])"),
           // keys alike in their first eight bytes, an empty key, and one that only an escape tells apart
           std::string(R"({"abcdefgh_2":1,"abcdefgh":2,"abcdefgh_1":3,"":4,"abcdefgh\u0000":5,"abcdefg":6})"),
           // the same key written plainly and escaped: the later wins
           std::string(R"({"a":1,"\u0061":2,"b\n":3,"b\u000a":4})"),
           many,
       }) {
    expect_as_content(text);
  }
  EXPECT_EQ(to_compact(*parse(R"({"a":1,"\u0061":2,"b":[{"y":1,"x":2},{"x":3,"y":4}]})")),
            R"({"a":2,"b":[{"x":2,"y":1},{"x":3,"y":4}]})");
}

// Keys of every length around a word, alike but in one byte anywhere, come out in byte order.
TEST(Parse, KeysComeOutInByteOrder) {
  std::mt19937 rng(69);
  const std::string letters[] = {"a", "b", "~", "\u0000", "\u00e9"};
  for (int round = 0; round < 300; ++round) {
    // The expected result comes from std::map, which orders std::string keys by unsigned byte and
    // holds each key once.
    std::map<std::string, int> want;
    std::string text = "{";
    // The bound is at least 1, so there is at least one key, and the text ends in a comma that can
    // be overwritten with the brace.
    for (int k = 0; k < 1 + static_cast<int>(rng() % 40); ++k) {
      std::string written;
      // Two picks in three are "a" outright, and so is a fifth of the rest. Keys thus share long
      // beginnings and often repeat, which makes the sort look deep into them.
      for (std::size_t n = rng() % 12; n > 0; --n) written += letters[rng() % 3 == 0 ? rng() % 5 : 0];
      // The key is stored as the parser reads it alone as a string, so both sides hold the
      // unescaped bytes. Assigning k overwrites an earlier equal key, the same rule that the
      // object must follow.
      want[parse("\"" + written + "\"")->as_string()] = k;
      text += "\"" + written + "\":" + std::to_string(k) + ",";
    }
    text.back() = '}';
    const Value v = *parse(text);
    using Entries = std::vector<std::pair<std::string, int>>;
    Entries got;
    for (const auto& [key, value] : v.as_object()) got.emplace_back(key, static_cast<int>(value.as_unsigned()));
    // Compared as sequences, so a wrong order fails as well as a wrong value.
    ASSERT_EQ(got, Entries(want.begin(), want.end())) << text;
  }
}

TEST(Parse, RunsScannedInBlocksStopAtTheirEnd) {
  // Strings, keys and indentation of every length around the block sizes, ended by the text, by
  // an escape or by a character that is not plain, and cut off at the end of the text.
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string run(n, 'x'), spaces(n, ' ');
    // Valid and faulty texts are mixed on purpose: for the faulty ones the two readings must agree
    // on the message and position, so a block scan that stops one byte early or late shows up as a
    // different column.
    for (const std::string& text : {
             "\"" + run + "\"", "\"" + run, "\"" + run + "\\", "\"" + run + "\\n\"", "\"" + run + "\\u00e9\"",
             "\"" + run + "\xc3\xa9\"", "\"" + run + "\xff\"", "\"" + run + "\x01\"",
             "{\"" + run + "\":" + spaces + "1}", "{\"" + run + "\\t\": 1, \"" + run + "\": 2}",
             "[\n" + spaces + "1,\n" + spaces + "2\n" + spaces + "]", "[1," + spaces, spaces,
             spaces + "\t\r\n" + spaces + "null" + spaces}) {
      expect_as_content(text);
    }
  }
}

TEST(Parse, NumbersReadQuicklyAsTheGeneralReadingGives) {
  // The quick reading takes whole numbers and fractions of up to 18 digits; each must give the kind
  // and the double that the full conversion gives.
  for (const std::string text : {"0", "7", "-7", "-0", "0.0", "-0.0", "0.5", "0.05", "2800.0", "-16.5", "1.2",
                                 "123456789012345678", "1234567890123456789", "-123456789012345678",
                                 "0.12345678901234567", "0.123456789012345678", "9007199254740993.0",
                                 "900719925474099.3", "12345678.123456789", "1.5e3", "1.5E-3", "00", "-", "1.",
                                 "-.5", "1.5.5", "[1.5,-0,3]"}) {
    expect_as_content(text);
    auto v = parse(text);
    // Errors, integers and the array were already compared above; only a lone Float can be set
    // against from_chars.
    if (!v || v->type() != Type::Float) continue;
    double want = 0;
    std::from_chars(text.data(), text.data() + text.size(), want);
    // Comparing bits tells -0.0 from 0.0, which == would not, and allows no rounding difference.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v->as_float()), std::bit_cast<std::uint64_t>(want)) << text;
  }
}

TEST(Parse, NumbersReadEightDigitsAtATimeAsDigitByDigit) {
  // Numbers of every digit count around the eight-byte steps, with and without a sign and a
  // fraction (zeros only too), followed by what may end one, with more or less text after them:
  // the wide reading ends where the reading by digit ends and gives the same number.
  std::mt19937 random(86);
  auto digits = [&](std::size_t n, bool zeros) {
    std::string d;
    for (std::size_t k = 0; k < n; ++k) d += zeros ? '0' : static_cast<char>('0' + random() % 10);
    return d;
  };
  // Counts the texts that were really taken as numbers, so that the test cannot pass by having
  // both readings decline everything.
  std::size_t quick = 0;
  // A fraction of -1 means no point at all, while 0 means a point with no digits after it. Zero
  // whole digits is included too, so malformed numbers such as "-" and ".5" are tried.
  for (std::size_t whole = 0; whole <= 10; ++whole)
    for (int fraction = -1; fraction <= 10; ++fraction)
      for (const bool zeros : {false, true})
        for (const std::string sign : {"", "-"})
          for (const std::string end : {"", ",", "]", "}", " ", "\n", "e5", "E-2", ".", "x", "5"}) {
            const std::string number = sign + digits(whole, zeros) +
                                       (fraction < 0 ? "" : "." + digits(static_cast<std::size_t>(fraction), zeros));
            // Varies how many bytes remain behind the number, from none to more than two
            // eight-byte steps, so that wide reads close to the end of the text are covered.
            for (std::size_t after = 0; after <= 17; ++after) {
              const std::string text = "[" + number + end + std::string(after, ' ');
              Number wide, by_digit;
              // The number starts at index 1, after the bracket. A result of 0 counts as not
              // taken, and the Number is then left out of the comparison.
              const std::size_t a = detail::short_number(text, 1, wide), b = detail::short_number_by_digit(text, 1, by_digit);
              ASSERT_EQ(a, b) << text;
              if (a == 0) continue;
              ++quick;
              ASSERT_EQ(wide.kind, by_digit.kind) << text;
              // The kinds are known to be equal here, so each side is read through the member that
              // belongs to its kind. The casts only give both integers one type to compare.
              if (wide.kind == Type::Float)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(wide.d), std::bit_cast<std::uint64_t>(by_digit.d)) << text;
              else ASSERT_EQ(wide.kind == Type::Signed ? wide.i : static_cast<std::int64_t>(wide.u),
                             by_digit.kind == Type::Signed ? by_digit.i : static_cast<std::int64_t>(by_digit.u))
                  << text;
            }
          }
  // The loops make 11 * 12 * 2 * 2 * 11 * 18 = 104544 texts, and more than 10000 of them must be
  // taken as numbers.
  EXPECT_GT(quick, 10000u);
}

TEST(Parse, AFaultyValueInARecordGivesTheCarefulReadersMessage) {
  // A raw value read after a key (a record's field): the quick pass fails, and the value is read
  // again from its start, the pending colon included.
  for (const std::string text : {R"({"a": [1, 2,]})", R"({"a" [1]})", R"({"a": {"b": tru}})", R"({"a": "x\q"})",
                                 R"({"a":)", R"({"a": [1, 2]})", R"({"a": 1e400})"}) {
    // Takes the reading as a parameter because the two calls return different types; both are
    // reduced to a string. Each call builds its own TextSource, so neither reading sees what the
    // other has consumed.
    auto error_after_key = [&](auto read) -> std::string {
      TextSource src(text);
      if (auto s = src.begin_map("a map"); !s) return s.error();
      if (auto k = src.next_key(); !k || !*k) return "no key";
      auto r = read(src);
      return r ? "ok" : r.error();
    };
    EXPECT_EQ(error_after_key([](TextSource& s) { return s.read_value(); }),
              error_after_key([](TextSource& s) { return s.read_content(); }))
        << text;
  }
}

// A record's number or text after its key, read the quick way where it can be, gives what the careful
// reading gives: the value, or the message at its position.
TEST(Parse, ANumberOrTextAfterAKeyReadsAsTheCarefulReadingGives) {
  // One text with two expected outcomes: number for read_number and string for read_string. Each
  // is either the value found or the full error message.
  struct Case {
    std::string text, number, string;
  };
  // A wrong type is reported after the value has been consumed: in {"a": 12} the 12 ends at byte
  // 8, hence column 8. A multi-byte character counts by its bytes, so "é" in quotes takes four and
  // ends at column 10. What follows the value is left for the next read, which is why 12x still
  // gives 12 and "ab"c gives ab.
  for (const Case& c : {
           Case{"{\"a\": 12}", "integer `12`", "invalid type: integer `12`, expected a string at line 1 column 8"},
           Case{"{\"a\":-0.5 }", "floating point `-0.5`", "invalid type: floating point `-0.5`, expected a string at line 1 column 9"},
           Case{"{\"a\" 1}", "expected `:` at line 1 column 6", "expected `:` at line 1 column 6"},
           Case{"{\"a\" \"x\"}", "expected `:` at line 1 column 6", "expected `:` at line 1 column 6"},
           Case{"{\"a\": 1.5e3}", "floating point `1500.0`", "invalid type: floating point `1500.0`, expected a string at line 1 column 11"},
           Case{"{\"a\": 12x}", "integer `12`", "invalid type: integer `12`, expected a string at line 1 column 8"},
           Case{"{\"a\": 01}", "invalid number at line 1 column 8", "invalid number at line 1 column 8"},
           Case{"{\"a\": -}", "invalid number at line 1 column 8", "invalid number at line 1 column 8"},
           Case{"{\"a\":", "EOF while parsing a value at line 1 column 5", "EOF while parsing a value at line 1 column 5"},
           Case{"{\"a\": ", "EOF while parsing a value at line 1 column 6", "EOF while parsing a value at line 1 column 6"},
           Case{"{\"a\": 123456789012345678901}", "floating point `1.2345678901234568e+20`", "invalid type: floating point `1.2345678901234568e+20`, expected a string at line 1 column 27"},
           Case{"{\"a\": \"x\"}", "invalid type: string \"x\", expected f64 at line 1 column 9", "text x"},
           Case{"{\"a\": \"\"}", "invalid type: string \"\", expected f64 at line 1 column 8", "text "},
           Case{"{\"a\": \"x\\n\"}", "invalid type: string \"x\\n\", expected f64 at line 1 column 11", "text x\n"},
           Case{"{\"a\": \"é\"}", "invalid type: string \"é\", expected f64 at line 1 column 10", "text é"},
           Case{"{\"a\": \"\xff\"}", "invalid unicode code point at line 1 column 9", "invalid unicode code point at line 1 column 9"},
           Case{"{\"a\": \"abc", "EOF while parsing a string at line 1 column 10", "EOF while parsing a string at line 1 column 10"},
           Case{"{\"a\": \"ab\"c}", "invalid type: string \"ab\", expected f64 at line 1 column 10", "text ab"},
           Case{"{\"a\": null}", "invalid type: null, expected f64 at line 1 column 10", "invalid type: null, expected a string at line 1 column 10"},
           Case{"{\"a\":    7}", "integer `7`", "invalid type: integer `7`, expected a string at line 1 column 10"},
           Case{"{\"a\":\n  \"t\"}", "invalid type: string \"t\", expected f64 at line 2 column 5", "text t"},
           Case{"{\"a\": \"x\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 9", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 9"},
           Case{"{\"a\": \"x\\u00e9\"}", "invalid type: string \"xé\", expected f64 at line 1 column 15", "text xé"},
       }) {
    auto after_key = [&](auto read) -> std::string {
      TextSource src(c.text);
      if (auto s = src.begin_map("a map"); !s) return s.error();
      if (auto k = src.next_key(); !k || !*k) return "no key";
      return read(src);
    };
    // The argument is the wording that follows "expected" in a type error, so it has to match the
    // messages in the table.
    const std::string number = after_key([](TextSource& s) -> std::string {
      auto n = s.read_number("f64");
      return n ? n->found() : n.error();
    });
    const std::string string = after_key([](TextSource& s) -> std::string {
      auto t = s.read_string("a string");
      return t ? "text " + *t : t.error();
    });
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(string, c.string) << c.text;
  }
}

TEST(Parse, ContentKeepsOrderAndDuplicates) {
  auto c = parse_content(R"({"b": 1, "a": 2, "b": 3})");
  ASSERT_TRUE(c) << c.error();
  // Guards the indexing below. Content keeps both "b" entries in the order written, so the later
  // one is at index 2.
  ASSERT_EQ(c->as_object().size(), 3u);
  EXPECT_EQ(c->as_object()[0].first, "b");
  EXPECT_EQ(c->as_object()[2].second.as_unsigned(), 3u);
  // Sorting and dropping the earlier duplicate happen in to_value; write_content below writes the
  // entries as they stand.
  EXPECT_EQ(to_compact(to_value(*c)), R"({"a":2,"b":3})");
  CompactWriter w;
  write_content(w, *c);
  EXPECT_EQ(w.text(), R"({"b":1,"a":2,"b":3})");
}

TEST(Parse, IsLinearOnLongInputs) {
  // A long flat array and a long string parse in one pass (no quadratic position tracking).
  std::string big = "[";
  // Four bytes per element make 800000 bytes, followed by a string of 1 MiB. No time is measured:
  // work that grew with the square of the length would show as a test that takes far too long.
  for (int i = 0; i < 200000; ++i) big += "1.5,";
  big += "\"" + std::string(1 << 20, 'x') + "\"]";
  auto v = parse(big);
  ASSERT_TRUE(v) << v.error();
  // The 200000 numbers and the one string.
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
  // Unsigned arithmetic wraps at 2^32, which serves as the modulus of this generator, and the
  // assignment returns the new state.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  // Mainly characters with a meaning in JSON, so that an edit often gives a text that is nearly
  // valid. The byte 0xff cannot occur in UTF-8.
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
      // The next edit takes a remainder by the size, which must not be zero.
      if (text.empty()) text.push_back('x');
    }
    auto v = parse(text);
    auto c = parse_content(text);
    ASSERT_EQ(v.has_value(), c.has_value()) << text;
    if (!v) {
      EXPECT_EQ(v.error(), c.error()) << text;
      // Whatever the fault, the message must carry a position.
      EXPECT_NE(v.error().find(" at line "), std::string::npos) << text;
      continue;
    }
    EXPECT_EQ(*v, to_value(*c)) << text;
    // Written out and read again, the document must give the same text, so the writer may not
    // produce anything that the reader refuses or changes.
    auto again = parse(to_compact(*v));
    ASSERT_TRUE(again) << again.error() << "\n" << text;
    EXPECT_EQ(to_compact(*again), to_compact(*v)) << text;
  }
}

}  // namespace
}  // namespace velk::json
