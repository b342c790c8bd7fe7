// Cabinets and their sub-records: the keys each writer puts down, the golden texts of a plain
// unit, and the readers' defaults and errors on every source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/units/cabinet_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// The keys of a text's root object, in the order written.
std::vector<std::string> keys_of(const std::string& text) {
  std::vector<std::string> keys;
  // Reads into buffered content because that keeps the entries as written; a parsed value would
  // hand the keys back sorted and hide a wrong order.
  auto c = json::parse_content(text);
  EXPECT_TRUE(c) << text;
  // The check above only records a failure and goes on, so content must be tested again before
  // use. A text that does not parse yields an empty list.
  if (c)
    for (const auto& [k, v] : c->as_object()) keys.push_back(k);
  return keys;
}

// Leaves every field that has a skip rule at its skipped state, so its texts show the shortest
// form a cabinet can take.
Cabinet plain() {
  return Cabinet{.id = 1, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Chipboard 16", .plinth = 100};
}

TEST(CabinetForm, PlainUnitGoldenTexts) {
  // Fastener, edge, back and the other empty optionals without a skip rule appear as null, and
  // empty lists as []. Whole lengths keep their ".0" while the counts, such as doors, do not,
  // which tells the floating fields from the integer ones.
  const std::string pretty = R"({
  "id": 1,
  "name": "Base",
  "fastener": null,
  "position": [
    0.0,
    0.0,
    0.0
  ],
  "width": 600.0,
  "height": 720.0,
  "depth": 560.0,
  "material": "Chipboard 16",
  "edge": null,
  "plinth": 100.0,
  "back": null,
  "partitions": [],
  "shelves": [],
  "doors": 0,
  "door_material": null,
  "door_gap": 2.0,
  "drawers": [],
  "drawer_depth": null,
  "drawer_section": 0
})";
  json::PrettyWriter pw;
  serialize_cabinet_text(pw, plain());
  EXPECT_EQ(pw.text(), pretty);

  // The same keys in the same order as the pretty text, without any white space.
  json::CompactWriter cw;
  serialize_cabinet_compact(cw, plain());
  EXPECT_EQ(cw.text(),
            R"({"id":1,"name":"Base","fastener":null,"position":[0.0,0.0,0.0],"width":600.0,"height":720.0,)"
            R"("depth":560.0,"material":"Chipboard 16","edge":null,"plinth":100.0,"back":null,"partitions":[],)"
            R"("shelves":[],"doors":0,"door_material":null,"door_gap":2.0,"drawers":[],"drawer_depth":null,)"
            R"("drawer_section":0})");

  // The value keeps its keys sorted: "back" before "depth", whole numbers as integers.
  EXPECT_EQ(json::to_compact(serialize_cabinet_value(plain())),
            R"({"back":null,"depth":560.0,"door_gap":2.0,"door_material":null,"doors":0,"drawer_depth":null,)"
            R"("drawer_section":0,"drawers":[],"edge":null,"fastener":null,"height":720.0,"id":1,)"
            R"("material":"Chipboard 16","name":"Base","partitions":[],"plinth":100.0,"position":[0.0,0.0,0.0],)"
            R"("shelves":[],"width":600.0})");
}

// The 19 keys that have no skip rule, in table order; the other 17 of the table's 36 appear only
// when their fields are set.
const std::vector<std::string> plain_keys{"id",       "name",   "fastener",      "position",   "width",
                                          "height",   "depth",  "material",      "edge",       "plinth",
                                          "back",     "partitions", "shelves",   "doors",      "door_material",
                                          "door_gap", "drawers", "drawer_depth", "drawer_section"};

// Appends at the end, so it suits only keys that the table places after drawer_section, from
// runners on. A key such as door_edge, which belongs between edge and plinth, would be expected in
// the wrong place.
std::vector<std::string> plain_keys_with(std::vector<std::string> after_drawer_section) {
  auto k = plain_keys;
  k.insert(k.end(), after_drawer_section.begin(), after_drawer_section.end());
  return k;
}

// Each case changes a plain cabinet and names the keys its text must then hold, in order. Both
// directions matter: a field at its skipped state must leave no key, and a field away from it must
// leave one.
TEST(CabinetForm, KeysFollowTheSkipRules) {
  struct Case {
    const char* what;
    Cabinet cabinet;
    std::vector<std::string> keys;
  };
  Cabinet hettich = plain();
  hettich.runners = Runners::HettichAtira;
  // None is not the first variant, so it is written; left out, it would read back as the default,
  // Left.
  Cabinet no_hinges = plain();
  no_hinges.door_hinges = HingeSide::None;
  Cabinet right_hinges = plain();
  right_hinges.door_hinges = HingeSide::Right;
  Cabinet turned = plain();
  turned.rotation = -90;
  // Negative zero compares equal to zero, so rotation is left out and the keys are those of the
  // plain unit.
  Cabinet unturned = plain();
  unturned.rotation = -0.0;
  // Moves every field with a skip rule away from its skipped state, so all keys are written. A
  // field added to the table with such a rule has to be set here too, or the last case fails.
  Cabinet full = plain();
  full.fastener = "Confirmat";
  full.edge = "PVC";
  full.door_edge = "ABS";
  full.box_edge = "Paper";
  full.legs = true;
  full.plinth_recess = 40;
  full.rails = 100;
  full.upright_rails = true;
  full.hangers = true;
  full.back = "HDF";
  // The record is at its defaults, but the optional now holds one, and Skip::IfNone looks only at
  // that. Handle, Blind and Oven below work the same way.
  full.back_groove = BackGroove{};
  full.runners = Runners::BlumTandem550h;
  full.door_hinges = HingeSide::Right;
  full.lift = Lift::BlumHkS;
  full.handle = Handle{};
  full.blind = Blind{};
  full.open_bottom = true;
  full.oven = Oven{};
  full.plinth_back = true;
  full.rotation = 180;
  std::vector<std::string> all_keys;
  // The expected keys come from the table itself, so this case checks that none is dropped or
  // moved, not how they are spelled.
  for (auto k : json::record_table<Cabinet>().keys) all_keys.emplace_back(k);

  const Case cases[] = {
      {"plain", plain(), plain_keys},
      {"hettich runners", hettich, plain_keys_with({"runners"})},
      {"no hinges", no_hinges, plain_keys_with({"door_hinges"})},
      {"right hinges", right_hinges, plain_keys_with({"door_hinges"})},
      {"turned", turned, plain_keys_with({"rotation"})},
      {"turned by -0", unturned, plain_keys},
      {"everything set", full, all_keys},
  };
  // Fixes the size of the table. The array form's errors name the same number, so adding a field
  // means changing it here and in those messages.
  ASSERT_EQ(all_keys.size(), 36u);
  for (const auto& c : cases) EXPECT_EQ(keys_of(json::pretty_text(c.cabinet)), c.keys) << c.what;

  // The closing brace in the sought text shows that runners is the last key and that the default
  // hinges after it were left out.
  EXPECT_NE(json::compact_text(hettich).find(R"("drawer_section":0,"runners":"hettich-atira"})"), std::string::npos);
  EXPECT_NE(json::compact_text(turned).find(R"("rotation":-90.0})"), std::string::npos);
  EXPECT_NE(json::compact_text(full).find(R"("runners":"blum-tandem-550h","door_hinges":"right","lift":"blum-hk-s")"),
            std::string::npos);
}

// Shows the skip rules of the small records: a default Blind keeps only its side, and a default
// Handle writes centres 0.0, since no rule drops a zero there. The handle given in both forms has
// its keys in table order as text and sorted as a value.
TEST(CabinetForm, SubRecordTexts) {
  struct Case {
    std::string compact, expected;
  };
  const Case cases[] = {
      {json::compact_text(Shelf{2, 350}), R"({"section":2,"height":350.0})"},
      {json::compact_text(Blind{}), R"({"side":"left"})"},
      {json::compact_text(Blind{End::Right, 60, 29}), R"({"side":"right","width":60.0,"spacer":29.0})"},
      {json::compact_text(Oven{}), R"({"niche":600.0,"vent":60.0})"},
      {json::compact_text(Handle{.centres = 128}), R"({"centres":128.0,"dx":40.0,"dy":150.0})"},
      {json::compact_text(Handle{}), R"({"centres":0.0,"dx":40.0,"dy":150.0})"},
      {json::compact_text(Handle{96, "Bar", HandlePlace::Middle, 30, 100, 50}),
       R"({"centres":96.0,"name":"Bar","place":"middle","dx":30.0,"dy":100.0,"drawer_x":50.0})"},
      {json::to_compact(serialize_handle_value(Handle{96, "Bar", HandlePlace::Middle, 30, 100, 50})),
       R"({"centres":96.0,"drawer_x":50.0,"dx":30.0,"dy":100.0,"name":"Bar","place":"middle"})"},
      {json::compact_text(BackGroove{}), R"({"offset":16.0,"depth":8.0})"},
      {json::pretty_text(BackGroove{10, 6, 4}), "{\n  \"offset\": 10.0,\n  \"depth\": 6.0,\n  \"width\": 4.0\n}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.compact, c.expected);
}

// The same words stand in the JSON texts, such as "blum-hk-s" for the lift above, so changing one
// would make texts already written unreadable.
TEST(CabinetForm, StoredEnumerationTexts) {
  EXPECT_EQ(lift_to_str(Lift::BlumHkS), "blum-hk-s");
  EXPECT_EQ(runners_to_str(Runners::BlumTandem550h), "blum-tandem-550h");
  EXPECT_EQ(hinge_side_to_str(HingeSide::None), "none");
  EXPECT_EQ(handle_place_to_str(HandlePlace::Bottom), "bottom");
  EXPECT_EQ(end_to_str(End::Right), "right");
}

// The five required fields with the object left open, so that a case can add entries before it
// closes the brace.
constexpr std::string_view minimal = R"({"id": 1, "width": 600, "height": 720, "depth": 560, "material": "M")";

TEST(CabinetReader, MinimalObjectTakesTheDefaults) {
  const Cabinet c = read_everywhere<Cabinet>(std::string(minimal) + "}");
  // The expected cabinet takes its defaults from the model, so this line alone would follow any
  // change made there. The checks after it fix the numbers and variants themselves.
  EXPECT_EQ(c, (Cabinet{.id = 1, .width = 600, .height = 720, .depth = 560, .material = "M"}));
  EXPECT_EQ(c.door_gap, 2);
  EXPECT_EQ(c.runners, Runners::Ball);
  EXPECT_EQ(c.door_hinges, HingeSide::Left);
  EXPECT_FALSE(c.lift || c.handle || c.blind || c.oven || c.back_groove || c.rails || c.drawer_depth);
}

TEST(CabinetReader, ObjectFormValues) {
  struct Case {
    std::string extra;  // entries added to the minimal cabinet
    Cabinet expected;
  };
  Cabinet base{.id = 1, .width = 600, .height = 720, .depth = 560, .material = "M"};
  // Works on a copy of base, so one case's change does not reach the next.
  auto with = [&](auto change) {
    Cabinet c = base;
    change(c);
    return c;
  };
  // Null leaves an optional record absent, while {} makes one with its defaults, such as an oven
  // of 600 and 60. A record may come as an array inside an object, and an enumeration as a one-key
  // object around null. Keys are matched by case, so "Width" is an unknown key and its string
  // value does no harm. The last id is the largest that 32 bits hold.
  const Case cases[] = {
      {R"(, "lift": null, "handle": null, "blind": null, "oven": null, "back_groove": null, "edge": null)", base},
      {R"(, "oven": {}, "back_groove": {})", with([](Cabinet& c) {
         c.oven = Oven{600, 60};
         c.back_groove = BackGroove{16, 8, std::nullopt};
       })},
      {R"(, "shelves": [{"height": 300}], "drawer_section": 7)", with([](Cabinet& c) {
         c.shelves = {Shelf{0, 300}};
         c.drawer_section = 7;
       })},
      {R"(, "handle": [128], "shelves": [[1, 200]], "runners": {"hettich-atira": null})", with([](Cabinet& c) {
         c.handle = Handle{.centres = 128};
         c.shelves = {Shelf{1, 200}};
         c.runners = Runners::HettichAtira;
       })},
      {R"(, "unknown": {"deep": [1, {"x": null}]}, "Width": "no")", base},
      {R"(, "id": 4294967295)", with([](Cabinet& c) { c.id = 4294967295u; })},
  };
  for (const auto& c : cases) {
    // The quotes in the sought text matter: the bare letters also occur inside "width".
    std::string text(minimal);
    // A later id replaces the first only on sources that keep one entry per key.
    if (c.extra.find("\"id\"") != std::string::npos) text = R"({"width": 600, "height": 720, "depth": 560, "material": "M")";
    EXPECT_EQ(read_everywhere<Cabinet>(text + c.extra + "}"), c.expected) << c.extra;
  }
}

TEST(CabinetReader, ObjectFormErrors) {
  struct Case {
    std::string text, error;
    // Left empty, it means that reading straight from text gives the same error as the other
    // paths.
    std::string on_text = "";  // read straight from text, when that differs
  };
  const std::string m(minimal);
  // When several required fields are missing, the first in table order is named, so {} reports id.
  // A bad value is refused as soon as it is met, before missing fields are looked for, so an id of
  // 4294967296 alone gives the range error and not a missing width. Integers are accepted where
  // f64 is expected, but 1.0 is not accepted for a count.
  const Case cases[] = {
      {R"({"id": 1, "height": 720, "depth": 560})", "missing field `width`"},
      {R"({"id": 1, "width": 600, "height": 720, "depth": 560})", "missing field `material`"},
      {R"({})", "missing field `id`"},
      {m + R"(, "door_gap": null})", "invalid type: null, expected f64"},
      // Text read straight takes an enumeration only from a quote or a brace.
      {m + R"(, "runners": null})", "invalid type: null, expected string or map", "expected value"},
      {m + R"(, "runners": "Ball"})", "unknown variant `Ball`, expected one of `ball`, `blum-tandem-550h`, `hettich-atira`"},
      {m + R"(, "door_hinges": "up"})", "unknown variant `up`, expected one of `left`, `right`, `none`"},
      {m + R"(, "lift": "hk"})", "unknown variant `hk`, expected `gas` or `blum-hk-s`"},
      {m + R"(, "handle": {}})", "missing field `centres`"},
      {m + R"(, "handle": {"centres": 0, "place": "side"}})", "unknown variant `side`, expected one of `top`, `middle`, `bottom`"},
      {m + R"(, "blind": {"width": 5}})", "missing field `side`"},
      {m + R"(, "blind": 5})", "invalid type: integer `5`, expected struct Blind"},
      {m + R"(, "shelves": null})", "invalid type: null, expected a sequence"},
      {m + R"(, "shelves": [{"section": 1}]})", "missing field `height`"},
      {m + R"(, "shelves": [{"section": -1, "height": 1}]})", "invalid value: integer `-1`, expected usize"},
      {m + R"(, "doors": 1.0})", "invalid type: floating point `1.0`, expected u32"},
      {R"({"id": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"id": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"id": 3.0})", "invalid type: floating point `3.0`, expected u32"},
      {m + R"(, "position": [1, 2]})", "invalid length 2, expected an array of length 3"},
      {R"({"id": 1, "width": "600"})", "invalid type: string \"600\", expected f64"},
      {R"("cabinet")", "invalid type: string \"cabinet\", expected struct Cabinet"},
  };
  for (const auto& c : cases)
    for (Path p : all_paths)
      EXPECT_EQ(outcome<Cabinet>(p, c.text), p == Path::Text && !c.on_text.empty() ? c.on_text : c.error)
          << path_name(p) << ": " << c.text;
}

TEST(CabinetReader, OrderOfErrorsFollowsTheSource) {
  // A parsed value walks its keys sorted; text and its content walk them as written.
  const std::string text = R"({"width": "x", "id": -1})";
  // "id" sorts before "width", so the parsed value meets -1 first, although the text has the width
  // in front.
  EXPECT_EQ(outcome<Cabinet>(Path::Value, text), "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(outcome<Cabinet>(Path::Text, text), "invalid type: string \"x\", expected f64");
  EXPECT_EQ(outcome<Cabinet>(Path::ContentFromText, text), "invalid type: string \"x\", expected f64");
  // A key given twice: the later wins in a parsed value, read straight it is refused.
  const std::string twice = std::string(minimal) + R"(, "door_gap": 3, "door_gap": 4})";
  // The parsed value has already dropped the first entry, so the reader sees a single door_gap of
  // 4 and has nothing to refuse.
  EXPECT_EQ(read_on<Cabinet>(Path::Value, twice)->door_gap, 4);
  EXPECT_EQ(outcome<Cabinet>(Path::Text, twice), "duplicate field `door_gap`");
  EXPECT_EQ(outcome<Cabinet>(Path::ContentFromText, twice), "duplicate field `door_gap`");
}

TEST(CabinetReader, ArrayForm) {
  struct Case {
    std::string text, outcome;
    std::string on_text = "";
  };
  // Elements up to material, the last required one, with the array left open for more. Null for
  // the fastener holds its place so that the later elements keep their positions.
  const std::string eight = R"([7, "B", null, [0, 0, 0], 600, 720, 560, "M")";
  // The length in a short array's error is the number of elements before the first missing
  // required one, not the array's own length. "[7]" has one element, but name, fastener and
  // position may be missing, so the reader gets to width, the fifth, and reports 4. In the fourth
  // case the fourth added null falls on plinth, which is a plain number and takes no null; in the
  // fifth the last null falls on runners, the 28th element.
  const Case cases[] = {
      {"[7]", "invalid length 4, expected struct Cabinet with 36 elements"},
      {"[7, \"B\", null, [0, 0, 0], 600, 720, 560]", "invalid length 7, expected struct Cabinet with 36 elements"},
      {eight + "]", "ok"},
      {eight + ", null, null, null, null]", "invalid type: null, expected f64"},
      {eight + ", null, null, null, 0, false, 0, null, false, false, null, null, [], [], 0, null, 2, [], null, 0, "
               "null]",
       "invalid type: null, expected string or map", "expected value"},
      {"[]", "invalid length 0, expected struct Cabinet with 36 elements"},
  };
  for (const auto& c : cases)
    for (Path p : all_paths)
      EXPECT_EQ(outcome<Cabinet>(p, c.text), p == Path::Text && !c.on_text.empty() ? c.on_text : c.outcome)
          << path_name(p) << ": " << c.text;
  // The 28 elements after material are missing and take the same defaults as missing keys of an
  // object.
  EXPECT_EQ(read_everywhere<Cabinet>(eight + "]"),
            (Cabinet{.id = 7, .name = "B", .width = 600, .height = 720, .depth = 560, .material = "M"}));
  // Null for an optional element leaves it absent; objects nest inside arrays.
  const Cabinet c = read_everywhere<Cabinet>(
      eight + R"(, null, null, null, 0, false, 0, null, false, false, null, null, [], [{"height": 300}], 0, null, 2,)"
              R"( [], null, 0, "ball", "left", null, null, null, false, null])");
  // The shelf was written as an object inside the array and left out its section, which reads as
  // 0.
  EXPECT_EQ(c.shelves, (std::vector<Shelf>{{0, 300}}));
  // The array ends at oven, the 34th element, with null; plinth_back and rotation after it are
  // simply missing.
  EXPECT_FALSE(c.oven);
}

TEST(SubRecordReaders, ArrayAndObjectForms) {
  struct Case {
    std::string text, outcome;
  };
  // Each record read in turn; the outcome names what was read or the error.
  const Case shelf[] = {{"[300]", "invalid length 1, expected struct Shelf with 2 elements"},
                        {"[0, 300]", "ok"},
                        {"5", "invalid type: integer `5`, expected struct Shelf"}};
  // The lone number is taken as section, the first element, so it is height that is missing and
  // the error says length 1.
  for (const auto& c : shelf)
    for (Path p : all_paths) EXPECT_EQ(outcome<Shelf>(p, c.text), c.outcome) << path_name(p) << c.text;
  EXPECT_EQ(read_everywhere<Shelf>("[0, 300]"), (Shelf{0, 300}));

  // Neither field of an oven is required, so the empty array and the empty object both give the
  // defaults, and a single element sets the niche alone.
  EXPECT_EQ(read_everywhere<Oven>("[]"), (Oven{600, 60}));
  EXPECT_EQ(read_everywhere<Oven>("[700]"), (Oven{700, 60}));
  EXPECT_EQ(read_everywhere<Oven>("{}"), (Oven{600, 60}));
  // An element too many is refused, not ignored. The wording depends on the source, so the next
  // two checks only ask that the reading fails.
  EXPECT_EQ(outcome<Oven>(Path::Value, "[700, 50, 1]"), "invalid length 3, expected fewer elements in array");
  EXPECT_NE(outcome<Oven>(Path::Text, "[700, 50, 1]"), "ok");
  EXPECT_NE(outcome<Oven>(Path::ContentFromText, "[700, 50, 1]"), "ok");

  EXPECT_EQ(read_everywhere<BackGroove>("[]"), (BackGroove{16, 8, std::nullopt}));
  // Null in the last place and no element at all read the same: the width is absent.
  EXPECT_EQ(read_everywhere<BackGroove>("[20, 10, null]"), (BackGroove{20, 10, std::nullopt}));
  EXPECT_EQ(read_everywhere<Handle>("[128]"), (Handle{.centres = 128}));
  EXPECT_EQ(read_everywhere<Handle>(R"({"centres": 96, "place": {"bottom": null}})"),
            (Handle{.centres = 96, .place = HandlePlace::Bottom}));
  // The first field of both records is required, so an empty array fails at length 0. The count in
  // the message takes in the optional fields too.
  for (Path p : all_paths) {
    EXPECT_EQ(outcome<Handle>(p, "[]"), "invalid length 0, expected struct Handle with 6 elements");
    EXPECT_EQ(outcome<Blind>(p, "[]"), "invalid length 0, expected struct Blind with 3 elements");
  }
  // Null holds the place of width so that 39 lands on spacer.
  EXPECT_EQ(read_everywhere<Blind>(R"(["right", null, 39])"), (Blind{End::Right, std::nullopt, 39}));
}

}  // namespace
}  // namespace velk
