// A stack's headers and bodies, and a drag of the handle between two entries.
#include "dock/stack_geometry.h"

#include <vector>

#include <gtest/gtest.h>

#include "dock/testing/dock_text.h"

namespace velk {
namespace {

using T = std::uint8_t;
using B = test::DockBuild<T>;

// Two open entries and a collapsed last one: the collapsed entry takes a header but neither a body
// nor any weight.
TEST(StackLayout, HeadersFirstThenTheOpenBodiesByWeight) {
  const DockStack<T> stack{{B::fixed(1, 600), B::fixed(2, 260), B::automatic(3, false)}};
  const auto panes = stack_panes(stack, 40);
  const auto layout = stack_layout({0, 0, 280, 300}, panes, 26);
  ASSERT_EQ(layout.panes.size(), 3u);
  // 300 points less three headers of 26 leave 222, shared 600 to 260 out of 860.
  EXPECT_FLOAT_EQ(layout.body_space, 222);
  EXPECT_EQ(layout.panes[0].header, (ScreenRect{0, 0, 280, 26}));
  ASSERT_TRUE(layout.panes[0].body && layout.panes[1].body);
  EXPECT_NEAR(layout.panes[0].body->height(), 222 * 600 / 860.0, 1e-3);
  // The second header starts where the first body ends, not directly under the first header.
  EXPECT_NEAR(layout.panes[1].header.y0, 26 + 222 * 600 / 860.0, 1e-3);
  EXPECT_NEAR(layout.panes[1].body->height(), 222 * 260 / 860.0, 1e-3);
  EXPECT_FALSE(layout.panes[2].body);
  // The last header ends on the stack's bottom edge, so headers and bodies together use the whole
  // height.
  EXPECT_NEAR(layout.panes[2].header.y1, 300, 1e-3);
  ASSERT_EQ(layout.handles.size(), 1u);
  EXPECT_EQ(layout.handles[0].upper, 0u);
  EXPECT_EQ(layout.handles[0].lower, 1u);
  // The handle is centred on the body's bottom edge, 1 point to either side.
  EXPECT_NEAR(layout.handles[0].rect.y0, layout.panes[0].body->y1 - 1, 1e-4);
  EXPECT_NEAR(layout.handles[0].rect.height(), 2, 1e-4);
}

// The middle entry is collapsed, so the one handle joins entries 0 and 2.
TEST(StackLayout, AHandleSkipsCollapsedEntriesAndHeadersShareASmallStack) {
  const std::vector<StackPane> panes = {{true, 100}, {false, 100}, {true, 100}};
  const auto layout = stack_layout({0, 0, 100, 600}, panes, 26);
  ASSERT_EQ(layout.handles.size(), 1u);
  EXPECT_EQ(layout.handles[0].upper, 0u);
  EXPECT_EQ(layout.handles[0].lower, 2u);

  // Too short for the headers: each gets a third, the bodies nothing.
  const auto squeezed = stack_layout({0, 0, 100, 60}, panes, 26);
  EXPECT_FLOAT_EQ(squeezed.body_space, 0);
  EXPECT_FLOAT_EQ(squeezed.panes[2].header.y0, 40);
  EXPECT_FLOAT_EQ(squeezed.panes[2].header.y1, 60);
  // A Fixed size of 0 is raised to 1; an Auto entry ignores its stored 600 and takes the minimum
  // pane.
  EXPECT_FLOAT_EQ(stack_entry_weight(EntrySizeKind::Fixed, 0, 40), 1);
  EXPECT_FLOAT_EQ(stack_entry_weight(EntrySizeKind::Auto, 600, 40), 40);
}

// Uses the first handle only, so the pair is entries 0 and 1 with 200 points between them, and the
// third entry stays out of it.
TEST(StackLayout, AHandleDragMovesWeightBetweenThePairOnly) {
  // Three open entries of weight 100 in 378 points: 300 for the bodies, 1 point per weight.
  const std::vector<StackPane> panes = {{true, 100}, {true, 100}, {true, 100}};
  const auto layout = stack_layout({0, 0, 100, 378}, panes, 26);
  ASSERT_EQ(layout.handles.size(), 2u);
  struct Case {
    const char* name;
    float drag;
    SizeLimits upper, lower;
    float min_pane;
    float upper_weight;
  };
  // The clamped cases follow from the pair's 200 points. A lower minimum of 40 stops the upper
  // body at 160, the upper tab's own minimum of 90 replaces the pane's 40, and two minimums of 150
  // shrink to 100 each, which leaves no room to move.
  const std::vector<Case> cases = {
      {"down by 30", 30, {}, {}, 40, 130},
      {"up by 30", -30, {}, {}, 40, 70},
      {"down past the lower minimum", 500, {}, {}, 40, 160},
      {"up past the upper tab's minimum", -500, {0, 90, 1e6f, 1e6f}, {}, 40, 90},
      {"down past the upper tab's maximum", 500, {0, 0, 1e6f, 120}, {}, 40, 120},
      {"minimums that do not fit shrink", 500, {}, {}, 150, 100},
  };
  for (const Case& c : cases) {
    const auto drag = drag_stack_handle(layout, panes, layout.handles[0], c.upper, c.lower, c.min_pane, c.drag);
    ASSERT_TRUE(drag) << c.name;
    // The value is the upper body's height before the drag, so it is the same in each case.
    EXPECT_NEAR(drag->value, 100, 1e-3) << c.name;
    EXPECT_NEAR(drag->upper_weight, c.upper_weight, 1e-3) << c.name;
    EXPECT_NEAR(drag->upper_weight + drag->lower_weight, 200, 1e-3) << c.name;
  }
  // Entry 7 does not exist among three panes, so there is no drag to report.
  EXPECT_FALSE(drag_stack_handle(layout, panes, {0, 7, {}}, {}, {}, 40, 10));
  // Three headers of 26 need 78 points. At a height of 50 the bodies get nothing, and the drag is
  // refused although the handle's indices are valid.
  EXPECT_FALSE(drag_stack_handle(stack_layout({0, 0, 100, 50}, panes, 26), panes, layout.handles[0], {}, {}, 40, 10));
}

}  // namespace
}  // namespace velk
