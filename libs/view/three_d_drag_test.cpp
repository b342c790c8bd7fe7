/*
 * Checks the drag calculations on views made by new_view_state, whose angles are in degrees, and
 * on parts that are little more than a box. Most tests run a table of cases through one function
 * and print the inputs of a case that fails. Expected values are exact because offsets and
 * unsnapped faces end on whole millimetres.
 */
#include "view/three_d_drag.h"

#include <gtest/gtest.h>

#include "view/view_options.h"

namespace velk {
namespace {

BuiltPart boxed(Point lo, Point size, Id panel = 0) {
  // Only the box and panel number are set; a test that depends on the thickness direction adds a
  // frame itself.
  BuiltPart p;
  p.box_origin = lo;
  p.box_size = size;
  p.panel = panel;
  return p;
}

TEST(ChooseDragAxis, TheFrontPresetMovesAlongXOrYInWholeMillimetresNeverZ) {
  ViewState view = new_view_state("Front", 0, 0);
  // One point is 2 mm, so 40 points downwards become −80 on Y. Z points at the viewer and has no
  // length on the screen, so it is never chosen.
  view.camera.scale = 2;
  struct Case {
    std::array<float, 2> travel;
    std::array<double, 3> want;
  };
  for (const Case& c : {Case{{50.3f, 10}, {101, 0, 0}}, Case{{-10, 40}, {0, -80, 0}}, Case{{0.2f, 0}, {0, 0, 0}},
                        Case{{30, -30}, {0, 60, 0}}}) {  // a tie goes to the later axis
    view.object_drag = {true, c.travel};
    EXPECT_EQ(choose_drag_axis(view), c.want) << c.travel[0] << "," << c.travel[1];
  }
  view.object_drag.active = false;
  EXPECT_EQ(choose_drag_axis(view), (std::array<double, 3>{0, 0, 0}));
}

TEST(ChooseDragAxis, TheLeftViewMovesAlongZ) {
  ViewState view = new_view_state("Left", 90, 0);
  view.camera.scale = 1;
  view.object_drag = {true, {40, 3}};
  // X is now seen end-on, and Z beats Y by 40 to 3. Only the size of the Z offset is checked, not
  // its sign.
  const std::array<double, 3> d = choose_drag_axis(view);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 0);
  EXPECT_EQ(std::abs(d[2]), 40);
}

TEST(DragFace, FacesSnapRoundAndKeepAMillimetreFromTheOtherSide) {
  const std::vector<BuiltPart> parts{boxed({1000, 0, 0}, {500, 300, 16}, 2), boxed({1700, 0, 0}, {300, 300, 16})};
  const std::vector<ViewGuide> guides{{1, 400}};
  struct Case {
    FaceSide a, b;
    Box3 want;
  };
  const double tol = 30;
  // The panel spans 1000 to 1500 in X. The last case moves its left face to 990, within 30 of
  // where it was, and expects it to stay there: the panel's own faces are no snap targets.
  for (const Case& c : {
           Case{{0, 1, 180}, {1, 0, 0}, {{{1000, 0, 0}, {1700, 300, 16}}}},        // 1680 snaps onto 1700
           Case{{0, 1, 120.4}, {1, 0, 0}, {{{1000, 0, 0}, {1620, 300, 16}}}},      // rounded
           Case{{0, 1, -900}, {1, 0, 0}, {{{1000, 0, 0}, {1001, 300, 16}}}},       // past the minimum
           Case{{0, -1, 900}, {1, 0, 0}, {{{1499, 0, 0}, {1500, 300, 16}}}},       // past the maximum
           Case{{0, 0, 0}, {1, 1, 85}, {{{1000, 0, 0}, {1500, 400, 16}}}},         // onto the guide of Y
           Case{{0, -1, -10}, {1, 1, 40.6}, {{{990, 0, 0}, {1500, 341, 16}}}},
       }) {
    EXPECT_EQ(drag_face(parts, 0, guides, c.a, c.b, tol), c.want) << c.a.delta << " " << c.b.delta;
  }
}

TEST(AlignedScreenAxes, OnlyViewsSquareToTheWorldHaveThem) {
  struct Case {
    float yaw, pitch;
    std::optional<std::array<int, 2>> want;
  };
  // The two views without axes fail at different steps: yaw −20 already leaves the horizontal axis
  // unsettled, while pitch 30 passes that and then tilts up away from every axis.
  for (const Case& c : {Case{0, 0, std::array{0, 1}}, Case{90, 0, std::array{2, 1}}, Case{0, 89.9f, std::array{0, 2}},
                        Case{-20, 20, std::nullopt}, Case{0, 30, std::nullopt}}) {
    EXPECT_EQ(aligned_screen_axes(new_view_state("v", c.yaw, c.pitch).camera), c.want) << c.yaw << " " << c.pitch;
  }
}

TEST(FaceHandles, SidesAlongThePanelsThicknessAreLeftOut) {
  BuiltPart part = boxed({0, 0, 0}, {500, 300, 16}, 2);
  part.frame = Frame{};  // thickness along Z
  const Box3 box{{{0, 0, 0}, {500, 300, 16}}};
  const Camera front = new_view_state("Front", 0, 0).camera;
  // Thickness points at the viewer, so all 3 × 3 positions but the centre remain. From the top it
  // runs up the screen, which leaves just the middles of the left and right sides.
  EXPECT_EQ(face_handles(part, box, {0, 1}, {0, 0, 0}, front, {0, 0}).size(), 8u);
  Camera top = new_view_state("Top", 0, 89.9f).camera;
  const std::vector<FaceHandle> handles = face_handles(part, box, {0, 2}, {0, 0, 0}, top, {0, 0});
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0].sides, (std::array<std::int8_t, 2>{-1, 0}));
  EXPECT_EQ(handles[1].sides, (std::array<std::int8_t, 2>{1, 0}));
  EXPECT_FLOAT_EQ(handles[1].at.x, 250);  // (500 − target 0) / scale 2
}

}  // namespace
}  // namespace velk
