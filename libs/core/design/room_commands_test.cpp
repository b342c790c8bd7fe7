/*
 * Sends the room commands to the executor as JSON text and compares each reply, then the Room left
 * in the project. The steps of a list share one history, so each sees what the steps before it
 * stored, and moving one can change later replies. run_steps hands back the mismatches, so an
 * empty list is a pass; it also reports a refused step that changed the project.
 */
#include "core/design/room_commands.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/i18n/language.h"

namespace velk {
namespace {

using test::run_steps;
using test::Step;

// The room goes straight into the project without room.set; height and wall thickness keep the
// defaults of Room.
ProjectHistory with_room(double width, double depth) {
  Project p = test::sample_project();
  p.room = Room{.width = width, .depth = depth};
  return ProjectHistory{p};
}

TEST(RoomSet, NewAndChangedRooms) {
  ProjectHistory h{test::sample_project()};
  // The first six steps run with no room and are refused, so the 3600 × 2400 one still makes a new
  // room. After it a partial set is a change: `{}` passes and keeps everything. A wrong type is
  // reported under “room” for a new room and under “parameters” for a stored one.
  const std::vector<Step> steps = {
      {"room.remove", "{}", "error: there is no room"},
      {"room.item_set", R"({"index": 0})", "error: there is no room"},
      {"room.item_add", R"({"kind": "door"})", "error: no room yet: room.set {width, depth} first"},
      {"room.set", R"({"width": 3600})",
       "error: room.set: a new room needs its width (the back wall) and depth (the side walls)"},
      {"room.set", R"({"width": 3600, "depth": "2400"})", "error: room: invalid type: string \"2400\", expected f64"},
      {"room.set", R"({"width": 360, "depth": 300, "height": 270})",
       "error: room 360×300×270: this looks like centimetres or metres; sizes are millimetres (3.6 m is 3600)"},
      {"room.set", R"({"width": 3600, "depth": 2400})", "null"},
      {"room.set", R"([])", "error: the parameters must be an object"},
      {"room.set", R"({"wall": -1})", "error: room: the wall thickness cannot be negative"},
      {"room.set", R"({"height": "x"})", "error: parameters: invalid type: string \"x\", expected f64"},
      {"room.set", R"({})", "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  EXPECT_EQ(h.project.room, (Room{.width = 3600, .depth = 2400}));
  // The door shows that setting the height alone keeps the items, and that room.remove accepts a
  // room that still has one.
  ASSERT_EQ(test::run_text(h, "room.item_add", R"({"kind": "door", "wall": "back", "at": 100})"), R"({"index":0})");
  ASSERT_EQ(test::run_text(h, "room.set", R"({"height": 2500})"), "null");
  EXPECT_EQ(h.project.room->height, 2500);
  EXPECT_EQ(h.project.room->items.size(), 1u);
  ASSERT_EQ(test::run_text(h, "room.remove", "{}"), "null");
  EXPECT_EQ(h.project.room, std::nullopt);
}

TEST(RoomItemAdd, DefaultsByKindAndThePipeRules) {
  // `want` is compared as a whole Item, so a field that a case leaves out must come back at its
  // default.
  struct Case {
    std::string params;
    std::string reply;
    Item want;
  };
  // The horizontal pipe runs to the end of its wall: the left wall is 3000 long, so from 1000 it
  // gets a width of 2000, and the diameter 40 becomes height and depth. The text "true" is not a
  // flag, so that pipe stands upright. A window height of 0 comes back as 1850, which from the
  // bottom at 850 reaches 2700.
  const std::vector<Case> cases = {
      {R"({"kind": "pipe", "wall": "back", "at": 100})", R"({"index":0})",
       Item{.kind = ItemKind::Pipe, .name = "Pipe 1", .at = 100, .width = 50, .height = 2700, .depth = 50, .off = 30}},
      {R"({"kind": "pipe", "horizontal": true, "wall": "left", "at": 1000, "diameter": 40})", R"({"index":0})",
       Item{.kind = ItemKind::Pipe,
            .name = "Pipe 1",
            .wall = Side::Left,
            .at = 1000,
            .width = 2000,
            .height = 40,
            .depth = 40,
            .off = 30}},
      {R"({"kind": "pipe", "horizontal": "true", "wall": "left", "at": 1000, "diameter": 40})", R"({"index":0})",
       Item{.kind = ItemKind::Pipe,
            .name = "Pipe 1",
            .wall = Side::Left,
            .at = 1000,
            .width = 40,
            .height = 2700,
            .depth = 40,
            .off = 30}},
      {R"({"kind": "window", "wall": "back", "at": 500, "height": 0})", R"({"index":0})",
       Item{.kind = ItemKind::Window,
            .name = "Window 1",
            .at = 500,
            .width = 1200,
            .height = 1850,
            .bottom = 850,
            .depth = 50}},
      {R"({"kind": "radiator", "wall": "front", "at": 0, "name": "Under the window"})", R"({"index":0})",
       Item{.kind = ItemKind::Radiator,
            .name = "Under the window",
            .wall = Side::Front,
            .width = 800,
            .height = 500,
            .bottom = 150,
            .depth = 100,
            .off = 40}},
      {R"({"kind": "column", "wall": "right", "at": 0, "width": 300})", R"({"index":0})",
       Item{.kind = ItemKind::Column,
            .name = "Column 1",
            .wall = Side::Right,
            .width = 300,
            .height = 2700,
            .depth = 400}},
  };
  for (const Case& c : cases) {
    ProjectHistory h = with_room(3600, 3000);
    EXPECT_EQ(test::run_text(h, "room.item_add", c.params), c.reply) << c.params;
    ASSERT_EQ(h.project.room->items.size(), 1u) << c.params;
    EXPECT_EQ(h.project.room->items[0], c.want) << c.params;
  }
}

// A wall opening's default name is the room's word, not the model check's kind of the same English.
TEST(RoomItemAdd, DefaultNamesAreTranslatedAndNumberedByKind) {
  set_language("ru");
  ProjectHistory h = with_room(3600, 2400);
  // Numbers count the items of one kind: the second opening is “Проём 2” although it is the third
  // item, with index 2.
  const char* kinds[] = {"opening", "window", "opening"};
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(test::run_text(h, "room.item_add", fmt::format(R"({{"kind": "{}", "wall": "back", "at": {}}})", kinds[i], 100 + 1200 * i)),
              fmt::format(R"({{"index":{}}})", i));
  // The names are read after the switch back to English and are still Russian: a default name is
  // stored as text when the item is added.
  set_language("en");
  std::vector<std::string> names;
  for (const Item& item : h.project.room->items) names.push_back(item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Проём 1", "Окно 1", "Проём 2"}));
}

TEST(RoomItemAdd, RefusalsInTheirOrder) {
  ProjectHistory h = with_room(3600, 3000);
  // The kind is read first; a horizontal pipe then needs its wall before the item is read, hence
  // two wordings for a missing wall. The window, 1200 wide by default, would end at 3000 + 1200 =
  // 4200. Refused steps use up no index, so the doors get 0 and 1.
  const std::vector<Step> steps = {
      {"room.item_add", R"({"wall": "back"})", "error: the “kind” parameter is missing"},
      {"room.item_add", R"({"kind": "boiler"})",
       "error: kind: unknown variant `boiler`, expected one of `window`, `door`, `opening`, `pipe`, `radiator`, "
       "`column`, `box`"},
      {"room.item_add", R"({"kind": "pipe", "horizontal": true})", "error: the “wall” parameter is missing"},
      {"room.item_add", R"({"kind": "pipe", "horizontal": true, "wall": "up"})",
       "error: wall: unknown variant `up`, expected one of `back`, `left`, `right`, `front`"},
      {"room.item_add", R"({"kind": "window", "at": 500})", "error: room item: missing field `wall`"},
      {"room.item_add", R"({"kind": "window", "wall": "back", "at": 3000})",
       "error: “Window 1”: 3000–4200 mm along the wall, the wall is 3600 mm"},
      {"room.item_add", R"({"kind": "door", "wall": "left", "at": 0})", R"({"index":0})"},
      {"room.item_add", R"({"kind": "door", "wall": "left", "at": 1000})", R"({"index":1})"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  EXPECT_EQ(h.project.room->items[1].name, "Door 2");
}

TEST(RoomItemSetAndRemove, ByIndex) {
  ProjectHistory h = with_room(3600, 3000);
  // With two items stored, index 2 is the first out of range. Removing the door at 0 moves the box
  // from 1 to 0, where the checks below find it with its new name and bottom.
  const std::vector<Step> steps = {
      {"room.item_add", R"({"kind": "door", "wall": "left", "at": 0})", R"({"index":0})"},
      {"room.item_add", R"({"kind": "box", "wall": "back", "at": 0})", R"({"index":1})"},
      {"room.item_set", R"({})", "error: the “index” parameter is missing"},
      {"room.item_set", R"({"index": -1})", "error: “index” must be a whole number ≥ 0"},
      {"room.item_set", R"({"index": 2})", "error: the room has no item 2"},
      {"room.item_set", R"({"index": 0, "height": 0})",
       "error: “Door 1”: width and height must be greater than zero, depth, gap and bottom not negative"},
      {"room.item_set", R"({"index": 0, "wall": "roof"})",
       "error: parameters: unknown variant `roof`, expected one of `back`, `left`, `right`, `front`"},
      {"room.item_set", R"({"index": 1, "name": "Boiler", "bottom": 1600})", "null"},
      {"room.item_remove", R"({"index": 2})", "error: the room has no item 2"},
      {"room.item_remove", R"({"index": 0})", "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  ASSERT_EQ(h.project.room->items.size(), 1u);
  EXPECT_EQ(h.project.room->items[0].name, "Boiler");
  EXPECT_EQ(h.project.room->items[0].bottom, 1600);
}

}  // namespace
}  // namespace velk
