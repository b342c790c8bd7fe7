/*
 * Checks how enumerated names, and a variant that carries a number, are read through three paths
 * and written back. Each input runs through outcome(), which folds success and failure into one
 * string, so a table row can hold the expected result per path. The paths agree on most results,
 * but text errors also carry a line and column, and some inputs are judged differently. A small
 * Wall type with its own codec stands for the variant with a body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "core/io/enum_names.h"
#include "core/json/json.h"
#include "core/io/testing/model_enums.h"
#include "core/json/testing/read_paths.h"
#include "core/model/panel_geometry.h"

namespace velk::json {
namespace {

// A stand-in for the kitchen wall: Back, Left, or Right with the position of the right wall.
struct Wall {
  // Side 2 is the one that uses `right`. For the others it stays 0, since the defaulted comparison
  // looks at both members.
  std::size_t side = 0;  // index into names::wall
  double right = 0;
  bool operator==(const Wall&) const = default;
};

}  // namespace

// A specialisation has to be declared in a namespace that encloses its template, so the unnamed
// namespace is closed above and opened again below.
template <>
struct Codec<Wall> {
  static void write(Out& out, const Wall& w) {
    // Sides without a number are written as a bare name. Side 2 becomes an object with one key:
    // Wall{2, 600} gives {"Right":600.0}.
    if (w.side != 2) {
      out.string(names::wall[w.side]);
      return;
    }
    out.begin_object();
    out.key("Right");
    out.number(w.right);
    out.end_object();
  }
  static Status read(Source& src, Wall& w) {
    // Accepts both the bare name and the object form; has_body tells which one was met, and an
    // unknown name returns its error from here.
    const Variant v = VELK_TRY(src.begin_variant(names::wall));
    // The whole wall is replaced, so a position left from earlier use cannot survive under Back or
    // Left.
    w = Wall{v.index, 0};
    if (v.index == 2) {
      // A bare "Right" names the side but brings no number, so it is refused instead of being read
      // as position 0.
      if (!v.has_body) return fail(src.error(invalid_type("unit variant", "newtype variant")));
      VELK_TRY(Codec<double>::read(src, w.right));
    } else if (v.has_body) {
      // {"Back": null} is allowed; the body still has to be consumed before the object can be
      // closed.
      VELK_TRY(src.unit_body());
    }
    // Only the object form opened something that needs closing, and this must come after the body
    // is read.
    if (v.has_body) VELK_TRY(src.end_variant());
    return {};
  }
};

namespace {

using test_paths::Path;
using test_paths::read_on;

// The value is written again after reading, so {"door": null} gives ok: "door", and the prefix
// keeps a success from being mistaken for an error text.
template <class T>
std::string outcome(Path p, const std::string& text) {
  auto r = read_on<T>(p, text);
  return r ? "ok: " + compact_text(*r) : r.error();
}

const std::string unknown_body = "unknown variant `Body`, expected one of `body`, `back`, `door`, `drawer`";
const std::string single_key = "invalid value: map, expected map with a single key";

struct Case {
  std::string text;
  std::string value, content, text_path;  // the outcome on each path
};

// Names are matched exactly: neither "Body" nor "door " passes. The name is checked before its
// body, so {"Door": 5} complains of the name alone. An empty map as the body is taken as a unit
// only by ContentFromText. In the text path, the 1 of {"door": 1} is consumed and reported at
// column 10, while the brace of {"door": {}} is only looked at, which leaves column 9.
TEST(Enumeration, KindOnEveryPath) {
  for (const Case& c : {
           Case{R"("drawer")", "ok: \"drawer\"", "ok: \"drawer\"", "ok: \"drawer\""},
           Case{R"("Body")", unknown_body, unknown_body, unknown_body + " at line 1 column 6"},
           Case{R"("door ")", "unknown variant `door `, expected one of `body`, `back`, `door`, `drawer`",
                "unknown variant `door `, expected one of `body`, `back`, `door`, `drawer`",
                "unknown variant `door `, expected one of `body`, `back`, `door`, `drawer` at line 1 column 7"},
           Case{"2", "invalid type: integer `2`, expected string or map",
                "invalid type: integer `2`, expected string or map", "expected value at line 1 column 1"},
           Case{"null", "invalid type: null, expected string or map", "invalid type: null, expected string or map",
                "expected value at line 1 column 1"},
           Case{"[\"door\"]", "invalid type: sequence, expected string or map",
                "invalid type: sequence, expected string or map", "expected value at line 1 column 1"},
           Case{R"({"door": null})", "ok: \"door\"", "ok: \"door\"", "ok: \"door\""},
           Case{R"({"door": {}})", "invalid type: map, expected unit", "ok: \"door\"",
                "invalid type: map, expected unit at line 1 column 9"},
           Case{R"({"door": 1})", "invalid type: integer `1`, expected unit",
                "invalid type: integer `1`, expected unit", "invalid type: integer `1`, expected unit at line 1 column 10"},
           Case{"{}", single_key, single_key, "expected value at line 1 column 2"},
           Case{R"({"door": null, "back": null})", single_key, single_key, "expected value at line 1 column 13"},
           Case{R"({"Door": 5})", "unknown variant `Door`, expected one of `body`, `back`, `door`, `drawer`",
                "unknown variant `Door`, expected one of `body`, `back`, `door`, `drawer`",
                "unknown variant `Door`, expected one of `body`, `back`, `door`, `drawer` at line 1 column 7"},
       }) {
    EXPECT_EQ(outcome<Kind>(Path::Value, c.text), c.value) << c.text;
    EXPECT_EQ(outcome<Kind>(Path::ContentFromText, c.text), c.content) << c.text;
    EXPECT_EQ(outcome<Kind>(Path::Text, c.text), c.text_path) << c.text;
  }
}

// Two names are joined by "or"; with three or more the message switches to "expected one of" and a
// comma list.
TEST(Enumeration, TwoNamesJoinedByOr) {
  EXPECT_EQ(outcome<Face>(Path::Value, R"("Front")"), "unknown variant `Front`, expected `back` or `front`");
  EXPECT_EQ(outcome<Texture>(Path::Value, R"("vertical")"),
            "unknown variant `vertical`, expected one of `Default`, `Horizontal`, `Vertical`");
}

TEST(Enumeration, TextSyntaxInsideTheObjectForm) {
  struct TextCase {
    std::string text, want;
  };
  // At the end of input the column equals the characters read: {"door": nu has 11, and empty text
  // gives column 0. For nil the fault is the i at column 11, where null needs a u.
  for (const TextCase& c : {
           TextCase{"{", "EOF while parsing an object at line 1 column 1"},
           TextCase{R"({"door")", "EOF while parsing an object at line 1 column 7"},
           TextCase{R"({"door" null})", "expected `:` at line 1 column 9"},
           TextCase{R"({"door":)", "EOF while parsing a value at line 1 column 8"},
           TextCase{R"({"door": nu)", "EOF while parsing a value at line 1 column 11"},
           TextCase{R"({"door": nil})", "expected ident at line 1 column 11"},
           TextCase{R"({"door": null)", "EOF while parsing an object at line 1 column 13"},
           TextCase{R"({1: null})", "key must be a string at line 1 column 2"},
           TextCase{"", "EOF while parsing a value at line 1 column 0"},
           TextCase{R"( "door" x)", "trailing characters at line 1 column 9"},
       }) {
    EXPECT_EQ(outcome<Kind>(Path::Text, c.text), c.want) << c.text;
  }
}

TEST(Enumeration, WallCarriesANumberOnRight) {
  // The same wording that Codec<Wall> passes to invalid_type; the text path adds its position,
  // column 7 being the closing quote of "Right".
  const std::string unit_variant = "invalid type: unit variant, expected newtype variant";
  for (const Case& c : {
           Case{R"("Right")", unit_variant, unit_variant, unit_variant + " at line 1 column 7"},
           Case{R"({"Right": 2400})", "ok: {\"Right\":2400.0}", "ok: {\"Right\":2400.0}", "ok: {\"Right\":2400.0}"},
           Case{R"({"Right": "x"})", "invalid type: string \"x\", expected f64",
                "invalid type: string \"x\", expected f64", "invalid type: string \"x\", expected f64 at line 1 column 13"},
           Case{R"({"Back": null})", "ok: \"Back\"", "ok: \"Back\"", "ok: \"Back\""},
           Case{R"("Left")", "ok: \"Left\"", "ok: \"Left\"", "ok: \"Left\""},
       }) {
    EXPECT_EQ(outcome<Wall>(Path::Value, c.text), c.value) << c.text;
    EXPECT_EQ(outcome<Wall>(Path::ContentFromText, c.text), c.content) << c.text;
    EXPECT_EQ(outcome<Wall>(Path::Text, c.text), c.text_path) << c.text;
  }
  EXPECT_EQ(pretty_text(Wall{2, 600}), "{\n  \"Right\": 600.0\n}");
}

TEST(Enumeration, EveryNameRoundTripsOnEveryPath) {
  // The argument serves only to pass the type. Casting 0 to count - 1 requires enumerators
  // numbered from zero without gaps.
  auto check = [](auto e, std::size_t count) {
    using E = decltype(e);
    for (std::size_t i = 0; i < count; ++i) {
      const E v = static_cast<E>(i);
      for (Path p : {Path::Value, Path::ContentFromText, Path::Text}) {
        auto back = read_on<E>(p, compact_text(v));
        // A failure here leaves only the lambda, so the other enumerations are still checked.
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, v);
      }
      // Repeats the trip through a json::Value, with no text in between.
      auto from_value = from_json<E>(to_json(v));
      ASSERT_TRUE(from_value);
      EXPECT_EQ(*from_value, v);
    }
  };
  // The counts are given by hand: an enumerator added later is not tested until its count is
  // raised.
  check(Kind{}, 4);
  check(Face{}, 2);
  check(Texture{}, 3);
}

}  // namespace
}  // namespace velk::json
