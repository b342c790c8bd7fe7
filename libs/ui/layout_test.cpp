/*
 * Checks the panel carving, the hover delay and the per-id store with plain values, without an
 * ImGui context.
 */
#include <gtest/gtest.h>

#include "ui/id_memory.h"
#include "ui/panels.h"
#include "ui/tooltip.h"

namespace velk::ui {
namespace {

// After the two top strips (34 + 26) the free area starts at y = 60; the bottom strip leaves 900 -
// 60 - 24 = 816 of height, and the sides leave 1400 - 420 - 280 = 700 of width.
TEST(PanelLayout, CarvesTopBottomSidesThenCentre) {
  PanelLayout layout({0, 0, 1400, 900});
  EXPECT_EQ(layout.top(34), (Rect{0, 0, 1400, 34}));
  EXPECT_EQ(layout.top(26), (Rect{0, 34, 1400, 26}));
  EXPECT_EQ(layout.bottom(24), (Rect{0, 876, 1400, 24}));
  EXPECT_EQ(layout.right(420), (Rect{980, 60, 420, 816}));
  EXPECT_EQ(layout.left(280), (Rect{0, 60, 280, 816}));
  EXPECT_EQ(layout.central(), (Rect{280, 60, 700, 816}));
  // A strip never takes more than is left.
  EXPECT_EQ(layout.left(5000), (Rect{280, 60, 700, 816}));
  EXPECT_EQ(layout.central().w, 0);
  EXPECT_EQ(layout.bottom(-3).h, 0);
}

TEST(HoverDelay, CountsFromTheFirstFrameOfAnUnbrokenHover) {
  HoverDelay d;
  // The arguments are item, frame number, time and delay, in seconds of the same clock.
  EXPECT_FALSE(d.due(7, 1, 10.00, 0.15));
  EXPECT_FALSE(d.due(7, 2, 10.10, 0.15));
  EXPECT_TRUE(d.due(7, 3, 10.16, 0.15));
  EXPECT_FALSE(d.due(8, 4, 10.20, 0.15));  // another item starts again
  // The frame number jumps from 4 to 9, so counting restarts at 10.40 although 0.20 has passed
  // since 10.20.
  EXPECT_FALSE(d.due(8, 9, 10.40, 0.15));  // frames without the hover broke it
  EXPECT_TRUE(d.due(8, 10, 10.55, 0.15));
}

TEST(IdMemory, KeepsTypedValuesPerId) {
  IdMemory memory;
  // The type is spelled out, or the literal would be kept as a const char* and not be found as a
  // string.
  memory.put<std::string>(1, "tip");
  memory.put(2, 42);
  EXPECT_EQ(memory.get<int>(1), nullptr);  // another type is not there
  ASSERT_NE(memory.get<int>(2), nullptr);
  EXPECT_EQ(*memory.get<int>(2), 42);
  EXPECT_EQ(memory.take<std::string>(1), "tip");
  EXPECT_FALSE(memory.take<std::string>(1));  // taken once
  EXPECT_EQ(window_id("Script: a.js", "script"), "Script: a.js###script");
}

}  // namespace
}  // namespace velk::ui
