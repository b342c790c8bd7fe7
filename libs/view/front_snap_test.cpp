#include "view/front_snap.h"

#include <gtest/gtest.h>

#include "view/ruler.h"

namespace velk {
namespace {

BuiltPart box_part(double x, double y, double w, double h, std::uint32_t panel = 0) {
  BuiltPart p;
  p.box_origin = {x, y, 0};
  p.box_size = {w, h, 16};
  p.panel = panel;
  p.object = panel;
  return p;
}

TEST(SnapCoordinate, TakesAFaceWithinTenPointsElseRoundsToAMillimetre) {
  // The moved part spans X 0..100; the other part's left face is at X 300.
  const std::vector<BuiltPart> parts{box_part(0, 0, 100, 100), box_part(300, 0, 100, 100)};
  const std::vector<std::size_t> moved{0};
  const double scale = 0.5;  // 20 mm of tolerance
  auto snap = [&](double d, std::span<const ViewGuide> guides = {}) {
    return snap_coordinate(parts, guides, 0, d, {0, 0}, {100, 100}, moved, scale);
  };
  EXPECT_DOUBLE_EQ(snap(180.1), 200);  // 19.9 mm off: the right side meets the face
  EXPECT_DOUBLE_EQ(snap(180), 180);    // 20 mm off: not taken
  EXPECT_DOUBLE_EQ(snap(12.5), 13);    // no candidate: halves away from zero
  EXPECT_DOUBLE_EQ(snap(-12.5), -13);
  // A guide at 205 is as far as the face at 200 from 202.5 is not: the nearer wins.
  const std::vector<ViewGuide> guides{{0, 204}, {1, 202}};
  EXPECT_DOUBLE_EQ(snap(203.5, guides), 204);
  // Equal distances: the part before the guide.
  const std::vector<ViewGuide> tie{{0, 205}};
  EXPECT_DOUBLE_EQ(snap(202.5, tie), 200);
  // Other axes' guides never attract.
  EXPECT_DOUBLE_EQ(snap_coordinate(parts, guides, 1, 101.6, {0, 0}, {100, 100}, moved, scale), 102);
}

TEST(SnapPanelBox, SidesSnapAndKeepOneMillimetre) {
  const std::vector<BuiltPart> parts{box_part(0, 0, 400, 16, 7), box_part(600, 0, 16, 720)};
  const PanelBox box{0, 0, 400, 16};
  // The right edge dragged 195 mm meets the other part's left face at 600 (5 mm < 10 points).
  EXPECT_EQ(snap_panel_box(parts, {}, 0, box, 1, 0, 195, 0, 1), (PanelBox{0, 0, 600, 16}));
  // Dragged past the left edge, it stops 1 mm right of it.
  EXPECT_EQ(snap_panel_box(parts, {}, 0, box, 1, 0, -900, 0, 1), (PanelBox{0, 0, 1, 16}));
  // A corner: right and top at once, each kept at least 1 mm from its opposite side.
  EXPECT_EQ(snap_panel_box(parts, {}, 0, box, 1, 1, -1000, -1000, 1), (PanelBox{0, 0, 1, 1}));
  // The lower sides, rounded without a target.
  EXPECT_EQ(snap_panel_box(parts, {}, 0, box, -1, -1, 50.4, -80.6, 1), (PanelBox{50, -81, 400, 16}));
}

TEST(SnapGuidePosition, TheDraggedGuideNeverAttractsItself) {
  const std::vector<FrontRect> rects{{0, 0, 600, 720, 0, Kind::Body}};
  const std::vector<ViewGuide> guides{{0, 300}, {0, 305}, {1, 301}};
  EXPECT_DOUBLE_EQ(snap_guide_position(rects, guides, 0, 301, std::nullopt, 1), 300);
  EXPECT_DOUBLE_EQ(snap_guide_position(rects, guides, 0, 301, 0, 1), 305);  // the other x guide
  EXPECT_DOUBLE_EQ(snap_guide_position(rects, guides, 0, 595.2, 0, 1), 600);  // a rectangle's end
  EXPECT_DOUBLE_EQ(snap_guide_position(rects, guides, 0, 450.4, 0, 1), 450);
}

TEST(SnapRulerPoint, NearestCornerOrCrossingWithinTenPoints) {
  const std::vector<FrontRect> rects{{0, 0, 600, 720, 0, Kind::Body}};
  const std::vector<ViewGuide> guides{{0, 300}, {1, 400}, {2, 10}};
  const FrontProjection p{0, 1000, 0, 0, 1};  // Y up from screen y 1000
  EXPECT_EQ(snap_ruler_point(rects, guides, p, {3, 996}), (ModelPoint{0, 0, 0}));
  EXPECT_EQ(snap_ruler_point(rects, guides, p, {302, 998}), (ModelPoint{300, 0, 0}));   // an x guide on the bottom edge
  EXPECT_EQ(snap_ruler_point(rects, guides, p, {598, 602}), (ModelPoint{600, 400, 0}));  // a y guide on the right edge
  EXPECT_EQ(snap_ruler_point(rects, guides, p, {301, 601}), (ModelPoint{300, 400, 0}));  // two guides crossing
  EXPECT_FALSE(snap_ruler_point(rects, guides, p, {150, 850}));
}

TEST(NearestPartFaceSnap, UsesTheGivenToleranceAndZGuides) {
  const std::vector<BuiltPart> parts{box_part(0, 0, 100, 100), box_part(300, 0, 100, 100)};
  const std::vector<ViewGuide> guides{{2, 40}};
  EXPECT_EQ(nearest_part_face_snap(parts, guides, 0, 296, 0, 5), 4);
  EXPECT_FALSE(nearest_part_face_snap(parts, guides, 0, 296, 0, 3));
  EXPECT_EQ(nearest_part_face_snap(parts, guides, 2, 38, 0, 5), 2);  // z guides count in 3D
}

}  // namespace
}  // namespace velk
