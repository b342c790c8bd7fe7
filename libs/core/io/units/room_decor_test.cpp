// Rooms, moldings and the kitchen decor: what the writers put down and what the readers take, on
// every source, with the kitchen wall and the raw decor values.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/io/units/kitchen_decor_json.h"
#include "core/io/units/room_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// Counts the keys of a serialized record, so v must hold an object. Fields a writer leaves out are
// not counted, which lets the tests check skipping without comparing whole texts.
std::size_t key_count(const json::Value& v) { return v.as_object().size(); }

// Filled by position: kind, name, wall, at, width, height, bottom, depth, off. The last is 0, so
// `off` stays out of the written text until a test sets it.
const Item window{ItemKind::Window, "W1", Side::Back, 1200, 900, 1400, 850, 150, 0};

// Pins the exact text of rooms and items in three forms: compact text written straight from the
// record, compact text of the JSON value, and pretty text. A changed key order, default or number
// format shows up here.
TEST(RoomForm, Texts) {
  const Room bare{.width = 4000, .depth = 3000};
  // Height 2700 and wall 100 are Room's own defaults and are still written; only the empty item
  // list is dropped, which leaves five of the six fields.
  EXPECT_EQ(json::compact_text(bare), R"({"origin":[0.0,0.0,0.0],"width":4000.0,"depth":3000.0,"height":2700.0,"wall":100.0})");
  EXPECT_EQ(key_count(serialize_room_value(bare)), 5u);
  EXPECT_EQ(json::compact_text(window),
            R"({"kind":"window","name":"W1","wall":"back","at":1200.0,"width":900.0,"height":1400.0,"bottom":850.0,)"
            R"("depth":150.0})");
  Item pipe = window;
  pipe.kind = ItemKind::Pipe;
  pipe.wall = Side::Front;
  pipe.off = 30;
  // This goes through a JSON value, whose keys come out sorted, so `at` leads and `kind` sits in
  // the middle. The direct text above keeps the order of the field table instead. With off at 30
  // its key now appears, between `name` and `wall`.
  EXPECT_EQ(json::to_compact(serialize_item_value(pipe)),
            R"({"at":1200.0,"bottom":850.0,"depth":150.0,"height":1400.0,"kind":"pipe","name":"W1","off":30.0,)"
            R"("wall":"front","width":900.0})");
  json::PrettyWriter out;
  // One item is enough to bring the `items` key back and to show the indent growing by two spaces
  // per level inside a nested record.
  serialize_room_text(out, Room{.origin = {0, 0, 0}, .width = 1, .depth = 2, .items = {window}});
  EXPECT_EQ(out.text(),
            "{\n  \"origin\": [\n    0.0,\n    0.0,\n    0.0\n  ],\n  \"width\": 1.0,\n  \"depth\": 2.0,\n"
            "  \"height\": 2700.0,\n  \"wall\": 100.0,\n  \"items\": [\n    {\n      \"kind\": \"window\",\n"
            "      \"name\": \"W1\",\n      \"wall\": \"back\",\n      \"at\": 1200.0,\n      \"width\": 900.0,\n"
            "      \"height\": 1400.0,\n      \"bottom\": 850.0,\n      \"depth\": 150.0\n    }\n  ]\n}");
  // The enums alone are plain lower-case strings, the same spellings the readers demand.
  EXPECT_EQ(json::to_compact(serialize_item_kind_value(ItemKind::Radiator)), R"("radiator")");
  EXPECT_EQ(json::to_compact(serialize_side_value(Side::Right)), R"("right")");
  EXPECT_EQ(json::to_compact(serialize_molding_kind_value(MoldingKind::Socle)), R"("socle")");
}

TEST(MoldingForm, Texts) {
  // Piece is left at zero, so its key is dropped, while the empty path is still written as []:
  // path is a required field, and a reader would refuse the object without it.
  const Molding bare{.id = 9, .name = "Cornice", .kind = MoldingKind::Cornice, .profile = "K-60", .size = {60, 40}};
  EXPECT_EQ(json::compact_text(bare),
            R"({"id":9,"name":"Cornice","kind":"cornice","profile":"K-60","path":[],"size":[60.0,40.0]})");
  Molding run = bare;
  run.path = {{0, 2100, 0}, {1800, 2100, 0}};
  run.piece = 2500;
  json::PrettyWriter out;
  serialize_molding_text(out, run);
  EXPECT_EQ(out.text(),
            "{\n  \"id\": 9,\n  \"name\": \"Cornice\",\n  \"kind\": \"cornice\",\n  \"profile\": \"K-60\",\n"
            "  \"path\": [\n    [\n      0.0,\n      2100.0,\n      0.0\n    ],\n    [\n      1800.0,\n      2100.0,\n"
            "      0.0\n    ]\n  ],\n  \"size\": [\n    60.0,\n    40.0\n  ],\n  \"piece\": 2500.0\n}");
  // Seven fields less the skipped `piece`.
  EXPECT_EQ(key_count(serialize_molding_value(bare)), 6u);
}

// The shared sample of the decor tests. It has no front wall and no raw values, one wall with two
// ids, a right wall carrying its number, and a countertop with an empty id list. Tests change
// their own copy, so changing a value here means changing the expected texts and reader inputs
// below.
KitchenDecor decor() {
  return KitchenDecor{.origin = {0, 0, 0},
                      .right_x = 2400,
                      .has_right = true,
                      .wall_bottom = 1400,
                      .walls = {{WallBack{}, {4, 7}}, {WallRight{2400}, {9}}},
                      .countertops = {{WallLeft{}, {}}},
                      .made = {11}};
}

// Covers the decor in each form, then a wall by itself, then raw values inside a decor.
TEST(KitchenDecorForm, Texts) {
  const KitchenDecor d = decor();
  EXPECT_EQ(json::compact_text(d),
            R"({"origin":[0.0,0.0,0.0],"right_x":2400.0,"has_right":true,"front_wall":null,"wall_bottom":1400.0,)"
            R"("walls":[["Back",[4,7]],[{"Right":2400.0},[9]]],"countertops":[["Left",[]]],"made":[11]})");
  // Twelve fields less the four raw values that are none gives eight. The absent front wall still
  // counts, because it is written as null rather than skipped.
  EXPECT_EQ(key_count(serialize_kitchen_decor_value(d)), 8u);
  // A wall that carries a number is an object with one key; the walls without one are bare
  // strings.
  EXPECT_EQ(json::to_compact(serialize_wall_value(WallRight{2400})), R"({"Right":2400.0})");
  EXPECT_EQ(json::to_compact(serialize_wall_value(WallBack{})), R"("Back")");
  // JSON has no infinity, so null is written in its place. The reader refuses null for this
  // number, so such a wall can be written but not read back.
  EXPECT_EQ(json::compact_text(Wall{WallRight{std::numeric_limits<double>::infinity()}}), R"({"Right":null})");

  json::PrettyWriter wall;
  serialize_wall_text(wall, WallRight{1200});
  EXPECT_EQ(wall.text(), "{\n  \"Right\": 1200.0\n}");

  // Raw values are written as the values they hold, their keys sorted in every form.
  KitchenDecor with_visor = d;
  // The keys are given unsorted on purpose, and 20 stands beside 20.5: the expected text shows the
  // keys reordered and the integer still without a decimal point.
  with_visor.visor = raw_json(*json::parse(R"({"side": 20, "material": "MDF", "over": 20.5})"));
  with_visor.plinth = raw_json(*json::parse("5"));
  const std::string compact = json::compact_text(with_visor);
  // The searched piece runs unbroken from `countertops` to `made`, so it also proves that the
  // absent top plinth and cornice leave no key between their neighbours.
  EXPECT_NE(compact.find(R"("countertops":[["Left",[]]],"plinth":5,"visor":{"material":"MDF","over":20.5,"side":20},"made")"),
            std::string::npos)
      << compact;
  json::PrettyWriter pretty;
  serialize_kitchen_decor_text(pretty, with_visor);
  // A raw value is laid out afresh at the depth where it stands: its keys get four spaces here,
  // whatever spacing the parsed text had.
  EXPECT_NE(pretty.text().find("  \"visor\": {\n    \"material\": \"MDF\",\n    \"over\": 20.5,\n    \"side\": 20\n  },\n"),
            std::string::npos)
      << pretty.text();
  // The eight keys of the plain decor plus plinth and visor.
  EXPECT_EQ(key_count(serialize_kitchen_decor_value(with_visor)), 10u);
}

// Holds the whole pretty layout in one literal. Empty lists stay on one line as [], both nested in
// a wall pair and as a field. The visor's 20 keeps its integer form, while the record's own
// doubles get a decimal, as in 2400.0.
TEST(KitchenDecorForm, GoldenPrettyText) {
  KitchenDecor d = decor();
  d.walls[1].second = {};
  d.countertops = {};
  d.visor = raw_json(*json::parse(R"({"side": 20, "material": "MDF", "over": 20})"));
  EXPECT_EQ(json::pretty_text(d), R"({
  "origin": [
    0.0,
    0.0,
    0.0
  ],
  "right_x": 2400.0,
  "has_right": true,
  "front_wall": null,
  "wall_bottom": 1400.0,
  "walls": [
    [
      "Back",
      [
        4,
        7
      ]
    ],
    [
      {
        "Right": 2400.0
      },
      []
    ]
  ],
  "countertops": [],
  "visor": {
    "material": "MDF",
    "over": 20,
    "side": 20
  },
  "made": [
    11
  ]
})");
}

// Shows which room and item fields may be missing, in both forms, and that an error has the same
// text from each source.
TEST(RoomReader, DefaultsAndErrors) {
  EXPECT_EQ(read_everywhere<Room>(R"({"width": 4000, "depth": 3000})"), (Room{.width = 4000, .depth = 3000}));
  // An array may stop early once the required fields are in: height, wall and items take their
  // defaults. Origin is optional in an object, but has to be given here to bring width to its
  // position.
  EXPECT_EQ(read_everywhere<Room>("[[0, 0, 0], 4000, 3000]"), (Room{.width = 4000, .depth = 3000}));
  // Left without its closing brace so that a use can add keys first. Closed as it is, it lacks
  // `depth`, which serves the nested error case below.
  const std::string item = R"({"kind": "window", "wall": "back", "at": 1, "width": 2, "height": 3)";
  // `diameter` and `horizontal` are keys Item does not have and are passed over. Name, bottom and
  // off are missing and become "", 0 and 0.
  EXPECT_EQ(read_everywhere<Item>(item + R"(, "depth": 4, "diameter": 5, "horizontal": true})"),
            (Item{ItemKind::Window, "", Side::Back, 1, 2, 3, 0, 4, 0}));
  EXPECT_EQ(read_everywhere<Item>(R"(["pipe", "P", "left", 1, 2, 3, 4, 5, 6])"),
            (Item{ItemKind::Pipe, "P", Side::Left, 1, 2, 3, 4, 5, 6}));

  struct Case {
    std::string text, error;
  };
  // The length in an array error is the position of the first required element that is missing.
  // For [] the optional origin at 0 takes its default and width at 1 is missing, hence length 1.
  // Null does not stand for a default: a number or a list refuses it.
  const Case rooms[] = {
      {R"({"depth": 3000})", "missing field `width`"},
      {R"({"width": 1})", "missing field `depth`"},
      {R"({"width": 1, "depth": 2, "height": null})", "invalid type: null, expected f64"},
      {R"({"width": 1, "depth": 2, "items": [)" + item + "}]}", "missing field `depth`"},
      {R"({"width": 1, "depth": 2, "items": null})", "invalid type: null, expected a sequence"},
      {"[]", "invalid length 1, expected struct Room with 6 elements"},
      {"[[0, 0, 0], 4000, 3000, null]", "invalid type: null, expected f64"},
      {"5", "invalid type: integer `5`, expected struct Room"},
  };
  // The message is compared on each path in turn, so a source that words an error differently
  // fails with its name and the input in the output.
  for (const auto& c : rooms)
    for (Path p : all_paths) EXPECT_EQ(outcome<Room>(p, c.text), c.error) << path_name(p) << ": " << c.text;
  // Missing fields are reported in table order, passing over optional ones: after kind comes wall,
  // not name. A bad value is reported before fields missing after it. With five elements height at
  // position 5 is missing; with seven, bottom is present and depth at position 7 is missing. Enum
  // names are case-sensitive, and this side is `back` where the decor's wall is `Back`.
  const Case items[] = {
      {"{}", "missing field `kind`"},
      {R"({"kind": "door"})", "missing field `wall`"},
      {R"({"kind": "door", "wall": "Back"})", "unknown variant `Back`, expected one of `back`, `left`, `right`, `front`"},
      {R"({"kind": "Window"})",
       "unknown variant `Window`, expected one of `window`, `door`, `opening`, `pipe`, `radiator`, `column`, `box`"},
      {R"(["window", "", "back", 1, 2])", "invalid length 5, expected struct Item with 9 elements"},
      {R"(["window", "", "back", 1, 2, 3, 0])", "invalid length 7, expected struct Item with 9 elements"},
  };
  for (const auto& c : items)
    for (Path p : all_paths) EXPECT_EQ(outcome<Item>(p, c.text), c.error) << path_name(p) << ": " << c.text;
}

TEST(MoldingReader, DefaultsAndErrors) {
  // Name and piece are the fields an object may leave out; path must be there even when empty.
  // Whole numbers are accepted for doubles.
  EXPECT_EQ(read_everywhere<Molding>(R"({"id": 2, "kind": "socle", "profile": "S", "path": [], "size": [100, 16]})"),
            (Molding{.id = 2, .kind = MoldingKind::Socle, .profile = "S", .size = {100, 16}}));
  struct Case {
    std::string text, error;
  };
  // An integer field refuses 2.0 although it has no fraction. The array case gives id, name, kind,
  // profile and path, so size at position 5 is the first one missing. The path case shows that a
  // point needs three numbers.
  const Case cases[] = {
      {R"({"id": 2, "kind": "plinth"})", "missing field `profile`"},
      {R"({"kind": "plinth"})", "missing field `id`"},
      {R"({"id": 2, "kind": "Plinth"})", "unknown variant `Plinth`, expected one of `cornice`, `plinth`, `socle`, `profile`"},
      {R"({"id": 2, "kind": "plinth", "profile": "P", "path": [[1, 2]]})", "invalid length 2, expected an array of length 3"},
      {R"([2.0])", "invalid type: floating point `2.0`, expected u32"},
      {R"([2, "", "plinth", "P", []])", "invalid length 5, expected struct Molding with 7 elements"},
  };
  for (const auto& c : cases)
    for (Path p : all_paths) EXPECT_EQ(outcome<Molding>(p, c.text), c.error) << path_name(p) << ": " << c.text;
  // Surplus elements fail by the source's own rule; a parsed value names the count.
  EXPECT_EQ(outcome<Molding>(Path::Value, R"({"id": 2, "kind": "plinth", "profile": "P", "path": [], "size": [1, 2, 3]})"),
            "invalid length 3, expected fewer elements in array");
}

TEST(KitchenDecorReader, ObjectForm) {
  // An unclosed object with just the required fields; the cases append keys and the brace. Here
  // `made` comes before any `countertops`, against the table's order, since object keys are
  // matched by name.
  const std::string head = R"({"origin": [0, 0, 0], "right_x": 2400, "has_right": true, "wall_bottom": 1400, )"
                           R"("walls": [["Back", [4, 7]], [{"Right": 2400}, [9]]], "made": [11])";
  KitchenDecor expected = decor();
  // The text has no countertops, so the sample's one must go before comparing.
  expected.countertops = {};
  EXPECT_EQ(read_everywhere<KitchenDecor>(head + "}"), expected);
  // For these two optional fields null means the same as a missing key.
  EXPECT_EQ(read_everywhere<KitchenDecor>(head + R"(, "plinth": null, "front_wall": null})"), expected);

  struct Stored {
    std::string value, kept;
  };
  // The kept text is compact with keys sorted at each level, so in the last row `a` moves ahead of
  // `z` and, inside the list, `a` ahead of `b`. List order and the kind of number, 1 or 2.5, stay
  // as they were.
  const Stored stored[] = {{R"({"material": "Chipboard 16"})", R"({"material":"Chipboard 16"})"},
                           {"5", "5"},
                           {R"("text")", R"("text")"},
                           {R"({"z": [1, 2.5, {"b": null, "a": false}], "a": -3})", R"({"a":-3,"z":[1,2.5,{"a":false,"b":null}]})"}};
  for (const auto& s : stored) {
    const KitchenDecor d = read_everywhere<KitchenDecor>(head + R"(, "plinth": )" + s.value + "}");
    // Stops the test when no value was kept, because the next line reads through the optional.
    ASSERT_TRUE(d.plinth) << s.value;
    EXPECT_EQ(d.plinth->text, s.kept);
  }

  struct Case {
    std::string text, error;
  };
  // Countertops may be missing but not null, unlike the raw values. An entry is a two-element
  // array read in order, so `Front` is reported before the 3 that follows it. A negative id is an
  // invalid value rather than an invalid type, because it is an integer outside the range of u32.
  const Case cases[] = {
      {"{}", "missing field `origin`"},
      {R"({"origin": [0, 0, 0], "right_x": 1, "has_right": 1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"origin": [0, 0, 0], "right_x": 1, "has_right": false, "wall_bottom": 0, "walls": []})", "missing field `made`"},
      {head + R"(, "countertops": null})", "invalid type: null, expected a sequence"},
      {head + R"(, "countertops": [{"Back": [1]}]})", "invalid type: map, expected a tuple of size 2"},
      {head + R"(, "countertops": [[]]})", "invalid length 0, expected a tuple of size 2"},
      {head + R"(, "countertops": [["Back"]]})", "invalid length 1, expected a tuple of size 2"},
      {head + R"(, "countertops": [["Back", 3]]})", "invalid type: integer `3`, expected a sequence"},
      {head + R"(, "countertops": [["Front", 3]]})", "unknown variant `Front`, expected one of `Back`, `Left`, `Right`"},
      {head + R"(, "countertops": [["Back", [-1]]]})", "invalid value: integer `-1`, expected u32"},
  };
  for (const auto& c : cases)
    for (Path p : all_paths) EXPECT_EQ(outcome<KitchenDecor>(p, c.text), c.error) << path_name(p) << ": " << c.text;
  // The pair takes a wall and its ids; the third element makes the count 3.
  EXPECT_EQ(outcome<KitchenDecor>(Path::Value, head + R"(, "countertops": [["Back", [], 1]]})"),
            "invalid length 3, expected fewer elements in array");
}

// Position decides the field here, so the optional fields before `made` can't be left out; null or
// an empty list holds their place.
TEST(KitchenDecorReader, ArrayForm) {
  const std::string front = R"([[0, 0, 0], 2400, true)";
  const std::string rest = R"(, 1400, [["Back", [4, 7]], [{"Right": 2400}, [9]]])";
  KitchenDecor expected = decor();
  expected.countertops = {};
  for (Path p : all_paths) {
    // Three elements end just before the front wall at position 3. An object may omit that field,
    // but an array may not.
    EXPECT_EQ(outcome<KitchenDecor>(p, front + "]"), "invalid length 3, expected struct KitchenDecor with 12 elements");
    // Six elements reach through walls. Countertops and the four raw values, positions 6 to 10,
    // could take defaults, but made at position 11 is required, hence length 11.
    EXPECT_EQ(outcome<KitchenDecor>(p, front + ", null" + rest + "]"),
              "invalid length 11, expected struct KitchenDecor with 12 elements");
  }
  EXPECT_EQ(read_everywhere<KitchenDecor>(front + ", null" + rest + R"(, [], null, null, null, null, [11]])"), expected);
  // Gives each raw field a different kind of JSON, so values landing one position off would be
  // noticed. The null cornice reads as none.
  const KitchenDecor held =
      read_everywhere<KitchenDecor>(front + ", 3000" + rest + R"(, [], {"profile": "P"}, 5, "t", null, [11]])");
  EXPECT_EQ(held.front_wall, 3000);
  EXPECT_EQ(held.plinth, RawJson{R"({"profile":"P"})"});
  EXPECT_EQ(held.top_plinth, RawJson{"5"});
  EXPECT_EQ(held.visor, RawJson{R"("t")"});
  EXPECT_FALSE(held.cornice);
}

TEST(WallReader, NamesAndTheRightWallsNumber) {
  struct Case {
    std::string text, outcome;
    bool on_text = true;  // text read straight has its own messages for malformed one-key objects
  };
  // The right wall needs its number, so its bare name is refused, and the others take nothing but
  // null as content. Names are case-sensitive. An object must have exactly one key, as neither
  // zero nor two can name a single wall.
  const Case cases[] = {
      {R"("Right")", "invalid type: unit variant, expected newtype variant"},
      {R"({"Right": "x"})", "invalid type: string \"x\", expected f64"},
      {R"({"Right": null})", "invalid type: null, expected f64"},
      {R"("back")", "unknown variant `back`, expected one of `Back`, `Left`, `Right`"},
      {R"({"Back": 1})", "invalid type: integer `1`, expected unit"},
      {R"({})", "invalid value: map, expected map with a single key", false},
      {R"({"Back": null, "Left": null})", "invalid value: map, expected map with a single key", false},
  };
  for (const auto& c : cases)
    for (Path p : all_paths) {
      // Only the direct text path is left out, and only for the rows marked so; the other paths
      // still check them.
      if (p == Path::Text && !c.on_text) continue;
      EXPECT_EQ(outcome<Wall>(p, c.text), c.outcome) << path_name(p) << ": " << c.text;
    }
  EXPECT_EQ(read_everywhere<Wall>(R"({"Right": 2400})"), Wall{WallRight{2400}});
  EXPECT_EQ(read_everywhere<Wall>(R"({"Right": -0.5})"), Wall{WallRight{-0.5}});
  // The long spelling of a wall without a number, equal to the bare string "Back" although the
  // writer uses only the short one.
  EXPECT_EQ(read_everywhere<Wall>(R"({"Back": null})"), Wall{WallBack{}});
  EXPECT_EQ(read_everywhere<Wall>(R"("Left")"), Wall{WallLeft{}});
}

}  // namespace
}  // namespace velk
