/*
 * Checks joints on small cabinets of boards whose coordinates make the expected origins and
 * lengths easy to work out by hand. The cases cover which panel takes the face role, the axes that
 * follow from it, and the limits of overlap, tilt, gap and thickness at which a joint disappears.
 * Where only one order of a pair should join, the reverse order is tested as well.
 */
#include "core/parts/joints/joint.h"

#include <gtest/gtest.h>

#include "core/parts/testing/boards.h"
#include "core/geometry/frames.h"

namespace velk {
namespace {

using testing_boards::board;

TEST(FindJoint, ShelfBetweenSidesJoinsEachSideAsTheFacePanel) {
  const std::vector<BuiltPart> parts{board("Side", 1, {0, 0, 0}, {16, 720, 560}),
                                     board("Side", 1, {584, 0, 0}, {16, 720, 560}),
                                     board("Shelf", 1, {16, 300, 0}, {568, 16, 500})};
  const std::vector<std::size_t> all{0, 1, 2};
  const std::vector<Joint> joints = find_joints(parts, all);
  ASSERT_EQ(joints.size(), 2u);
  // The side ends at x = 16 where the shelf starts, 308 is the shelf's 300 plus half its 16, and
  // 500 is the shelf's depth, shorter than the side's 560.
  const Joint left{.a = 0, .b = 2, .origin = {16, 308, 0}, .x = {1, 0, 0}, .y = {0, 1, 0}, .z = {0, 0, 1},
                   .length = 500, .side = 1};
  const Joint right{.a = 1, .b = 2, .origin = {584, 308, 0}, .x = {-1, 0, 0}, .y = {0, 1, 0}, .z = {0, 0, 1},
                    .length = 500, .side = 1};
  EXPECT_EQ(joints[0], left);
  EXPECT_EQ(joints[1], right);
}

TEST(FindJoint, TopOnTheSidesOrBetweenThem) {
  // Lying on the upper ends: the top is the face panel.
  const std::vector<BuiltPart> on{board("Side", 1, {0, 0, 0}, {16, 704, 560}), board("Top", 1, {0, 704, 0}, {600, 16, 560})};
  const auto top_face = find_joint(on, 1, 0);
  ASSERT_TRUE(top_face);
  EXPECT_EQ(top_face->x, (Point{0, -1, 0}));
  // Mid-thickness of the side, 0 to 16, is 8; the top's lower face is at 704.
  EXPECT_EQ(top_face->origin, (Point{8, 704, 0}));
  EXPECT_EQ(top_face->y, (Point{-1, 0, 0}));  // the side's own z points to -x
  EXPECT_EQ(top_face->side, 1);
  // With the side as face panel, contact would have to be along x, where the two boxes overlap
  // instead of touching.
  EXPECT_FALSE(find_joint(on, 0, 1));

  // Set between the sides: the side is the face panel, and the top lies above its centre.
  const std::vector<BuiltPart> between{board("Side", 1, {0, 0, 0}, {16, 720, 560}),
                                       board("Top", 1, {16, 704, 0}, {568, 16, 560})};
  const auto side_face = find_joint(between, 0, 1);
  ASSERT_TRUE(side_face);
  // The top's centre is at 712 and the side's at 360, so the top counts as lying above.
  EXPECT_EQ(side_face->side, -1);
  EXPECT_EQ(side_face->length, 560);
  EXPECT_FALSE(find_joint(between, 1, 0));
}

TEST(FindJoint, OverlapAlongTheJointMustExceedAMillionth) {
  struct Case {
    double overlap;
    bool joins;
  };
  for (const Case c : {Case{0.000001, false}, Case{0.00001, true}}) {
    const std::vector<BuiltPart> parts{board("Side", 1, {0, 0, 0}, {16, 720, 560}),
                                       board("Shelf", 1, {16, 300, 560 - c.overlap}, {568, 16, 500})};
    const auto joint = find_joint(parts, 0, 1);
    EXPECT_EQ(bool(joint), c.joins) << c.overlap;
    if (joint) {
      // Subtracting numbers near 560 leaves a rounding error of about 1e-13, hence the small
      // allowance.
      EXPECT_NEAR(joint->length, c.overlap, 1e-12);
    }
  }
}

TEST(FindJoint, ParallelApartAndTiltedPanelsMakeNoJoint) {
  struct Case {
    double tilt_degrees;
    bool joins;
  };
  // The cosine of 0.001 degrees is about 1 - 1.5e-10, above the 0.999999999 limit; that of 0.01
  // degrees is about 1 - 1.5e-8, below it.
  for (const Case c : {Case{0, true}, Case{0.001, true}, Case{0.01, false}}) {
    std::vector<BuiltPart> parts{board("Side", 1, {0, 0, 0}, {16, 720, 560}),
                                 board("Shelf", 1, {16, 300, 0}, {568, 16, 500})};
    // Only the frame turns; the world box stays as it was, so the result depends on the normal
    // test alone.
    parts[0].frame = rotate_frame(*parts[0].frame, 1, c.tilt_degrees, {0, 0, 0});
    EXPECT_EQ(bool(find_joint(parts, 0, 1)), c.joins) << c.tilt_degrees;
  }
  const std::vector<BuiltPart> apart{board("Side", 1, {0, 0, 0}, {16, 720, 560}),
                                     board("Shelf", 1, {17, 300, 0}, {568, 16, 500}),
                                     board("Side", 1, {100, 0, 0}, {16, 720, 560})};
  EXPECT_FALSE(find_joint(apart, 0, 1));  // a millimetre of air
  EXPECT_FALSE(find_joint(apart, 0, 2));  // parallel
  std::vector<BuiltPart> unplaced = apart;
  unplaced[1] = board("Shelf", 1, {16, 300, 0}, {568, 16, 500});
  // The boxes touch here, but a part without a frame has no normal to test.
  unplaced[1].frame.reset();
  EXPECT_FALSE(find_joint(unplaced, 0, 1));
}

TEST(FindJoint, EdgePanelMustLieWithinTheFacePanelAcrossItsThickness) {
  const std::vector<BuiltPart> parts{board("Side", 1, {0, 0, 0}, {16, 720, 560}),
                                     board("Shelf", 1, {16, 710, 0}, {568, 16, 500})};
  // The shelf reaches from 710 to 726, 6 past the side's end at 720.
  EXPECT_FALSE(find_joint(parts, 0, 1));
}

}  // namespace
}  // namespace velk
