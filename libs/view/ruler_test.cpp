/*
 * Checks the ruler's labels, point pairing and painting, then click-again picking, the reading of
 * drawer front heights and the search for a guide under the pointer. The cases work on plain
 * values and paint lists, with no window. Several sit right at a threshold, so a changed limit or
 * comparison shows up here.
 */
#include "view/ruler.h"

#include <gtest/gtest.h>

#include "view/front_tools.h"
#include "view/pick_cycle.h"
#include "core/i18n/language.h"

namespace velk {
namespace {

// The third case has a Z part of 0.04, under the 0.05 limit, so it is not named; the last has
// √(100² + 12.5²) ≈ 100.78, shown as 100.8.
TEST(RulerLabel, DistanceAndItsAxesOffAnAxis) {
  struct Case { ModelPoint a, b; const char* want; };
  for (const Case& c : {Case{{0, 0, 0}, {1000, 0, 0}, "1000 mm"},
                        Case{{0, 0, 0}, {600, 800, 0}, "1000 mm  (ΔX 600, ΔY 800)"},
                        Case{{0, 0, 0}, {600, 800, 0.04}, "1000 mm  (ΔX 600, ΔY 800)"},
                        Case{{0, 0, 0}, {12.34, 0, 0}, "12.3 mm"},
                        Case{{0, 0, 0}, {1249.96, 0, 0}, "1250 mm"},
                        Case{{100, 0, 0}, {0, 0, 12.5}, "100.8 mm  (ΔX 100, ΔZ 12.5)"}})
    EXPECT_EQ(ruler_label(c.a, c.b), c.want);
}

TEST(AddRulerPoint, TwoPointsOfOneViewMakeAMeasurement) {
  RulerState ruler;
  EXPECT_FALSE(add_ruler_point(ruler, {0, 0, 0}, RulerView::Front));
  // A point of the other view replaces the pending one.
  EXPECT_FALSE(add_ruler_point(ruler, {5, 5, 5}, RulerView::ThreeD));
  EXPECT_EQ(ruler.pending, (RulerPending{{5, 5, 5}, RulerView::ThreeD}));
  // Going back to the front view drops the 3D point in its turn, so the measurement below starts
  // at 0, 0, 0.
  EXPECT_FALSE(add_ruler_point(ruler, {0, 0, 0}, RulerView::Front));
  const auto m = add_ruler_point(ruler, {600, 800, 0}, RulerView::Front);
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, (RulerMeasurement{{0, 0, 0}, {600, 800, 0}, RulerView::Front}));
  EXPECT_FALSE(ruler.pending);
  EXPECT_EQ(ruler.measurements.size(), 1u);
}

TEST(PaintViewRulers, OnlyThisViewsMeasurementsAndTheLiveOne) {
  RulerState ruler{{{{0, 0, 0}, {100, 0, 0}, RulerView::Front}, {{0, 0, 0}, {0, 50, 0}, RulerView::ThreeD}},
                   RulerPending{{0, 0, 0}, RulerView::Front}};
  PaintList list;
  // The hover point lies 40 mm from the pending one, which gives the live label after the stored
  // one; the 3D measurement would have read "50 mm".
  paint_view_rulers(list, ruler, RulerView::Front, FrontProjection{0, 0, 0, 0, 1}, ModelPoint{0, 40, 0});
  std::vector<std::string> labels;
  for (const PaintItem& item : list)
    if (auto* t = std::get_if<PaintText>(&item)) labels.push_back(t->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"100 mm", "40 mm"}));
}

TEST(CyclePick, ClicksAgainReachThePartsBehind) {
  const std::vector<std::size_t> stack{3, 2, 1};  // door, shelf, back: topmost first
  PickCycle cycle;
  std::vector<std::optional<std::size_t>> got;
  // Each click is timed from the one before, so the fourth still counts at 1.5 s; its index 3
  // wraps to the topmost of three.
  for (double t : {0.0, 0.5, 1.0, 1.5}) got.push_back(cycle_pick(cycle, {100, 100}, t, stack, true));
  EXPECT_EQ(got, (std::vector<std::optional<std::size_t>>{3, 2, 1, 3}));
  EXPECT_EQ(cycle_pick(cycle, {104, 100}, 1.6, stack, true), 3u);  // 4 points away starts again
  EXPECT_EQ(cycle_pick(cycle, {104, 100}, 1.7, stack, true), 2u);
  EXPECT_EQ(cycle_pick(cycle, {104, 100}, 3.7, stack, true), 3u);  // 2 s later starts again
  EXPECT_EQ(cycle_pick(cycle, {104, 100}, 3.8, stack, false), 3u);  // a modifier: always the topmost
  EXPECT_FALSE(cycle_pick(cycle, {104, 100}, 3.9, {}, true));
}

TEST(DrawerFrontHeightsText, NumbersAndTheAutoWord) {
  struct Case { const char* text; std::vector<double> want; };
  // "auto" reads as 0, a comma serves as a decimal point, and a word that is not a finite number,
  // such as "140;" or "inf", is dropped whole.
  for (const Case& c : {Case{"140 280 auto", {140, 280, 0}}, Case{"140; 280", {280}}, Case{"Auto 200", {0, 200}},
                        Case{"  120,5\t\u00a0AUTO ", {120.5, 0}}, Case{"inf nan 1e3", {1000}}, Case{"", {}}})
    EXPECT_EQ(drawer_front_heights_text(c.text), c.want) << c.text;
  // In Russian its word for "auto" counts as well, in any case.
  set_language("ru");
  EXPECT_EQ(drawer_front_heights_text("Авто auto 150"), (std::vector<double>{0, 0, 150}));
  // Puts English back for the tests that run after this one.
  set_language("en");
}

TEST(GuideUnderPointer, TheFirstGuideWithinFourPointsOnItsAxis) {
  const FrontProjection p{0, 1000, 0, 0, 1};
  const std::vector<ViewGuide> guides{{2, 100}, {0, 100}, {0, 103}, {1, 500}};
  // The guide at 103 is nearer, 1 point against 2, but the order of the list decides.
  EXPECT_EQ(guide_under_pointer(guides, p, {102, 50}), 1u);  // both x guides are near: the earlier
  // Here 100 is 6.5 points away and 103 only 3.5.
  EXPECT_EQ(guide_under_pointer(guides, p, {106.5, 50}), 2u);
  // The projection's 1000 turns the height 500 into screen y 500, 3 points from the pointer.
  EXPECT_EQ(guide_under_pointer(guides, p, {300, 497}), 3u);
  EXPECT_FALSE(guide_under_pointer(guides, p, {300, 504}));  // 4 points is too far
}

}  // namespace
}  // namespace velk
