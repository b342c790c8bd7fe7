// Every record of this family written in every form reads back equal from every source, as
// objects and as arrays of its fields; every key a writer leaves out reads back as what it was.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"
#include "core/io/units/kitchen_decor_json.h"
#include "core/io/units/room_json.h"
#include "core/json/testing/sources.h"

namespace velk {
namespace {

using namespace json_test;

// A cabinet with its optional parts filled in, and values picked to strain the writers and
// readers: the largest 32-bit id, a name with quotes, a tab and Cyrillic letters, minus zero, very
// large and very small doubles, and the largest 64-bit unsigned number in a shelf. A reader that
// passed that number through a double would lose its last digits.
Cabinet full_cabinet() {
  return Cabinet{
      .id = 4294967295u,
      .name = "Base \"B\"\tшкаф",
      .fastener = "Confirmat 7x50",
      .position = {-0.0, 1e16, 0.1},
      .width = 600,
      .height = 720,
      .depth = 560,
      .material = "Chipboard 16",
      .edge = "PVC 2",
      .door_edge = "ABS",
      .box_edge = "Paper",
      .plinth = 100,
      .legs = true,
      .plinth_recess = 40,
      .rails = 100,
      .upright_rails = true,
      .hangers = true,
      .back = "HDF",
      .back_groove = BackGroove{10, 6, 4},
      .partitions = {300, 450.5},
      .shelves = {Shelf{0, 300}, Shelf{18446744073709551615ull, 1e-7}},
      .doors = 2,
      .door_material = "MDF",
      .door_gap = 3,
      .drawers = {0, 140},
      .drawer_depth = 500,
      .drawer_section = 1,
      .runners = Runners::BlumTandem550h,
      .door_hinges = HingeSide::None,
      .lift = Lift::Gas,
      .handle = Handle{128, "Bar", HandlePlace::Middle, 30, 100, 50},
      .blind = Blind{End::Right, 100, 29},
      .open_bottom = true,
      .oven = Oven{590, 50},
      .plinth_back = true,
      .rotation = -90,
  };
}

// A decor with no optional field empty and with all three kinds of wall. The raw values cover
// objects, an array of mixed kinds with empty containers, and a bare number, so that kept JSON is
// tried in more than one shape.
KitchenDecor full_decor() {
  return KitchenDecor{
      .origin = {10, 0, 20},
      .right_x = 3600,
      .has_right = true,
      .front_wall = 3000,
      .wall_bottom = 1400,
      .walls = {{WallBack{}, {4, 7}}, {WallLeft{}, {}}, {WallRight{3600}, {9}}},
      .countertops = {{WallBack{}, {12}}},
      .plinth = raw_json(*json::parse(R"({"material": "Chipboard 16", "recess": 40})")),
      .top_plinth = raw_json(*json::parse(R"({"profile": "TP", "size": [20, 20]})")),
      .visor = raw_json(*json::parse(R"([1, -2, 2.5, "x", null, true, {}, []])")),
      .cornice = raw_json(*json::parse("5")),
      .made = {20, 21},
  };
}

TEST(UnitsRoundTrip, EveryFormBackFromEverySource) {
  // Default records stand beside filled ones: the first try skipped keys and empty optionals, the
  // second the values themselves. A record with a new field needs a sample here that sets it to
  // something other than its default, or losing the field would go unnoticed. In the column item,
  // off is minus zero, which compares equal to zero, so it matches whether or not its key is
  // written.
  const auto records = std::tuple{
      Cabinet{},
      full_cabinet(),
      std::vector<Cabinet>{full_cabinet(), Cabinet{.id = 2, .material = "M"}},
      Shelf{3, 350},
      Oven{},
      Blind{},
      Blind{End::Right, 0, std::nullopt},
      Handle{},
      Handle{-1, std::nullopt, HandlePlace::Top, 0, 0, 0},
      BackGroove{},
      Countertop{},
      Countertop{.id = 3, .name = "T", .material = "M", .position = {1, 2, 3}, .length = 2000, .depth = 600,
                 .edge = "PVC", .wing = Wing{End::Left, 900, 600, 50},
                 .cutouts = {Cutout{"sink", {300, 250}, Pair{500, 450}, std::nullopt, 10}, Cutout{"", {1, 1}, std::nullopt, 0, 0}},
                 .rotation = 180},
      Wing{},
      Cutout{},
      Corner{},
      Corner{9, "C", "Minifix", {0, 0, 0}, 900, 900, 720, 560, "M", "PVC", "ABS", 100, "HDF", {300, 600}, true, "MDF", 0},
      Room{},
      Room{{-100, 0, 5}, 4000, 3000, 2500, 0, {Item{}, Item{ItemKind::Box, "Boiler", Side::Right, 10, 400, 700, 1500, 300, 20}}},
      Item{ItemKind::Column, "", Side::Front, -5, 0, 0, 0, 0, -0.0},
      Molding{},
      Molding{7, "Plinth run", MoldingKind::Profile, "P-100", {{0, 0, 0}, {1800, 0, 0}, {1800, 0, 600}}, {100, 16}, 3000},
      KitchenDecor{},
      full_decor(),
      Wall{WallRight{-0.0}},
  };
  // The samples have different types, so a loop can't walk them. The fold over the comma operator
  // calls the check once per sample, in the order listed.
  std::apply([](const auto&... r) { (expect_round_trip(r), ...); }, records);
}

// Names from outside files may hold bytes that are not UTF-8; what is written must read again.
// Waiting for the writer to put U+FFFD in place of such bytes.
TEST(UnitsRoundTrip, TextsThatAreNotUtf8AreWrittenWithReplacements) {
  const Cabinet c{.id = 1, .name = "Side \xff\xfe end", .width = 1, .height = 1, .depth = 1, .material = "M\xc3"};
  const std::string texts[] = {json::pretty_text(c), json::compact_text(c), json::to_compact(serialize_cabinet_value(c))};
  for (const auto& text : texts) {
    auto back = json::from_text<Cabinet>(text);
    // Ends the test on a failed read, since the lines below look inside the result.
    ASSERT_TRUE(back) << back.error() << "\n" << text;
    EXPECT_EQ(back->material, "M\xef\xbf\xbd") << text;
    // Compares only the start of the name, so it does not fix how many replacement characters the
    // two bad bytes give.
    EXPECT_EQ(back->name.find("Side \xef\xbf\xbd"), 0u) << text;
  }
}

// A key may be skipped only for the value its absence reads back as. If piece in a molding
// defaulted to 2500, a piece of 0 would be left out and come back as 2500. The check takes a type
// and no sample, so a new record needs its own line here. Wall is not listed because it is a
// choice of variants, not a record with keys to skip.
TEST(UnitsRoundTrip, SkippedKeysReadAsTheirDefaults) {
  expect_skips_read_as_defaults<Cabinet>();
  expect_skips_read_as_defaults<Shelf>();
  expect_skips_read_as_defaults<Oven>();
  expect_skips_read_as_defaults<Blind>();
  expect_skips_read_as_defaults<Handle>();
  expect_skips_read_as_defaults<BackGroove>();
  expect_skips_read_as_defaults<Countertop>();
  expect_skips_read_as_defaults<Wing>();
  expect_skips_read_as_defaults<Cutout>();
  expect_skips_read_as_defaults<Corner>();
  expect_skips_read_as_defaults<Room>();
  expect_skips_read_as_defaults<Item>();
  expect_skips_read_as_defaults<Molding>();
  expect_skips_read_as_defaults<KitchenDecor>();
}

}  // namespace
}  // namespace velk
