/*
 * Runs the four placing commands through JSON steps on a project history and compares the replies,
 * then the positions or boxes left behind. Steps in one list share a history, so each starts from
 * where the earlier ones put the objects, and reordering them changes the expected numbers. Push
 * distance is also tested directly, against a plain loop over every pair of boxes.
 */
#include "core/design/placement.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/design/testing/fronts.h"

namespace velk {
namespace {

using test::Step;

// Two 600 × 720 × 560 cabinets standing 300 mm apart along x; a free panel far behind them.
Project two_cabinets() {
  // Cabinet 1 spans x 0 to 600 and cabinet 2 starts at x 900, which is where the 300 in the push
  // test comes from.
  Project p = test::sample_project();
  p.cabinets.push_back(test::sample_cabinet(1));
  Cabinet right = test::sample_cabinet(2);
  right.position = {900, 0, 0};
  p.cabinets.push_back(right);
  return p;
}

// The four commands by their names, as the command table has them.
Result<json::Value> place_commands(Project& p, std::string_view name, const json::Value& params) {
  // Any name other than the first three goes to push, so a misspelt command in a step runs as a
  // push.
  if (name == "object.to_wall") return place_to_wall(p, name, params);
  if (name == "object.height") return place_at_height(p, name, params);
  if (name == "object.align") return align_objects(p, name, params);
  return push_objects(p, name, params);
}

// The tests compare the result with an empty list, so whatever it holds shows up in the failure
// message.
std::vector<std::string> run_placement_steps(ProjectHistory& h, const std::vector<Step>& steps) {
  return test::run_steps_with(h, place_commands, steps);
}

// Parts are expanded anew on each call, so the box follows the project as it is now. Both value()
// calls expect success: the id must have a box.
Box box_of(const Project& p, Id id) {
  const std::vector<BuiltPart> parts = expand_parts(p).value();
  const Id ids[] = {id};
  return objects_box(p, parts, ids).value();
}

TEST(ObjectPush, StopsAtTheNextObjectTheFloorOrTheRoom) {
  ProjectHistory h{two_cabinets()};
  // The first push brings cabinet 1 to x 300, its right side at 900 against cabinet 2; the second
  // therefore moves it by 0. Pushed left together, the two do not stop each other, and without a
  // room there is no wall, so the command is refused.
  const std::vector<Step> steps = {
      {"object.push", R"({"ids": [1], "dir": "right"})", R"({"d":[300.0,0.0,0.0]})"},
      {"object.push", R"({"ids": [1], "dir": "right"})", R"({"d":[0.0,0.0,0.0]})"},
      {"object.push", R"({"ids": [1, 2], "dir": "left"})",
       "error: nothing stops them that way: no object, wall or floor"},
      {"object.push", R"({"ids": [1]})", "error: dir: left, right, back, front, down or up"},
      {"object.push", R"({"ids": [1], "dir": "above"})", "error: “above”: left, right, back, front, down or up"},
      {"object.push", R"({"ids": [], "dir": "left"})", "error: ids: the list of object numbers is empty"},
      {"object.push", R"({"dir": "left"})", "error: object.push: missing field `ids`"},
      {"object.push", R"({"ids": [99], "dir": "left"})", "error: these objects have no parts to place by"},
  };
  EXPECT_EQ(run_placement_steps(h, steps), std::vector<std::string>{});
  // Still where the first push left it: neither the zero push nor the refused steps moved it.
  EXPECT_EQ(h.project.cabinets[0].position, (Point{300, 0, 0}));

  // a raised cabinet without a room comes down to y = 0; in a room the wall stops it
  Project p = two_cabinets();
  p.cabinets[1].position = {900, 100, 0};
  // Made before p gets its room, so this history has only the floor to stop a push.
  ProjectHistory raised{p};
  p.room = Room{.width = 3000, .depth = 2000};
  ProjectHistory room{p};
  EXPECT_EQ(run_placement_steps(raised, {{"object.push", R"({"ids": [2], "dir": "down"})", R"({"d":[0.0,-100.0,0.0]})"}}),
            std::vector<std::string>{});
  // The right side goes from 900 + 600 = 1500 to the wall at 3000, a move of 1500. In the second
  // step cabinet 1 already touches the left wall, which holds the whole group at 0 although
  // cabinet 2 has room to go.
  EXPECT_EQ(run_placement_steps(room, {{"object.push", R"({"ids": [2], "dir": "right"})", R"({"d":[1500.0,0.0,0.0]})"},
                       {"object.push", R"({"ids": [1, 2], "dir": "left"})", R"({"d":[0.0,0.0,0.0]})"}}),
            std::vector<std::string>{});
}

TEST(ObjectPush, AnObstacleAlreadyOverlappingAlongThePushIsPassedThrough) {
  Project p = test::sample_project();
  Cabinet stop = test::sample_cabinet(1);
  stop.position = {900, 0, 0};
  p.cabinets.push_back(stop);
  // two upright panels facing sideways, their thickness along x: 0 to 16 and 11 to 27
  for (auto [id, x] : {std::pair{Id{2}, 16.0}, {Id{3}, 27.0}}) {
    FreePanel panel = test::sample_panel(id);
    // The panel's z axis points toward -x, so its thickness runs from the origin down: origin 16
    // gives x 0 to 16, origin 27 gives 11 to 27.
    panel.frame = Frame{.origin = {x, 0, 0}, .x = {0, 0, 1}, .y = {0, 1, 0}, .z = {-1, 0, 0}};
    p.objects.push_back(Object{panel});
  }
  ASSERT_EQ(box_of(p, 3).lo[0], 11);
  ProjectHistory h{p};
  // Panel 3 starts at 11, before panel 2's leading side at 16, so it does not stop the push. The
  // cabinet at 900 does: 900 - 16 = 884.
  EXPECT_EQ(run_placement_steps(h, {{"object.push", R"({"ids": [2], "dir": "right"})", R"({"d":[884.0,0.0,0.0]})"}}),
            std::vector<std::string>{});
}

TEST(PushDistance, SortedSweepGivesTheResultOfEveryPair) {
  // a row of 40 boxes along z, each also shifted along y, pushed against a field of 400 obstacles
  std::vector<Box> moving, obstacles;
  for (int i = 0; i < 40; ++i) moving.push_back(Box{{0, i * 7.0, i * 30.0}, {100, i * 7.0 + 50, i * 30.0 + 25}});
  for (int i = 0; i < 400; ++i) {
    // Obstacles start at x 150 or more, beyond the moving boxes, which end at 100. The remainders
    // scatter them in y and z, so that many pairs miss each other across the push.
    const double x = 150 + (i * 37) % 500, y = (i * 53) % 400, z = (i * 71) % 1300;
    obstacles.push_back(Box{{x, y, z}, {x + 20 + i % 7, y + 30, z + 18}});
  }
  for (int sign : {-1, 1}) {
    // Toward -1 every obstacle lies behind the moving boxes, so this stays infinite and the sweep
    // must return infinity as well.
    double want = std::numeric_limits<double>::infinity();
    for (const Box& m : moving)
      for (const Box& o : obstacles) {
        const bool across = std::min(m.hi[1], o.hi[1]) - std::max(m.lo[1], o.lo[1]) > 0.01 &&
                            std::min(m.hi[2], o.hi[2]) - std::max(m.lo[2], o.lo[2]) > 0.01;
        const double g = sign > 0 ? o.lo[0] - m.hi[0] : m.lo[0] - o.hi[0];
        // An overlap of less than 0.01 counts as touching and gives 0; a deeper one is passed
        // through.
        if (across && g > -0.01) want = std::min(want, std::max(g, 0.0));
      }
    std::size_t compared = 0;
    EXPECT_EQ(push_distance(moving, obstacles, 0, sign, &compared), want) << sign;
    // Of the 40 × 400 = 16000 pairs, fewer than 8000 may be compared. This fails if the sweep
    // falls back to trying every pair, even when its distance is right.
    EXPECT_LT(compared, moving.size() * obstacles.size() / 2) << sign;
  }
}

TEST(ObjectToWall, TurnsAndPutsTheGroupAgainstTheWall) {
  Project p = two_cabinets();
  ProjectHistory bare{p};
  EXPECT_EQ(run_placement_steps(bare, {{"object.to_wall", R"({"ids": [1]})", "error: no room: room.set first"}}),
            std::vector<std::string>{});
  // The shifted origin shows that walls are measured from the room's corner and not from zero.
  p.room = Room{.origin = {-100, 0, -50}, .width = 3000, .depth = 2000};
  ProjectHistory h{p};
  // With "at" 2000 the left side goes to -100 + 2000 = 1900, a move of 1000 from 900; the back
  // goes from z 0 to the wall at -50.
  EXPECT_EQ(run_placement_steps(h, {{"object.to_wall", R"({"ids": [1]})", "error: wall: back, left, right or front"},
                    {"object.to_wall", R"({"ids": [2], "wall": "back", "at": 2000})", R"({"d":[1000.0,0.0,-50.0]})"}}),
            std::vector<std::string>{});
  ASSERT_TRUE(test::run_with(h, place_commands, "object.to_wall", R"({"ids": [1], "wall": "left", "gap": 10})")
                  .starts_with("{\"d\""));
  EXPECT_EQ(h.project.cabinets[0].rotation, 90);
  const Box b = box_of(h.project, 1);
  // The wall at -100 plus the gap of 10.
  EXPECT_NEAR(b.lo[0], -90, 1e-9);
  EXPECT_NEAR(b.lo[1], 0, 1e-9);
  // turn false keeps the rotation; the front wall measures from the room's far side
  ASSERT_TRUE(test::run_with(h, place_commands, "object.to_wall", R"({"ids": [2], "wall": "front", "turn": false})")
                  .starts_with("{\"d\""));
  EXPECT_EQ(h.project.cabinets[1].rotation, 0);
  // The front wall stands at -50 + 2000 = 1950.
  EXPECT_NEAR(box_of(h.project, 2).hi[2], 1950, 1e-9);
}

TEST(ObjectHeightAndAlign, MoveByTheBoxes) {
  Project p = two_cabinets();
  p.cabinets[0].legs = true;
  p.cabinets[0].plinth = 100;
  ProjectHistory h{p};
  // Cabinet 1's box reaches down to its position because of the legs, so bottom 100 lifts it by
  // 100. Cabinet 2's top goes from 720 to 2000, a move of 1280. The last step sets it on cabinet
  // 1, whose top is then at 100 + 720 = 820.
  const std::vector<Step> steps = {
      {"object.height", R"({"ids": [1]})", "error: object.height: bottom or top, mm above the floor"},
      {"object.height", R"({"ids": [1], "bottom": 1, "top": 2})", "error: object.height: bottom or top, mm above the floor"},
      // the feet end 100 mm above the floor
      {"object.height", R"({"ids": [1], "bottom": 100})", R"({"d":[0.0,100.0,0.0]})"},
      {"object.height", R"({"ids": [2], "top": 2000})", R"({"d":[0.0,1280.0,0.0]})"},
      {"object.align", R"({"ids": [2], "side": "top"})", "error: to: the object to line up with"},
      {"object.align", R"({"ids": [2], "to": 1})", "error: side: left, right, back, front, bottom or top"},
      {"object.align", R"({"ids": [2], "to": 1, "side": "above"})",
       "error: “above”: left, right, back, front, down or up"},
      {"object.align", R"({"ids": [1], "to": 1, "side": "top"})", "null"},
      {"object.align", R"({"ids": [2], "to": 1, "side": "up"})", "null"},
  };
  EXPECT_EQ(run_placement_steps(h, steps), std::vector<std::string>{});
  EXPECT_EQ(h.project.cabinets[0].position, (Point{0, 100, 0}));
  EXPECT_EQ(h.project.cabinets[1].position, (Point{900, 820, 0}));  // on top of cabinet 1, legs included
  // With flush the left sides line up at x 0; without it, the next call puts cabinet 2 beside
  // cabinet 1, starting at its right side, x 600.
  ASSERT_EQ(test::run_with(h, place_commands, "object.align", R"({"ids": [2], "to": 1, "side": "left", "flush": true})"),
            "null");
  EXPECT_EQ(h.project.cabinets[1].position[0], 0);
  ASSERT_EQ(test::run_with(h, place_commands, "object.align", R"({"ids": [2], "to": 1, "side": "right"})"), "null");
  EXPECT_EQ(h.project.cabinets[1].position[0], 600);
}

}  // namespace
}  // namespace velk
