// Fasteners and hardware on cabinets made by the real unit builders.
#include <set>

#include <gtest/gtest.h>

#include "core/parts/joints/fastener_holes.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/units/cabinet.h"
#include "core/geometry/frames.h"
#include "core/i18n/translate.h"

namespace velk {
namespace {

Project cabinet_project(double depth) {
  Project p;
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}};
  // One door on a 720 high cabinet stays under the 900 limit of hinge_count, so the hinge test can
  // expect exactly two hinges.
  p.cabinets = {Cabinet{.id = 7, .name = "Base", .fastener = "Confirmat 7x50", .width = 600, .height = 720,
                        .depth = depth, .material = "Chipboard 16", .doors = 1}};
  return p;
}

std::vector<BuiltPart> built(const Project& p) {
  std::vector<BuiltPart> parts;
  const Status s = expand_cabinet(p, p.cabinets[0], parts);
  EXPECT_TRUE(s) << s.error();
  return parts;
}

TEST(BuiltCabinet, ConfirmatsSitAtTheirSpacingAlongTheJoint) {
  struct Case {
    double depth;
    std::set<double> at;
  };
  // The expected positions mirror about the middle of the depth: 56 + 504 = 560 and 72 + 1128 =
  // 1200. In the deeper cabinet the four screws are an even 352 apart.
  for (const Case& c : {Case{560, {56, 504}}, Case{1200, {72, 424, 776, 1128}}}) {
    const Project p = cabinet_project(c.depth);
    std::vector<BuiltPart> parts = built(p);
    ASSERT_TRUE(add_part_holes(p, parts));
    const BuiltPart& side = parts[0];
    ASSERT_EQ(side.name, translate("Left side"));
    // The screws' 8 mm holes through the side, by their distance from the back edge.
    std::set<double> along;
    // World Z is compared, not the part's own axes, and the set keeps one entry for holes that
    // share a Z.
    for (const Hole& h : side.holes)
      if (h.diameter == 8) along.insert(frame_to_world(*side.frame, h.pos)[2]);
    EXPECT_EQ(along, c.at) << c.depth;
  }
}

TEST(BuiltCabinet, HingesDrillTheDoorAndTheSide) {
  const Project p = cabinet_project(560);
  std::vector<BuiltPart> parts = built(p);
  ASSERT_TRUE(add_part_holes(p, parts));
  std::size_t cups = 0, plate_screws = 0;
  for (const BuiltPart& part : parts)
    for (const Hole& h : part.holes) {
      // Adding the comparison counts a 35 mm hole only when it lies in a door; the same diameter
      // in another part adds nothing.
      if (h.diameter == 35) cups += part.kind == Kind::Door;
      if (h.diameter == 2) plate_screws += part.name == translate("Left side");
    }
  EXPECT_EQ(cups, 2u);
  // Two hinges with two plate screws each give four.
  EXPECT_EQ(plate_screws, 4u);
  // add_part_holes has already run this step and dropped its result, so it is called again here to
  // look at what it returns.
  EXPECT_TRUE(drill_hardware_holes(p, parts).empty());
}

}  // namespace
}  // namespace velk
