/*
 * Runs front_motions on small hand-made units and compares whole motions, pivots and signs
 * included. Doors are tried against hinge positions and, without hinges, against neighbouring
 * doors; drawers are tried with and without box parts behind them. The last test covers doors
 * facing X and parts that must get no motion.
 */
#include "core/check/front_motion.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/check/testing/parts.h"

namespace velk {

// GoogleTest finds this through argument-dependent lookup: FrontMotion is a std::variant, but its
// alternatives belong to velk, so the function has to stay in velk itself and not in the unnamed
// namespace.
void PrintTo(const FrontMotion& m, std::ostream* os) {
  if (const auto* t = std::get_if<Turn>(&m)) *os << "Turn{" << t->pivot_x << ", " << t->pivot_z << ", " << t->sign << "}";
  if (const auto* s = std::get_if<Slide>(&m)) *os << "Slide{" << s->offset[0] << ", " << s->offset[1] << ", " << s->offset[2] << "}";
  if (const auto* f = std::get_if<Flap>(&m)) *os << "Flap{" << f->pivot_y << ", " << f->pivot_z << "}";
}

namespace {

using test::board;
using test::side_front;
using Motions = std::vector<std::optional<FrontMotion>>;

// A door facing Z, 600 wide and 700 high, its back face at z 500.
BuiltPart door(double x = 0, Id object = 1) { return board("Door", {x, 0, 500}, {600, 700, 16}, Kind::Door, object); }

TEST(FrontMotions, DoorsFacingZFollowTheirHinges) {
  struct Case {
    const char* what;
    std::vector<Point> hinges;
    FrontMotion want;
  };
  const Case cases[] = {
      {"hinges on the left", {{22, 100, 490}, {22, 600, 490}}, Turn{0, 516, -1}},
      {"hinges on the right", {{578, 100, 490}, {578, 600, 490}}, Turn{600, 516, 1}},
      {"the upper one 25 below the top makes a flap", {{22, 100, 490}, {22, 675, 490}}, Flap{700, 516}},
      {"one lift hinge in the middle", {{300, 675, 485}}, Flap{700, 516}},
      {"no hinges", {}, Turn{0, 516, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(front_motions(std::vector<BuiltPart>{door()}, c.hinges)[0], c.want) << c.what;
}

TEST(FrontMotions, NeighbourDoorsWithoutHinges) {
  // Left, right and, in a second unit, a middle door between two others.
  const std::vector<BuiltPart> pair{door(0), door(603)};
  // The gap from 600 to 603 is under the limit of 10, so the doors are neighbours; the second
  // turns about its right edge, 603 + 600 = 1203.
  EXPECT_EQ(front_motions(pair, {}), (Motions{Turn{0, 516, -1}, Turn{1203, 516, 1}}));
  const std::vector<BuiltPart> three{door(0), door(603), door(1206)};
  // The middle door has neighbours on both sides, so it falls back to its left edge.
  EXPECT_EQ(front_motions(three, {})[1], (FrontMotion{Turn{603, 516, -1}}));
  // A neighbour of another unit does not count.
  const std::vector<BuiltPart> units{door(0, 1), door(603, 2)};
  EXPECT_EQ(front_motions(units, {})[1], (FrontMotion{Turn{603, 516, -1}}));
}

TEST(FrontMotions, DrawersSlideWithTheirBoxes) {
  const BuiltPart front = board("Drawer front", {0, 100, 500}, {600, 200, 16}, Kind::Drawer);
  const BuiltPart box_side = board("Drawer side", {20, 120, 50}, {16, 150, 450}, Kind::Body);
  const BuiltPart box_back = board("Drawer back", {20, 120, 50}, {560, 150, 16}, Kind::Back);
  // Same place and size as the drawer side; only the unit differs, and that alone must keep it
  // still.
  const BuiltPart other_unit = board("Side", {20, 120, 50}, {16, 150, 450}, Kind::Body, 2);
  // The box reaches from z 50 to the front's back face at 500, and 0.8 × 450 = 360.
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{front, box_side, box_back, other_unit}, {}),
            (Motions{Slide{{0, 0, 360}}, Slide{{0, 0, 360}}, Slide{{0, 0, 360}}, std::nullopt}));
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{front}, {}), (Motions{Slide{{0, 0, 240}}}));

  // Facing X, a unit turned a quarter: the box on the low-X side, then on the high side.
  const BuiltPart side_drawer = side_front("Drawer front", {500, 100, 0}, {16, 200, 600}, Kind::Drawer);
  const BuiltPart low_box = board("Drawer side", {0, 120, 20}, {500, 150, 16});
  const BuiltPart high_box = board("Drawer side", {516, 120, 20}, {500, 150, 16});
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_drawer, low_box}, {}),
            (Motions{Slide{{400, 0, 0}}, Slide{{400, 0, 0}}}));
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_drawer, high_box}, {}),
            (Motions{Slide{{-400, 0, 0}}, Slide{{-400, 0, 0}}}));
  // With no box parts nothing shows which way along X the drawer opens, so no motion is given.
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_drawer}, {}), (Motions{std::nullopt}));
}

TEST(FrontMotions, DoorsFacingXAndFrontsThatDoNotMove) {
  const BuiltPart side_door = side_front("Door", {500, 0, 0}, {16, 700, 600}, Kind::Door);
  // Hinges near the back edge (low Z) on the low-X side of the door.
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_door}, std::vector<Point>{{490, 100, 22}, {490, 600, 22}})[0],
            (FrontMotion{Turn{516, 0, 1}}));
  // Moving the hinges to the high Z edge moves the pivot to z 600 and turns the sign round.
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_door}, std::vector<Point>{{490, 100, 578}, {490, 600, 578}})[0],
            (FrontMotion{Turn{516, 600, -1}}));
  // One hinge at each edge is a tie, 1 against 1.
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_door}, std::vector<Point>{{490, 100, 22}, {490, 600, 578}})[0],
            std::nullopt);
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{side_door}, {})[0], std::nullopt);

  BuiltPart fixed = door();
  fixed.filler = true;
  BuiltPart slanted = door();
  slanted.box_size = {600, 700, 300};  // a door lying at an angle: its box is not its thickness
  const BuiltPart body = board("Side", {0, 0, 0}, {600, 700, 16});
  // Each part fails a different condition: the filler flag, a box depth of 300 that is not the
  // thickness, and a kind that is no front.
  EXPECT_EQ(front_motions(std::vector<BuiltPart>{fixed, slanted, body}, {}), (Motions{std::nullopt, std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace velk
