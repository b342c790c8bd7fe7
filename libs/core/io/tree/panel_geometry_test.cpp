/*
 * Pins how the geometry records are read and written. The reading tests hand tables of JSON texts
 * to expect_cases, which runs each text through the paths in all_paths and compares the outcome,
 * "ok" or an error message, with what the case wants for that path; where the two content paths
 * disagree, separate checks follow the table. The writing test compares exact output of the text
 * writers, which keep the order of the field tables, and of the value form, which sorts its keys.
 * Error wording is part of what is checked, so a reworded message fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/testing/tree_forms.h"
#include "core/io/tree/tree_json.h"

namespace velk {
namespace {

using namespace json_test;

// What one text gives on a parsed value, on buffered content (of a value and of a text) and on
// text. "=" stands for the value's outcome, "-" for a path not checked.
struct PanelGeometryCase {
  std::string text;
  std::string value;
  // Covers both content paths; a case where they differ has to put "-" here and check each path on
  // its own.
  std::string content = "=";
  std::string text_path = "=";
};

template <class T>
void expect_cases(const std::vector<PanelGeometryCase>& cases) {
  for (const PanelGeometryCase& c : cases) {
    for (Path p : all_paths) {
      std::string want = p == Path::Value                                      ? c.value
                         : p == Path::Content || p == Path::ContentFromText ? c.content
                                                                            : c.text_path;
      // "=" is resolved before "-" is tested, so a "-" given for the value also silences a text
      // path left at "=". The Arc given as an array of two points relies on this: only its content
      // outcome is compared.
      if (want == "=") want = c.value;
      if (want == "-") continue;
      EXPECT_EQ(outcome<T>(p, c.text), want) << path_name(p) << ": " << c.text;
    }
  }
}

// A segment is an object with one key, the variant's name, around the variant's fields. The fields
// may come as an array only from buffered content, so the same Line array is "ok" there and an
// invalid type on the other paths. Unknown keys such as "note" are passed over, while a bare
// "Line" is refused because it brings no fields.
TEST(SegReading, FormsAndBodies) {
  // The two end points without surrounding braces, so that a case can add or leave out "c" and
  // "ccw".
  const std::string ab = R"("a": [0, 0], "b": [100, 100])";
  expect_cases<Seg>({
      {R"({"Line": {"a": [0, 0], "b": [600, 0]}})", "ok"},
      {R"({"Line": {"a": [0, 0], "b": [600, 0], "note": {"x": [1]}}})", "ok"},
      {R"({"Line": [[0, 0], [600, 0]]})", "invalid type: sequence, expected struct variant", "ok"},
      {R"({"Arc": {)" + ab + R"(, "c": [100, 0], "ccw": false}})", "ok"},
      {R"({"Arc": {"a": [0, 0], "b": [1, 1], "c": [1, 0]}})", "missing field `ccw`"},
      {R"({"Arc": {)" + ab + "}}", "missing field `c`"},
      {R"({"Line": {"a": [0, 0]}})", "missing field `b`"},
      {R"({"Circle": {"c": [50, 50], "r": 20}})", "ok"},
      {R"({"Circle": {"c": [50, 50], "r": "20"}})", "invalid type: string \"20\", expected f64"},
      {R"("Line")", "invalid type: unit variant, expected struct variant"},
      {R"("line")", "unknown variant `line`, expected one of `Line`, `Arc`, `Circle`"},
      {R"({"Curve": 5})", "unknown variant `Curve`, expected one of `Line`, `Arc`, `Circle`"},
      {"{}", "invalid value: map, expected map with a single key", "=", "-"},
      {R"({"Line": {"a": [0, 0], "b": [1, 0]}, "Arc": {}})", "invalid value: map, expected map with a single key",
       "=", "-"},
      {R"({"Line": 5})", "invalid type: integer `5`, expected struct variant"},
      {R"({"Line": null})", "invalid type: null, expected struct variant"},
      {"5", "invalid type: integer `5`, expected string or map", "=", "-"},
      {"null", "invalid type: null, expected string or map", "=", "-"},
      {"[]", "invalid type: sequence, expected string or map", "=", "-"},
      {R"({"Line": {"a": [0, 0, 0], "b": [1, 0]}})", "invalid length 3, expected fewer elements in array",
       "invalid length 3, expected 2 elements in sequence", "trailing characters"},
      {R"({"Line": {"a": [0], "b": [1, 0]}})", "invalid length 1, expected an array of length 2"},
      {R"({"Arc": {)" + ab + R"(, "c": [1, 0], "ccw": 1}})", "invalid type: integer `1`, expected a boolean"},
      {R"({"Arc": [[0, 0], [100, 100]]})", "-", "invalid length 2, expected struct variant Seg::Arc with 4 elements"},
      {R"({"Circle": [[50, 50], 20, 1]})", "-", "invalid length 3, expected 2 elements in sequence"},
      {R"({"Circle": [[50, 50], 20]})", "-", "ok"},
  });
  // A repeated body key is seen only where the entries keep their order.
  EXPECT_EQ(outcome<Seg>(Path::ContentFromText, R"({"Circle": {"c": [0, 0], "r": 1, "r": 2}})"),
            "duplicate field `r`");
  EXPECT_EQ(outcome<Seg>(Path::Text, R"({"Circle": {"c": [0, 0], "r": 1, "r": 2}})"), "duplicate field `r`");
  // The elements follow the field table: a, b, c and then ccw, so the last one, true, is the
  // direction flag.
  auto arc = read_on<Seg>(Path::Content, R"({"Arc": [[0, 0], [100, 100], [100, 0], true]})");
  ASSERT_TRUE(arc) << arc.error();
  EXPECT_EQ(*arc, Seg(SegArc{{0, 0}, {100, 100}, {100, 0}, true}));
}

TEST(GeometryReading, FramesHolesAndFacings) {
  // Three of the four vectors with the array left open: closing it at once gives the short form,
  // one more vector the full form and two more the form that is too long.
  const std::string f3 = "[[0, 0, 0], [1, 0, 0], [0, 1, 0]";
  expect_cases<Frame>({
      {std::string(identity_frame), "ok"},
      {f3 + ", [0, 0, 1]]", "ok"},
      {R"({"origin": [0, 0, 0], "y": [0, 1, 0]})", "missing field `x`"},
      {R"({"origin": [0, 0, 0], "x": [1, 0, 0], "y": [0, 1, 0]})", "missing field `z`"},
      {f3 + "]", "invalid length 3, expected struct Frame with 4 elements"},
      {f3 + ", [0, 0, 1], [0, 0, 0]]", "invalid length 5, expected fewer elements in array",
       "invalid length 5, expected 4 elements in sequence", "trailing characters"},
      {R"({"origin": [0, 0], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]})",
       "invalid length 2, expected an array of length 3"},
      {R"({"origin": [0, 0, 0, 0], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]})",
       "invalid length 4, expected fewer elements in array", "invalid length 4, expected 3 elements in sequence",
       "trailing characters"},
      {R"({"origin": null})", "invalid type: null, expected an array of length 3"},
      {"true", "invalid type: boolean `true`, expected struct Frame"},
  });
  // Holds two faults, a one-element pos and a string for depth, so the error that comes back tells
  // which key was met first.
  const std::string pos_bad = R"({"pos": [1], "dir": [0, 0, 1], "diameter": 5, "depth": "x"})";
  expect_cases<WorldHole>({
      {R"({"pos": [1, 2, 3], "dir": [0, 0, 1], "diameter": 5, "depth": 10, "kind": {"any": 1}})", "ok"},
      {"[[1, 2, 3], [0, 0, 1], 5]", "invalid length 3, expected struct WorldHole with 4 elements"},
      // Keys of a parsed value are met sorted: depth before pos; the array meets pos first.
      {pos_bad, "invalid type: string \"x\", expected f64", "-", "invalid length 1, expected an array of length 3"},
      {R"([[1], [0, 0, 1], 5, "x"])", "invalid length 1, expected an array of length 3"},
      {"7", "invalid type: integer `7`, expected struct WorldHole"},
  });
  // Content made from a parsed value inherits its sorted keys, so depth fails first; content made
  // from the text keeps the written order and fails at pos. This is why the table above has "-"
  // for content.
  EXPECT_EQ(outcome<WorldHole>(Path::Content, pos_bad), "invalid type: string \"x\", expected f64");
  EXPECT_EQ(outcome<WorldHole>(Path::ContentFromText, pos_bad), "invalid length 1, expected an array of length 3");
  // Variant names are matched by case, so "Front" is unknown. A variant without fields may also be
  // written as a one-key object, but a parsed value wants null inside it where buffered content
  // takes an empty map too.
  expect_cases<FreeFacing>({
      {R"(["Oak", "front"])", "ok"},
      {R"(["Oak"])", "invalid length 1, expected struct FreeFacing with 3 elements"},
      {R"({"material": "Oak", "texture": "Vertical"})", "missing field `face`"},
      {R"({"material": "Oak", "face": "Front"})", "unknown variant `Front`, expected `back` or `front`"},
      {R"({"material": "Oak", "face": {"front": {}}})", "invalid type: map, expected unit", "ok", "-"},
      {R"({"material": "Oak", "face": {"front": null, "back": null}})",
       "invalid value: map, expected map with a single key", "=", "-"},
  });
  auto facing = read_on<FreeFacing>(Path::Content, R"(["Oak", "front"])");
  ASSERT_TRUE(facing);
  // The extra parentheses keep the commas of the braced list inside one macro argument.
  EXPECT_EQ(*facing, (FreeFacing{"Oak", Face::Front, Texture::Default}));
  // Edges: the two optional tail fields may be left off, nothing before them.
  const std::string edge6 = R"(["PVC", 0.4, 22, 0, false, 2)";
  // Six elements end at segment, the last required field. With five, segment is missing and the
  // error counts all eight fields, the optional ones included; nine is one more than the table
  // holds, and each kind of source words that differently.
  expect_cases<Edge>({
      {edge6 + "]", "ok"},
      {R"(["PVC", 0.4, 22, 0, false])", "invalid length 5, expected struct Edge with 8 elements"},
      {edge6 + R"(, 1, "A", 9])", "invalid length 9, expected fewer elements in array",
       "invalid length 9, expected 8 elements in sequence", "trailing characters"},
      {R"({"material": "PVC", "thickness": 0.4, "width": 22, "allowance": 0, "clip": false, "segment": 1.5})",
       "invalid type: floating point `1.5`, expected usize"},
  });
}

TEST(GeometryWriting, KeysOrderAndLayout) {
  EXPECT_EQ(json::to_compact(serialize_seg_value(SegCircle{{50, 50}, 20})), R"({"Circle":{"c":[50.0,50.0],"r":20.0}})");
  EXPECT_EQ(json::compact_text(Seg(SegArc{{0, 0}, {1, 1}, {1, 0}, false})),
            R"({"Arc":{"a":[0.0,0.0],"b":[1.0,1.0],"c":[1.0,0.0],"ccw":false}})");
  // Pretty text indents two spaces per level and gives each array element a line of its own, even
  // for a point of two numbers.
  json::PrettyWriter w;
  serialize_seg_text(w, SegLine{{0, 0}, {600, 0}});
  EXPECT_EQ(w.text(),
            "{\n"
            "  \"Line\": {\n"
            "    \"a\": [\n"
            "      0.0,\n"
            "      0.0\n"
            "    ],\n"
            "    \"b\": [\n"
            "      600.0,\n"
            "      0.0\n"
            "    ]\n"
            "  }\n"
            "}");
  // A negative zero overhang counts as zero and is left out with the empty sign, while segment 0
  // stays because its entry has no skip rule.
  EXPECT_EQ(json::compact_text(Edge{"PVC", 0.4, 22, 0, false, 0, -0.0, ""}),
            R"({"material":"PVC","thickness":0.4,"width":22.0,"allowance":0.0,"clip":false,"segment":0})");
  // NaN is not equal to zero, so overhang is written, and it comes out as null since JSON has no
  // NaN. The Cyrillic letter goes out as it is, not as an escape.
  EXPECT_EQ(json::compact_text(Edge{"PVC", 0.4, 22, 0, true, 3, std::nan(""), "Ш"}),
            R"({"material":"PVC","thickness":0.4,"width":22.0,"allowance":0.0,"clip":true,"segment":3,)"
            R"("overhang":null,"sign":"Ш"})");
  EXPECT_EQ(json::to_compact(serialize_free_facing_value(FreeFacing{"Oak", Face::Front, Texture::Default})),
            R"({"face":"front","material":"Oak"})");
  // Text keeps table order, material before face, where the value form above puts face first.
  EXPECT_EQ(json::compact_text(FreeFacing{"Oak", Face::Back, Texture::Horizontal}),
            R"({"material":"Oak","face":"back","texture":"Horizontal"})");
  // The value form prints its keys sorted.
  EXPECT_EQ(json::to_compact(serialize_hole_value(Hole{{1, 2, 3}, {0, 0, -1}, 5, 1e16})),
            R"({"depth":1e+16,"diameter":5.0,"dir":[0.0,0.0,-1.0],"pos":[1.0,2.0,3.0]})");
  // A default Frame is the identity, not all zeros. Its table order is also the sorted one, so
  // value and text agree here.
  EXPECT_EQ(json::to_compact(serialize_frame_value(Frame{})),
            R"({"origin":[0.0,0.0,0.0],"x":[1.0,0.0,0.0],"y":[0.0,1.0,0.0],"z":[0.0,0.0,1.0]})");
  EXPECT_EQ(json::compact_text(Groove{"back", {{{0, 0}, {600, 0}}}, {0, 4}, {0, 8}}),
            R"({"name":"back","path":[[0.0,0.0],[600.0,0.0]],"across":[0.0,4.0],"z":[0.0,8.0]})");
  EXPECT_EQ(json::to_compact(serialize_kind_value(Kind::Drawer)), R"("drawer")");
  // The default texture is left out as a field of a facing but written when it stands alone,
  // because the skip rule belongs to the field table and not to the enumeration.
  EXPECT_EQ(json::to_compact(serialize_texture_gui(Texture::Default)), R"("Default")");
}

}  // namespace
}  // namespace velk
