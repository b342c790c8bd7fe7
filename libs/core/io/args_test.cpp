// The design commands' parameter records read from objects and arrays on every source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/args_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// One table row for a record read by `read`. A plain function pointer, not a template parameter,
// lets rows for six record types share one vector. `want` holds either a record's text or an error
// message, so a row passes by one string comparison, and the same string must hold on each source
// the table runs over.
struct CommandArgsCase {
  std::string (*read)(Path, std::string_view);
  std::string params;
  std::string want;  // the record read (compact text) or the error
};

// Picks the record type for a row: `as<DoorArgs>` is the address of `compact_outcome<DoorArgs>`,
// which fits the `read` pointer. The record type appears only in this argument, since the
// pointer's signature names just a path and a text.
template <class T>
constexpr auto as = &compact_outcome<T>;

// An expected record names only the members that differ from a default-built one, so a success row
// checks the defaults as well. Some rows lean on this: `"plane": "front"` and a door's `"at": [0,
// 0]` stand in the text but not in the expected record, so changing either default in the struct
// breaks rows that seem to be about something else.
TEST(CommandArgs, ReadFromObjectsAndArrays) {
  // A point that is present with zero coordinates. The shapes row sets it explicitly, while the
  // row of nulls for the same record leaves `at` at its default.
  const Pair origin2{0, 0};
  // Arrays are matched by position. In `[[3], null, null]` the list fills `ids`, the first null is
  // accepted for `wall`, and the second lands on `gap`, a number that takes no null. Trailing
  // elements may be missing for some records: `[[3, 4]]` is a whole PlaceArgs, but `[12]` is
  // refused for ShapeArgs, whose other members may be absent in an object and must be written as
  // null in an array. Unknown keys are skipped, such as `id` for an action or `hinges` for
  // drawers. Messages carry a schema name, `Args` or `A`, not the C++ type's.
  const std::vector<CommandArgsCase> cases = {
      // placement
      {as<PlaceArgs>, "{}", "missing field `ids`"},
      {as<PlaceArgs>, R"({"ids": []})", ok(PlaceArgs{})},
      {as<PlaceArgs>, R"({"ids": [3], "turn": false})", ok(PlaceArgs{.ids = {3}, .turn = false})},
      {as<PlaceArgs>, R"({"ids": [3], "wall": null})", ok(PlaceArgs{.ids = {3}})},
      {as<PlaceArgs>, R"({"ids": [3], "wall": "left"})", ok(PlaceArgs{.ids = {3}, .wall = Side::Left})},
      {as<PlaceArgs>, R"({"ids": [3], "wall": {"front": null}})", ok(PlaceArgs{.ids = {3}, .wall = Side::Front})},
      {as<PlaceArgs>, R"({"ids": [3], "wall": "north"})",
       "unknown variant `north`, expected one of `back`, `left`, `right`, `front`"},
      {as<PlaceArgs>, R"({"ids": [3], "to": null})", ok(PlaceArgs{.ids = {3}})},
      {as<PlaceArgs>, R"({"ids": [3], "to": 7})", ok(PlaceArgs{.ids = {3}, .to = 7})},
      {as<PlaceArgs>, R"({"ids": [3], "to": -1})", "invalid value: integer `-1`, expected u32"},
      {as<PlaceArgs>, R"({"ids": [3], "to": 7.5})", "invalid type: floating point `7.5`, expected u32"},
      {as<PlaceArgs>, R"({"ids": [1, 2.0]})", "invalid type: floating point `2.0`, expected u32"},
      {as<PlaceArgs>, R"({"ids": 5})", "invalid type: integer `5`, expected a sequence"},
      {as<PlaceArgs>, R"({"ids": [3], "bottom": 0})", ok(PlaceArgs{.ids = {3}, .bottom = 0.0})},
      {as<PlaceArgs>, R"({"ids": [3], "at": null})", ok(PlaceArgs{.ids = {3}})},
      {as<PlaceArgs>, R"({"ids": [3], "side": "sideways", "dir": "nowhere"})",
       ok(PlaceArgs{.ids = {3}, .side = "sideways", .dir = "nowhere"})},
      {as<PlaceArgs>, R"({"ids": [3], "flush": 1})", "invalid type: integer `1`, expected a boolean"},
      {as<PlaceArgs>, "[[3, 4]]", ok(PlaceArgs{.ids = {3, 4}})},
      {as<PlaceArgs>, "[[3], null, null]", "invalid type: null, expected f64"},
      {as<PlaceArgs>, "[]", "invalid length 0, expected struct Args with 11 elements"},
      {as<PlaceArgs>, "5", "invalid type: integer `5`, expected struct Args"},
      // actions
      {as<ActionArgs>, "{}", ok(ActionArgs{})},
      {as<ActionArgs>, "[]", ok(ActionArgs{})},
      {as<ActionArgs>, R"({"id": 4})", ok(ActionArgs{})},
      {as<ActionArgs>, R"({"at": null})", "invalid type: null, expected f64"},
      {as<ActionArgs>, R"({"axis": "z"})", ok(ActionArgs{.axis = U'z'})},
      {as<ActionArgs>, R"({"axis": "Z"})", ok(ActionArgs{.axis = U'Z'})},
      {as<ActionArgs>, R"({"axis": "é"})", ok(ActionArgs{.axis = U'é'})},
      {as<ActionArgs>, R"({"axis": null})", ok(ActionArgs{})},
      {as<ActionArgs>, R"({"axis": "xy"})", "invalid value: string \"xy\", expected a character"},
      {as<ActionArgs>, R"({"axis": ""})", "invalid value: string \"\", expected a character"},
      {as<ActionArgs>, R"({"axis": 1})", "invalid type: integer `1`, expected a character"},
      {as<ActionArgs>, R"({"d": [10, 0]})", "invalid length 2, expected an array of length 3"},
      {as<ActionArgs>, R"({"d": null})", "invalid type: null, expected an array of length 3"},
      {as<ActionArgs>, R"({"count": 0})", ok(ActionArgs{.count = 0})},
      {as<ActionArgs>, R"({"count": 1000})", ok(ActionArgs{.count = 1000})},
      {as<ActionArgs>, R"({"count": -1})", "invalid value: integer `-1`, expected u32"},
      {as<ActionArgs>, R"([[1], [0, 0, 0], "xy"])", "invalid value: string \"xy\", expected a character"},
      // shapes
      {as<ShapeArgs>, R"({"id": 5, "at": [0, 0], "radius": 10})",
       ok(ShapeArgs{.id = 5, .at = origin2, .radius = 10.0})},
      {as<ShapeArgs>, "{}", "missing field `id`"},
      {as<ShapeArgs>, R"({"id": 5, "radius": null})", ok(ShapeArgs{.id = 5})},
      {as<ShapeArgs>, R"({"id": 5, "segs": null})", ok(ShapeArgs{.id = 5})},
      {as<ShapeArgs>, R"({"id": 5, "segs": {}})", "invalid type: map, expected a sequence"},
      {as<ShapeArgs>, R"({"id": 5, "lo": [0, 0]})", "invalid length 2, expected an array of length 3"},
      {as<ShapeArgs>, "[12]", "invalid length 1, expected struct Args with 9 elements"},
      {as<ShapeArgs>, "[12, null, null, null, null, null, null, null, null]", ok(ShapeArgs{.id = 12})},
      // new panels
      {as<PanelArgs>, R"({"material": "Chipboard 16", "plane": "front", "size": [600, 720]})",
       ok(PanelArgs{.material = "Chipboard 16", .size = {600, 720}})},
      {as<PanelArgs>, R"({"size": [600, 720]})", "missing field `material`"},
      {as<PanelArgs>, R"({"material": "M"})", "missing field `plane`"},
      {as<PanelArgs>, R"({"material": "M", "plane": "vertical"})", "missing field `size`"},
      {as<PanelArgs>, R"({"material": "M", "plane": "horizontal", "size": [1, 2], "texture": null, "block": null})",
       ok(PanelArgs{.material = "M", .plane = Plane::Horizontal, .size = {1, 2}})},
      {as<PanelArgs>, R"({"material": "M", "plane": "front", "size": [1, 2], "block": 3, "gaps": [1]})",
       ok(PanelArgs{.material = "M", .size = {1, 2}, .block = 3})},
      {as<PanelArgs>, R"({"material": "M", "plane": "front", "size": [1, 2], "block": -1})",
       "invalid value: integer `-1`, expected u32"},
      {as<PanelArgs>, R"(["M", "front", [1, 2]])", ok(PanelArgs{.material = "M", .size = {1, 2}})},
      {as<PanelArgs>, "5", "invalid type: integer `5`, expected struct Args"},
      // doors
      {as<DoorArgs>, R"({"at": [300, 500], "material": "M"})", ok(DoorArgs{.at = {300, 500}, .material = "M"})},
      {as<DoorArgs>, R"({"material": "M"})", "missing field `at`"},
      {as<DoorArgs>, "{}", "missing field `at`"},
      {as<DoorArgs>, R"({"at": [300, 500]})", "missing field `material`"},
      {as<DoorArgs>, R"({"at": 300, "material": "M"})", "invalid type: integer `300`, expected an array of length 2"},
      {as<DoorArgs>, R"({"at": [0, 0], "material": "M", "hinges": "Right"})",
       ok(DoorArgs{.material = "M", .hinges = "Right"})},
      {as<DoorArgs>, R"({"at": [0, 0], "material": "M", "hinges": null})", "invalid type: null, expected a string"},
      {as<DoorArgs>, R"({"at": [0, 0], "material": "M", "double": 1})",
       "invalid type: integer `1`, expected a boolean"},
      {as<DoorArgs>, R"({"at": [0, 0], "material": "M", "edge": null, "mount": "half"})",
       ok(DoorArgs{.material = "M", .mount = Mount::Half})},
      {as<DoorArgs>, R"({"at": [0, 0], "material": "M", "mount": "Overlay"})",
       "unknown variant `Overlay`, expected one of `overlay`, `half`, `inset`"},
      {as<DoorArgs>, R"({"at": [0, 0], "Material": "M"})", "missing field `material`"},
      {as<DoorArgs>, R"([[0, 0], "M"])", ok(DoorArgs{.material = "M"})},
      {as<DoorArgs>, R"([[0, 0]])", "invalid length 1, expected struct A with 7 elements"},
      {as<DoorArgs>, "5", "invalid type: integer `5`, expected struct A"},
      // drawers
      {as<DrawersArgs>, R"({"at": [1, 2], "material": "M", "heights": [0, 0, 0]})",
       ok(DrawersArgs{.at = {1, 2}, .material = "M", .heights = {0, 0, 0}})},
      {as<DrawersArgs>, R"({"at": [1, 2], "material": "M"})", "missing field `heights`"},
      {as<DrawersArgs>, R"({"at": [1, 2], "material": "M", "heights": [], "double": true, "hinges": 4})",
       ok(DrawersArgs{.at = {1, 2}, .material = "M"})},
      {as<DrawersArgs>, R"({"at": [1, 2], "material": "M", "heights": [140, true]})",
       "invalid type: boolean `true`, expected f64"},
      {as<DrawersArgs>, R"([[1, 2], "M"])", "invalid length 2, expected struct A with 8 elements"},
  };
  // EXPECT rather than ASSERT keeps the loop going, so one run reports each failing pair of row
  // and source. The path name is printed because the same text is read several times.
  for (const CommandArgsCase& c : cases)
    for (Path p : text_paths) EXPECT_EQ(c.read(p, c.params), c.want) << c.params << " from " << path_name(p);
}

// Where the sources differ by their own rules: surplus elements, and what text takes for a name.
TEST(CommandArgs, SourceRules) {
  // Same idea as the row above, but with one expected string for each source, because here the
  // sources are meant to disagree.
  struct ByPath {
    std::string (*read)(Path, std::string_view);
    std::string params;
    std::string value, content, text;
  };
  // A surplus element shows the difference best. For `[10, 0, 0, 0]` the value and content sources
  // know the length is 4 and report it, each in its own words. The text source stops after the
  // third number, finds a comma where the closing bracket should be, and says only "trailing
  // characters". A null `mount` differs too: the text source never names the type it met. In the
  // last row `gap` sorts before `mount`, so only the value source complains of the null.
  const std::vector<ByPath> cases = {
      {as<ActionArgs>, R"({"d": [10, 0, 0, 0]})", "invalid length 4, expected fewer elements in array",
       "invalid length 4, expected 3 elements in sequence", "trailing characters"},
      {as<DoorArgs>, R"({"at": [300, 500, 1], "material": "M"})", "invalid length 3, expected fewer elements in array",
       "invalid length 3, expected 2 elements in sequence", "trailing characters"},
      {as<DoorArgs>, R"({"at": [0, 0], "material": "M", "mount": null})", "invalid type: null, expected string or map",
       "invalid type: null, expected string or map", "expected value"},
      // A parsed value hands its keys over sorted: the first bad key in that order, before any missing key.
      {as<PlaceArgs>, R"({"to": -1, "gap": "x"})", "invalid type: string \"x\", expected f64",
       "invalid value: integer `-1`, expected u32", "invalid value: integer `-1`, expected u32"},
      {as<DoorArgs>, R"({"mount": "side", "gap": null})", "invalid type: null, expected f64",
       "unknown variant `side`, expected one of `overlay`, `half`, `inset`",
       "unknown variant `side`, expected one of `overlay`, `half`, `inset`"},
  };
  // The three sources are called one by one, not looped over, since each has its own column in the
  // row.
  for (const ByPath& c : cases) {
    EXPECT_EQ(c.read(Path::Value, c.params), c.value) << c.params;
    EXPECT_EQ(c.read(Path::ContentFromText, c.params), c.content) << c.params;
    EXPECT_EQ(c.read(Path::Text, c.params), c.text) << c.params;
  }
}

// Defaults that are not zero: the reader's and the struct's agree.
TEST(CommandArgs, DefaultsOfNonZeroKeys) {
  // Only the two required keys are given, so the members checked below can come from nothing but
  // defaults. They are compared with literals because a comparison with `DoorArgs{}` would still
  // pass if the reader and the struct changed together.
  const auto door = deserialize_door_args(*json::parse(R"({"at": [1, 2], "material": "M"})"));
  ASSERT_TRUE(door);
  EXPECT_EQ(door->hinges, "left");
  EXPECT_EQ(door->gap, 2);
  EXPECT_EQ(door->mount, Mount::Overlay);
  // An action has no required key, so even an empty object must read.
  const auto action = deserialize_action_args(json::Value(json::Object{}));
  ASSERT_TRUE(action);
  // A missing `count` means 1, while an explicit `"count": 0` stays 0, as the table above checks.
  // Zero therefore can't stand for "not given".
  EXPECT_EQ(action->count, 1u);
  const auto place = deserialize_place_args(*json::parse(R"({"ids": [1]})"));
  ASSERT_TRUE(place);
  EXPECT_TRUE(place->turn);
}

// Members are given values other than their defaults wherever a default is known from the tests
// above, so a key lost on the way can't be hidden by a default that happens to match. An empty
// Status stands for success, and comparing with it makes a failure show up as a mismatch.
TEST(CommandArgs, RoundTrip) {
  using json::check_round_trip;
  // Fills all 11 members, the number named in the length error above. `bottom` is a present 0.0,
  // which has to stay distinct from an absent one, and `turn` is false because its default is
  // true.
  EXPECT_EQ(check_round_trip(PlaceArgs{.ids = {1, 2}, .wall = Side::Right, .gap = 5, .at = 10.5, .turn = false,
                                       .bottom = 0.0, .top = 720.0, .to = 9, .side = "left", .flush = true,
                                       .dir = "up"}),
            Status{});
  // The axis is a Cyrillic letter, two bytes in UTF-8, so the member must travel as one character
  // and not as one byte. `count` is 3 because 1 would equal the default.
  EXPECT_EQ(check_round_trip(ActionArgs{.ids = {7}, .d = {1, 2, 3}, .axis = U'я', .angle = 90, .center = {4, 5, 6},
                                        .at = -3, .copy = true, .count = 3, .name = "B"}),
            Status{});
  // All nine members are set. `center` is a pair here but three numbers in ActionArgs, so the two
  // keys can't share a field type. `lo` is a present point of zeros.
  EXPECT_EQ(check_round_trip(ShapeArgs{.id = 5, .segs = std::vector<Seg>{SegLine{{0, 0}, {1, 0}}}, .at = Pair{1, 2},
                                       .radius = 3.0, .chamfer = 4.0, .center = Pair{5, 6}, .size = Pair{7, 8},
                                       .lo = Point{0, 0, 0}, .hi = Point{1, 1, 1}}),
            Status{});
  // Enumerations travel as names, never as indexes, and case matters: the plane list spells
  // `vertical`, the texture list `Vertical`.
  EXPECT_EQ(check_round_trip(PanelArgs{.material = "M", .plane = Plane::Vertical, .size = {1, 2}, .position = {3, 4, 5},
                                       .name = "N", .texture = Texture::Vertical, .kind = Kind::Door, .block = 2}),
            Status{});
  // `double_door` goes by the key `double`, which C++ reserves and so can't be a member name.
  // `hinges` is a plain string: the table above accepts `Right` unchanged, so the reader does not
  // check it against a list.
  EXPECT_EQ(check_round_trip(DoorArgs{.at = {1, 2}, .material = "M", .mount = Mount::Inset, .double_door = true,
                                      .gap = 3, .edge = "E", .hinges = "none"}),
            Status{});
  // The zero height must survive as an element of the list. `bottom` is a text here, while the
  // member of that name in PlaceArgs is a number.
  EXPECT_EQ(check_round_trip(DrawersArgs{.at = {1, 2}, .material = "M", .heights = {140, 0}, .mount = Mount::Half,
                                         .gap = 1, .depth = 450.0, .bottom = "HDF", .edge = "E"}),
            Status{});
}

}  // namespace
}  // namespace velk
