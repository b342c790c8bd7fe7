// Countertops, their wings and cut-outs, and corner units: what the writers put down and what
// the readers take, on every source.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/io/units/countertop_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// Compares whole strings, so key order, number format and left-out keys are all pinned at once.
TEST(CountertopForm, Texts) {
  struct Case {
    const char* what;
    std::string written, expected;
  };
  // Sets only the required fields and the name. The unset edge is still written as null, while
  // wing, cutouts and rotation vanish from the text.
  const Countertop bare{.id = 3, .name = "T", .material = "M", .length = 1200, .depth = 600};
  Countertop turned = bare;
  turned.rotation = 90;
  Countertop unturned = bare;
  // Negative zero compares equal to zero, so Skip::IfZero drops the key and the text must match
  // that of the bare countertop.
  unturned.rotation = -0.0;
  Countertop nan_turned = bare;
  nan_turned.rotation = std::nan("");
  Countertop full = bare;
  full.edge = "PVC";
  // The zero radius must not show up in the text; a separate row with radius 50 covers the case
  // where it is written.
  full.wing = Wing{End::Right, 900, 600, 0};
  // One cut-out has a size and the other a diameter, so each shows that the unset one is left out
  // instead of becoming null. Radius 10 is written and radius 0 is dropped.
  full.cutouts = {Cutout{"sink", {300, 250}, Pair{500, 450}, std::nullopt, 10},
                  Cutout{"hob", {900, 300}, std::nullopt, 520, 0}};
  // Uses the public streaming function, while the other compact rows call json::compact_text; the
  // -0 row compares the two routes with each other.
  json::CompactWriter bare_out;
  serialize_countertop_compact(bare_out, bare);

  // The list row goes through a json::Value, so its keys come out sorted (center, diameter, kind).
  // The streamed rows follow table order, with kind first.
  const Case cases[] = {
      {"bare, compact", bare_out.text(),
       R"({"id":3,"name":"T","material":"M","position":[0.0,0.0,0.0],"length":1200.0,"depth":600.0,"edge":null})"},
      {"turned by 90", json::compact_text(turned),
       R"({"id":3,"name":"T","material":"M","position":[0.0,0.0,0.0],"length":1200.0,"depth":600.0,"edge":null,)"
       R"("rotation":90.0})"},
      {"turned by -0", json::compact_text(unturned), bare_out.text()},
      // Not a number is not zero: the key stays, as null.
      {"turned by NaN", json::compact_text(nan_turned),
       R"({"id":3,"name":"T","material":"M","position":[0.0,0.0,0.0],"length":1200.0,"depth":600.0,"edge":null,)"
       R"("rotation":null})"},
      {"wing, cut-outs", json::compact_text(full),
       R"({"id":3,"name":"T","material":"M","position":[0.0,0.0,0.0],"length":1200.0,"depth":600.0,"edge":"PVC",)"
       R"("wing":{"side":"right","length":900.0,"width":600.0},"cutouts":[)"
       R"({"kind":"sink","center":[300.0,250.0],"size":[500.0,450.0],"radius":10.0},)"
       R"({"kind":"hob","center":[900.0,300.0],"diameter":520.0}]})"},
      {"wing with radius", json::compact_text(Wing{End::Left, 900, 600, 50}),
       R"({"side":"left","length":900.0,"width":600.0,"radius":50.0})"},
      {"cut-out list value", json::to_compact(serialize_cutout_list_value({Cutout{"hob", {1, 2}, std::nullopt, 5, 0}})),
       R"([{"center":[1.0,2.0],"diameter":5.0,"kind":"hob"}])"},
      {"bare, pretty", json::pretty_text(bare),
       "{\n  \"id\": 3,\n  \"name\": \"T\",\n  \"material\": \"M\",\n  \"position\": [\n    0.0,\n    0.0,\n    0.0\n  ],\n"
       "  \"length\": 1200.0,\n  \"depth\": 600.0,\n  \"edge\": null\n}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.what;
}

TEST(CornerForm, Texts) {
  // Unlike a countertop's empty cutouts, empty shelves are written as [], and the untouched
  // door_gap shows its default of 2.0.
  const Corner bare{.id = 5, .name = "C", .width_x = 900, .width_z = 900, .height = 720, .depth = 560, .material = "M"};
  EXPECT_EQ(json::compact_text(bare),
            R"({"id":5,"name":"C","fastener":null,"position":[0.0,0.0,0.0],"width_x":900.0,"width_z":900.0,)"
            R"("height":720.0,"depth":560.0,"material":"M","edge":null,"plinth":0.0,"back":null,"shelves":[],)"
            R"("doors":false,"door_material":null,"door_gap":2.0})");
  // Edge stays unset on purpose, so the first search below sees null beside a filled door_edge and
  // proves that the key sits between edge and plinth.
  Corner full = bare;
  full.door_edge = "ABS";
  full.doors = true;
  full.shelves = {300, 600};
  json::CompactWriter out;
  serialize_corner_compact(out, full);
  EXPECT_NE(out.text().find(R"("edge":null,"door_edge":"ABS","plinth":0.0)"), std::string::npos) << out.text();
  EXPECT_NE(out.text().find(R"("shelves":[300.0,600.0],"doors":true)"), std::string::npos) << out.text();
  // The table has 17 fields and door_edge is the only one that can be skipped, hence 16 keys
  // without it and 17 with it.
  EXPECT_EQ(serialize_corner_value(bare).as_object().size(), 16u);
  EXPECT_EQ(serialize_corner_value(full).as_object().size(), 17u);
}

TEST(CountertopReader, DefaultsAndErrors) {
  // Everything not named in the text must equal the default of a freshly built Countertop, and
  // whole numbers are accepted for the lengths.
  EXPECT_EQ(read_everywhere<Countertop>(R"({"id": 3, "material": "Chipboard 16", "length": 2000, "depth": 600})"),
            (Countertop{.id = 3, .material = "Chipboard 16", .length = 2000, .depth = 600}));
  // A null wing, a null edge and an empty cutouts list give the same record as leaving those keys
  // out.
  EXPECT_EQ(read_everywhere<Countertop>(
                R"({"id": 3, "material": "M", "length": 2, "depth": 1, "wing": null, "cutouts": [], "edge": null})"),
            (Countertop{.id = 3, .material = "M", .length = 2, .depth = 1}));
  EXPECT_EQ(read_everywhere<Wing>(R"({"side": "right", "length": 900, "width": 600})"), (Wing{End::Right, 900, 600, 0}));
  // A side may also be a one-key object whose value is null, which reads the same as the plain
  // name.
  EXPECT_EQ(read_everywhere<Wing>(R"({"side": {"left": null}, "length": 1, "width": 2})"), (Wing{End::Left, 1, 2, 0}));
  EXPECT_EQ(read_everywhere<Cutout>(R"({"center": [300, 250]})"), (Cutout{.center = {300, 250}}));

  // The error is expected on every path, unless on_text is set; then on_text replaces it on the
  // text path alone.
  struct Case {
    std::string text, error;
    std::string on_text = "";
  };
  // Left without its closing brace so that each row can append keys and close the object itself.
  const std::string top = R"({"id": 3, "material": "M", "length": 2, "depth": 1)";
  // Several rows have more than one fault and pin which is reported. With {"id": 3, "name": null}
  // the null is met while reading, before the missing material is noticed. For missing keys the
  // first in table order wins: {} names id. Null is fine for wing but not for cutouts, which is a
  // plain list.
  const Case cases[] = {
      {"{}", "missing field `id`"},
      {R"({"id": 3, "material": "M"})", "missing field `length`"},
      {R"({"id": 3, "name": null})", "invalid type: null, expected a string"},
      {R"({"id": 3, "material": null})", "invalid type: null, expected a string"},
      {top + R"(, "wing": 5})", "invalid type: integer `5`, expected struct Wing"},
      {top + R"(, "wing": {}})", "missing field `side`"},
      {top + R"(, "wing": {"side": "top"}})", "unknown variant `top`, expected `left` or `right`"},
      {top + R"(, "wing": {"side": null}})", "invalid type: null, expected string or map", "expected value"},
      {top + R"(, "wing": {"side": {"left": 1}}})", "invalid type: integer `1`, expected unit"},
      {top + R"(, "cutouts": null})", "invalid type: null, expected a sequence"},
      {top + R"(, "cutouts": [{"kind": "sink"}]})", "missing field `center`"},
      {top + R"(, "cutouts": [{"center": [1]}]})", "invalid length 1, expected an array of length 2"},
      {top + R"(, "rotation": "90"})", "invalid type: string \"90\", expected f64"},
  };
  for (const auto& c : cases)
    for (Path p : all_paths)
      EXPECT_EQ(outcome<Countertop>(p, c.text), p == Path::Text && !c.on_text.empty() ? c.on_text : c.error)
          << path_name(p) << ": " << c.text;
}

TEST(CountertopReader, ArrayForm) {
  struct Case {
    std::string text, outcome;
  };
  // The reported length is the index of the first required place not filled. For [3], name at
  // index 1 defaults and material at index 2 fails, giving 2; five elements stop at depth, index
  // 5. Eight elements are enough, since cutouts and rotation may be missing at the end.
  const Case tops[] = {
      {"[3]", "invalid length 2, expected struct Countertop with 10 elements"},  // name takes its default
      {R"([3, "T", "M", [0, 0, 0], 1200])", "invalid length 5, expected struct Countertop with 10 elements"},
      {R"([3, "T", "M", [0, 0, 0], 1200, 600, null, null, null])", "invalid type: null, expected a sequence"},
      {R"([3, "T", "M", [0, 0, 0], 1200, 600, null, null])", "ok"},
  };
  for (const auto& c : tops)
    for (Path p : all_paths) EXPECT_EQ(outcome<Countertop>(p, c.text), c.outcome) << path_name(p) << ": " << c.text;
  // The same rule in the nested records: a cut-out stops at center, index 1, and a wing at width,
  // index 2.
  for (Path p : all_paths) {
    EXPECT_EQ(outcome<Cutout>(p, R"(["sink"])"), "invalid length 1, expected struct Cutout with 5 elements");
    EXPECT_EQ(outcome<Wing>(p, R"(["left", 900])"), "invalid length 2, expected struct Wing with 4 elements");
  }
  EXPECT_EQ(read_everywhere<Wing>(R"(["left", 900, 600])"), (Wing{End::Left, 900, 600, 0}));
  // Array forms nest: the wing and each cut-out are arrays inside the countertop's array, with
  // their own trailing defaults.
  EXPECT_EQ(read_everywhere<Countertop>(R"([3, "T", "M", [0, 0, 0], 1200, 600, null, ["right", 900, 600], [["sink", [1, 2]]]])"),
            (Countertop{.id = 3, .name = "T", .material = "M", .length = 1200, .depth = 600,
                        .wing = Wing{End::Right, 900, 600, 0}, .cutouts = {Cutout{.kind = "sink", .center = {1, 2}}}}));
}

TEST(CornerReader, DefaultsAndErrors) {
  // Holds just the required keys and no closing brace, so rows can extend it.
  const std::string base = R"({"id": 5, "width_x": 900, "width_z": 900, "height": 720, "depth": 560, "material": "M")";
  const Corner expected{.id = 5, .width_x = 900, .width_z = 900, .height = 720, .depth = 560, .material = "M"};
  EXPECT_EQ(read_everywhere<Corner>(base + "}"), expected);
  // Keys that a corner does not have are skipped whatever their value, so a number, a string and a
  // null here change nothing.
  EXPECT_EQ(read_everywhere<Corner>(base + R"(, "wing": 5, "length": "x", "type": null})"), expected);
  EXPECT_EQ(read_everywhere<Corner>(base + R"(, "doors": true, "door_gap": 0})").doors, true);
  // An explicit 0 must replace the default gap of 2.0 and not be taken for a missing value.
  EXPECT_EQ(read_everywhere<Corner>(base + R"(, "door_gap": 0})").door_gap, 0);

  struct Case {
    std::string text, error;
  };
  // For [7], name, fastener and position default, so the first gap is width_x at index 4. Eight
  // elements lack material at index 8, and nine are enough. The last row puts 1 at index 14, the
  // place of doors, where a number is not taken for a boolean.
  const Case cases[] = {
      {"{}", "missing field `id`"},
      {R"({"id": 5, "width_x": 1, "width_z": 1})", "missing field `height`"},
      {R"({"id": 5, "width_x": 1, "width_z": 1, "height": 1, "depth": 1})", "missing field `material`"},
      {base + R"(, "doors": 1})", "invalid type: integer `1`, expected a boolean"},
      {base + R"(, "shelves": [300, "x"]})", "invalid type: string \"x\", expected f64"},
      {"[7]", "invalid length 4, expected struct Corner with 17 elements"},
      {R"([7, "", null, [0, 0, 0], 1, 1, 1, 1])", "invalid length 8, expected struct Corner with 17 elements"},
      {R"([7, "", null, [0, 0, 0], 1, 1, 1, 1, "M"])", "ok"},
      {R"([7, "", null, [0, 0, 0], 1, 1, 1, 1, "M", null, null, 0, null, [], 1])",
       "invalid type: integer `1`, expected a boolean"},
  };
  // A successful read yields "ok", so accepted and rejected arrays share one table.
  for (const auto& c : cases)
    for (Path p : all_paths) EXPECT_EQ(outcome<Corner>(p, c.text), c.error) << path_name(p) << ": " << c.text;
}

}  // namespace
}  // namespace velk
