// Splits and their separators, tab bar widths, drop zones and floating rectangles.
#include "dock/dock_geometry.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace velk {
namespace {

// Neither value equals a valid length, and nan does not even equal itself, so the tests below pass
// these in only as inputs and expect nothing, or finite numbers, back.
const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

// Puts the x ranges of the three parts on one line. The "{}" format prints a float in the shortest
// form that reads back the same, so 500 prints as "500" and a length off by a rounding step would
// fail the comparison. The y corners are not in the text and need checks of their own.
std::string along_x(const SplitLayout& l) {
  return fmt::format("{}-{} | {}-{} | {}-{}", l.first.x0, l.first.x1, l.separator.x0, l.separator.x1, l.second.x0,
                     l.second.x1);
}

TEST(SplitLayout, DividesTheRectangle) {
  struct Case {
    const char* name;
    SplitSizeKind kind;
    float size;
    float width;
    float minimum;
    const char* want;
  };
  // With a gap of 4, a width of 1,004 leaves 1,000 to share. A fraction of 0.01 asks for 10 and is
  // raised to the minimum of 100. A minimum of 800 counts as min(800, 500) = 500 from either end,
  // which leaves the middle as the only position. At a width of 3 the separator takes all of it
  // and both children get 0.
  const std::vector<Case> cases = {
      {"half of 1,004 with a gap of 4", SplitSizeKind::Fraction, 0.5f, 1004, 0, "0-500 | 500-504 | 504-1004"},
      {"a first child of 280", SplitSizeKind::FirstFixed, 280, 1004, 0, "0-280 | 280-284 | 284-1004"},
      {"a second child of 400 in 1,404", SplitSizeKind::SecondFixed, 400, 1404, 0, "0-1000 | 1000-1004 | 1004-1404"},
      {"a fixed child past the end", SplitSizeKind::FirstFixed, 5000, 1004, 0, "0-1000 | 1000-1004 | 1004-1004"},
      {"kept a minimum from either end", SplitSizeKind::Fraction, 0.01f, 1004, 100, "0-100 | 100-104 | 104-1004"},
      {"a minimum past half: the middle", SplitSizeKind::Fraction, 0, 1004, 800, "0-500 | 500-504 | 504-1004"},
      {"narrower than the gap", SplitSizeKind::Fraction, 0.5f, 3, 0, "0-0 | 0-3 | 3-3"},
  };
  for (const Case& c : cases) {
    const auto layout = split_layout({0, 0, c.width, 50}, false, c.kind, c.size, 4, c.minimum);
    // ASSERT, unlike EXPECT, leaves the test here, so an empty optional is not dereferenced on the
    // next line.
    ASSERT_TRUE(layout) << c.name;
    EXPECT_EQ(along_x(*layout), c.want) << c.name;
    EXPECT_EQ(layout->first.y0, 0);
    EXPECT_EQ(layout->second.y1, 50);
  }
  // The height of 104 less the gap leaves 100, and a quarter of that is 25, so the separator runs
  // from 20 + 25 = 45 to 49. The origin is not zero, which shows that lengths are added to the
  // rectangle's own corner.
  const auto vertical = split_layout({10, 20, 60, 124}, true, SplitSizeKind::Fraction, 0.25f, 4, 0);
  ASSERT_TRUE(vertical);
  EXPECT_EQ(vertical->first, (ScreenRect{10, 20, 60, 45}));
  EXPECT_EQ(vertical->separator, (ScreenRect{10, 45, 60, 49}));
  EXPECT_EQ(vertical->second, (ScreenRect{10, 49, 60, 124}));

  EXPECT_FALSE(split_layout({0, 0, -1, 10}, false, SplitSizeKind::Fraction, 0.5f, 4, 0));
  EXPECT_FALSE(split_layout({0, 0, inf, 10}, false, SplitSizeKind::Fraction, 0.5f, 4, 0));
  EXPECT_FALSE(split_layout({0, 0, 10, 10}, false, SplitSizeKind::Fraction, nan, 4, 0));
  EXPECT_FALSE(split_layout({0, 0, 10, 10}, false, SplitSizeKind::Fraction, 0.5f, -1, 0));
  EXPECT_FALSE(split_layout({0, 0, 10, 10}, false, SplitSizeKind::Fraction, 0.5f, 4, nan));
  EXPECT_TRUE(split_layout({5, 5, 5, 5}, false, SplitSizeKind::Fraction, 0.5f, 4, 0));  // an empty one is laid out
}

TEST(SplitSizing, TheChildrensLimitsHoldTheSeparator) {
  const SizeLimits free{};
  // The other limits stay at 0 and 1,000,000, the defaults of SizeLimits, so each row constrains a
  // child in one direction only.
  const auto min_width = [](float w) { return SizeLimits{w, 0, 1e6f, 1e6f}; };
  const auto max_width = [](float w) { return SizeLimits{0, 0, w, 1e6f}; };
  struct Case {
    const char* name;
    SplitSizeKind kind;
    float size;
    SizeLimits first, second;
    float want_first;
    float lo, hi;
  };
  // Every row shares 1,000 points. Minimums of 300 and 800 add up to 1,100, so the first gets 1000
  // * 300 / 1100 = 272.73 and the range shrinks to one value. A second maximum of 600 keeps the
  // first at 1000 - 600 = 400 or more. In the last row the second's maximum wants the first at 900
  // or more while its own maximum is 700, so both maximums are dropped and only the minimum of 700
  // remains.
  const std::vector<Case> cases = {
      {"free children keep the split's own size", SplitSizeKind::Fraction, 0.5f, free, free, 500, 0, 1000},
      {"minimums that do not fit shrink in proportion", SplitSizeKind::Fraction, 0.9f, min_width(300), min_width(800),
       272.7273f, 272.7273f, 272.7273f},
      {"a first minimum holds", SplitSizeKind::FirstFixed, 100, min_width(300), free, 300, 300, 1000},
      {"a second minimum holds", SplitSizeKind::Fraction, 0.9f, free, min_width(250), 750, 0, 750},
      {"a first maximum holds", SplitSizeKind::Fraction, 0.9f, max_width(600), free, 600, 0, 600},
      {"a second maximum holds", SplitSizeKind::Fraction, 0.1f, free, max_width(600), 400, 400, 1000},
      {"maximums give way to minimums", SplitSizeKind::Fraction, 0.5f, SizeLimits{700, 0, 700, 1e6f}, max_width(100),
       700, 700, 1000},
  };
  for (const Case& c : cases) {
    const auto sizing = size_split({0, 0, 1004, 300}, false, c.kind, c.size, 4, c.first, c.second);
    ASSERT_TRUE(sizing) << c.name;
    // The tolerance is for the proportional row, whose result has no exact float.
    EXPECT_NEAR(sizing->layout.first_length, c.want_first, 1e-3) << c.name;
    EXPECT_NEAR(sizing->layout.second.width(), 1000 - c.want_first, 1e-3) << c.name;
    EXPECT_NEAR(sizing->range.lo, c.lo, 1e-3) << c.name;
    EXPECT_NEAR(sizing->range.hi, c.hi, 1e-3) << c.name;
  }
}

TEST(SplitSizing, ASeparatorDragKeepsTheSplitsKind) {
  struct Case {
    const char* name;
    SplitSizeKind kind;
    float size;
    float drag;
    SizeLimits first;
    SplitSize want;
  };
  // The 1,404 points leave 1,400 to share. A second child of 400 puts the first at 1,000; dragging
  // by 100 makes that 1,100, so the stored size falls to 300. The fraction goes from 700 to 1,050,
  // and 1050 / 1400 is 0.75. The drag of -200 would leave 80 and stops at the minimum of 200.
  const std::vector<Case> cases = {
      {"second fixed 400 dragged 100 to the right", SplitSizeKind::SecondFixed, 400, 100, {}, {SplitSizeKind::SecondFixed, 300}},
      {"first fixed dragged to the left", SplitSizeKind::FirstFixed, 280, -30, {}, {SplitSizeKind::FirstFixed, 250}},
      {"a fraction dragged", SplitSizeKind::Fraction, 0.5f, 350, {}, {SplitSizeKind::Fraction, 0.75f}},
      {"past the end", SplitSizeKind::FirstFixed, 280, 5000, {}, {SplitSizeKind::FirstFixed, 1400}},
      {"below the first child's minimum", SplitSizeKind::FirstFixed, 280, -200, {200, 0, 1e6f, 1e6f},
       {SplitSizeKind::FirstFixed, 200}},
  };
  for (const Case& c : cases) {
    const auto sizing = size_split({0, 0, 1404, 300}, false, c.kind, c.size, 4, c.first, {});
    ASSERT_TRUE(sizing) << c.name;
    // An empty optional compares unequal to any size, so a refused drag fails here too.
    EXPECT_EQ(drag_split_separator(*sizing, c.kind, c.size, c.drag), c.want) << c.name;
  }
  const auto sizing = *size_split({0, 0, 1404, 300}, false, SplitSizeKind::SecondFixed, 400, 4, {}, {});
  EXPECT_FLOAT_EQ(sizing.layout.first_length, 1000);
  EXPECT_FALSE(drag_split_separator(sizing, SplitSizeKind::SecondFixed, 400, nan));
  EXPECT_FALSE(split_size_from_drag(*split_layout({0, 0, 4, 10}, false, SplitSizeKind::Fraction, 0.5f, 4, 0),
                                    SplitSizeKind::Fraction, 0.5f, 1, 0));  // nothing available
}

// Header widths are rounded to two decimals because shares such as 278 / 6 do not end; the
// button's width is printed unrounded.
std::string shares_text(const HeaderShares& s) {
  std::string out;
  for (const auto& [index, width] : s.shown) out += fmt::format("{}:{:.2f} ", index, width);
  out += "hidden";
  for (const auto index : s.hidden) out += fmt::format(" {}", index);
  return out + fmt::format(" button {}", s.overflow_width);
}

TEST(ShareLengths, HeadersShrinkThenHide) {
  struct Case {
    const char* name;
    std::vector<float> desired;
    std::size_t active;
    float available;
    const char* want;
  };
  // When headers must hide, the button's 22 points come off first. Ten headers in 300 leave 278:
  // six get 46.33 each, while seven would get 39.71, under the minimum of 40. In 210 points 188
  // remain; the header of 20 keeps its width and four others share 168 at 42 each, as five would
  // get only 33.6. An active index of 42 counts as the last header, 5, which shares 98 with header
  // 0. With no room the active header still shows, at width 0 and without a button.
  const std::vector<Case> cases = {
      {"all fit", {100, 60}, 0, 300, "0:100.00 1:60.00 hidden button 0"},
      {"four wanting 100 in 300", {100, 100, 100, 100}, 0, 300, "0:75.00 1:75.00 2:75.00 3:75.00 hidden button 0"},
      {"the narrow keep their width", {30, 200, 200}, 0, 300, "0:30.00 1:135.00 2:135.00 hidden button 0"},
      {"one header takes what there is", {500}, 0, 300, "0:300.00 hidden button 0"},
      {"ten wanting 100 with the third active",
       {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 2, 300,
       "0:46.33 1:46.33 2:46.33 3:46.33 4:46.33 5:46.33 hidden 6 7 8 9 button 22"},
      {"a wide one skipped, a narrow later one shown", {100, 100, 100, 100, 100, 100, 20}, 0, 210,
       "0:42.00 1:42.00 2:42.00 3:42.00 6:20.00 hidden 4 5 button 22"},
      {"the active one past the end shows", {100, 100, 100, 100, 100, 100}, 42, 120,
       "0:49.00 5:49.00 hidden 1 2 3 4 button 22"},
      {"widths that are not numbers count as none", {nan, inf, 50}, 0, 40, "0:0.00 1:0.00 2:40.00 hidden button 0"},
      {"no room at all", {100, 100}, 1, 0, "1:0.00 hidden 0 button 0"},
  };
  // The minimum header width of 40 and the button width of 22 are the same for every row.
  for (const Case& c : cases)
    EXPECT_EQ(shares_text(share_lengths(c.desired, c.active, c.available, 40, 22)), c.want) << c.name;
  EXPECT_EQ(shares_text(share_lengths({}, 0, 100, 40, 22)), "hidden button 0");
}

TEST(DropZones, TheEdgesSplitAndTheMiddleJoins) {
  const ScreenRect group{100, 100, 300, 300};  // 200 square, a 26-point header strip
  struct Case {
    const char* name;
    ScreenPoint pointer;
    std::optional<DockSide> want;
  };
  // A quarter of 200 is 50, so the left zone reaches x = 150 inclusive. At (120, 140) the pointer
  // is 20 from the left and 40 from the group's top, hence Left; measured from the strip's lower
  // edge at 126 it would be 14 and give Top. The bottom right corner is at distance 0 from two
  // edges, and Right comes before Bottom in DockSide.
  const std::vector<Case> cases = {
      {"the middle", {200, 200}, DockSide::Center},
      {"near the left", {120, 140}, DockSide::Left},
      {"near the right", {290, 200}, DockSide::Right},
      {"near the top below the header", {200, 130}, DockSide::Top},
      {"near the bottom", {200, 299}, DockSide::Bottom},
      {"in the header strip at the very left", {100, 110}, DockSide::Center},
      {"a quarter in from the left is still the left", {150, 200}, DockSide::Left},
      {"just past a quarter", {150.5f, 200}, DockSide::Center},
      {"on the bottom right corner", {300, 300}, DockSide::Right},
      {"outside", {301, 200}, std::nullopt},
      {"not a number", {nan, 200}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hit_drop_zone(group, 26, c.pointer), c.want) << c.name;
  EXPECT_EQ(hit_drop_zone({100, 100, 300, 300}, 0, {120, 120}), DockSide::Left);  // a tie: the earlier side
  EXPECT_EQ(hit_drop_zone({100, 100, 300, 300}, 500, {120, 290}), DockSide::Center);  // the strip is the whole
  // A negative header height and a group without width both give no zone, even with the pointer
  // inside or on the edge.
  EXPECT_EQ(hit_drop_zone({100, 100, 300, 300}, -1, {200, 200}), std::nullopt);
  EXPECT_EQ(hit_drop_zone({100, 100, 100, 300}, 26, {100, 200}), std::nullopt);
}

TEST(DropZones, PreviewsFillTheSideDroppedOn) {
  // Unequal sides make a preview that halves the wrong axis fail. The preview covers half of the
  // group although the zone that selects it is only a quarter deep.
  const ScreenRect r{0, 0, 200, 100};
  EXPECT_EQ(drop_preview_rect(r, DockSide::Center), r);
  EXPECT_EQ(drop_preview_rect(r, DockSide::Left), (ScreenRect{0, 0, 100, 100}));
  EXPECT_EQ(drop_preview_rect(r, DockSide::Right), (ScreenRect{100, 0, 200, 100}));
  EXPECT_EQ(drop_preview_rect(r, DockSide::Top), (ScreenRect{0, 0, 200, 50}));
  EXPECT_EQ(drop_preview_rect(r, DockSide::Bottom), (ScreenRect{0, 50, 200, 100}));
  // A width of 2,000,000 is over the limit of rect_acceptable, so there is no preview.
  EXPECT_EQ(drop_preview_rect({0, 0, 2e6f, 10}, DockSide::Left), std::nullopt);
}

TEST(FloatingRects, StayOnScreen) {
  const ScreenRect screen{0, 0, 1400, 900};
  struct Case {
    const char* name;
    ScreenRect rect;
    ScreenRect want;
  };
  // A rectangle that fits keeps its size and only moves: 1300 to 1500 ends 100 past the screen and
  // becomes 1200 to 1400. One that is too large is cut to the screen's size. Missing or unusable
  // sizes become 1 point, so the result always has an area.
  const std::vector<Case> cases = {
      {"inside stays", {100, 100, 400, 300}, {100, 100, 400, 300}},
      {"larger than the screen: the screen", {-50, -50, 3000, 2000}, {0, 0, 1400, 900}},
      {"off the right moves in", {1300, 100, 1500, 200}, {1200, 100, 1400, 200}},
      {"off the top left moves in", {-100, -20, 100, 80}, {0, 0, 200, 100}},
      {"no size: a point", {10, 10, 10, 10}, {10, 10, 11, 11}},
      {"not a number: a point in the corner", {nan, nan, nan, nan}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(clamp_rect_into(c.rect, screen), c.want) << c.name;
  // An area without size is not acceptable, so the rectangle comes back unchanged.
  EXPECT_EQ(clamp_rect_into({5, 5, 9, 9}, {0, 0, 0, 0}), (ScreenRect{5, 5, 9, 9}));
  // The corners in between are (1, 2) and (4, 6); confusing a size with a corner on one of the two
  // ways would show here.
  EXPECT_EQ(dock_rect_of(screen_rect_of({1, 2, 3, 4})), (DockRect{1, 2, 3, 4}));
  EXPECT_TRUE(rect_acceptable({0, 0, 1e6f, 1}));
  EXPECT_FALSE(rect_acceptable({0, 0, 1e6f + 1000, 1}));
}

}  // namespace
}  // namespace velk
