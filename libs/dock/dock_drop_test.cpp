// Where a dragged tab lands, decided from the areas as drawn: tables of pointer positions.
#include "dock/dock_drop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dock/dock_apply.h"
#include "dock/testing/dock_text.h"
#include "dock/window_tabs.h"

namespace velk::dock_drop_cases {
namespace {

using B = test::DockBuild<TabId>;
using Area = DropArea<TabId>;
// As a move's place this means after the last header: the finder keeps it when no shown header has
// its centre right of the pointer.
constexpr TabId none = no_tab<TabId>;
constexpr TabId tools = tab_id(AppTab::Tools), view = tab_id(AppTab::View3D), project = tab_id(AppTab::Project),
                parts = tab_id(AppTab::Parts), hardware = tab_id(AppTab::Hardware);

// A group [Project, Parts] at 0..300 x 0..400 with a 26-point bar; its headers 0..100 and 100..180.
Area group_area(TabId active = project) {
  // The fields are positional: the two flags after the headers are `docked` and `accepts`. With
  // `accepts` true, both the bar and the middle can take a tab, and a case turns off just the flag
  // it is about.
  return {true, {0, 0, 300, 400}, {0, 0, 300, 26}, {{project, {0, 0, 100, 26}}, {parts, {100, 0, 180, 26}}}, true, true, active};
}
// "3D" without a bar, 304..1000.
Area view_area() { return {false, {304, 0, 1000, 400}, {}, {}, true, false, view}; }
// A stack entry of Tools, 1004..1300, its header the bar.
Area tools_entry() { return {true, {1004, 0, 1300, 200}, {1004, 0, 1300, 26}, {{tools, {1004, 0, 1300, 26}}}, true, true, tools}; }

// Each row hands find_drop_target areas in drawing order, the topmost last, and states the whole
// result. In the expected move the first flag is true for a drop on the area's body and false for
// one in its tab bar, where `place` is the header to go before.
TEST(DockDrop, TheTargetUnderThePointer) {
  struct Case {
    const char* name;
    std::vector<Area> areas;
    ScreenPoint pointer;
    TabId dragged;
    std::optional<DockMove<TabId>> want;
    ScreenRect preview{};
    std::optional<float> line{};  // the insertion line's centre in a tab bar
  };
  const TabId left = dock_place<TabId>(DockSide::Left), centre = dock_place<TabId>(DockSide::Center);
  // In the bar the pointer is compared with header centres, here 50 and 140: x 120 gives Parts
  // with the line at 100, and x 250 passes both, so the line is at 180. A dragged Project cannot
  // be its own target, so Parts stands in. Over 3D, 320 is 16/696 of the way across, well within
  // the left quarter. The floating row's point {5, 390} would be a side if docked. In the topmost
  // row the group below would accept the drop, yet it is not tried.
  const std::vector<Case> cases = {
      {"over the middle of 3D, which takes no tabs", {view_area()}, {650, 200}, tools, std::nullopt},
      {"over 3D's left quarter", {view_area()}, {320, 200}, tools, DockMove<TabId>{true, left, tools, view},
       {304, 0, 652, 400}},
      {"left of the centre of the second header", {group_area()}, {120, 10}, tools,
       DockMove<TabId>{false, parts, tools, project}, {0, 0, 300, 400}, 100},
      {"right of the last header", {group_area()}, {250, 10}, tools, DockMove<TabId>{false, none, tools, project},
       {0, 0, 300, 400}, 180},
      {"the group's middle joins it", {group_area()}, {150, 200}, tools, DockMove<TabId>{true, centre, tools, project},
       {0, 0, 300, 400}},
      {"A right of the centre of B's header", {group_area()}, {150, 10}, project,
       DockMove<TabId>{false, none, project, parts}, {0, 0, 300, 400}, 180},
      {"A left of the centre of its own header", {group_area()}, {20, 10}, project,
       DockMove<TabId>{false, project, project, parts}, {0, 0, 300, 400}, 0},
      {"its own group's middle", {group_area()}, {150, 200}, project, std::nullopt},
      {"the only tab over its own entry", {tools_entry()}, {1100, 100}, tools, std::nullopt},
      {"left half of a stack entry's header", {tools_entry()}, {1100, 10}, hardware,
       DockMove<TabId>{false, tools, hardware, tools}, {1004, 0, 1300, 200}, 1004},
      {"right half of a stack entry's header", {tools_entry()}, {1200, 10}, hardware,
       DockMove<TabId>{false, none, hardware, tools}, {1004, 0, 1300, 200}, 1300},
      {"a floating group has no side zones", {[] { Area a = group_area(); a.docked = false; return a; }()}, {5, 390},
       tools, DockMove<TabId>{true, centre, tools, project}, {0, 0, 300, 400}},
      {"the topmost area decides alone", {group_area(), [] { Area a = view_area(); a.rect = {0, 0, 300, 400}; return a; }()},
       {150, 200}, tools, std::nullopt},
      {"over no area", {group_area(), view_area()}, {302, 200}, tools, std::nullopt},
      {"an area with too many headers", {[] { Area a = group_area(); a.headers.resize(4097); return a; }()}, {150, 200},
       tools, std::nullopt},
      {"a bar that takes no tabs", {[] { Area a = group_area(); a.accepts = false; return a; }()}, {150, 10}, tools,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = find_drop_target<TabId>(c.areas, c.pointer, c.dragged);
    // Both sides must agree before going on, because the checks below dereference `got` and
    // `want`.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->move, *c.want) << c.name;
    EXPECT_EQ(got->preview, c.preview) << c.name;
    ASSERT_EQ(got->insertion.has_value(), c.line.has_value()) << c.name;
    // Rows that expect a line hold a single area, so the last area is the one that answered.
    if (c.line) {
      // 1 point either side of the line, never outside the bar.
      const ScreenRect& bar = c.areas.back().tab_bar_rect;
      // A line at 100 spans 99..101, while one on the bar's edge is cut to half: 0 gives 0..1 and
      // 1300 gives 1299..1300.
      EXPECT_EQ(*got->insertion, (ScreenRect{std::max(*c.line - 1, bar.x0), bar.y0, std::min(*c.line + 1, bar.x1), bar.y1}))
          << c.name;
    }
  }
}

TEST(DockDrop, ReorderingInAGroupChangesOnlyWhatItShould) {
  // In [A, B]: A dropped right of B's centre gives [B, A]; left of its own centre changes nothing.
  const auto state = B::state(B::hsplit(B::tabs({project, parts}), B::tabs({view})));
  // Project is 6 and Parts is 3 in the text. In the first row the number after `a` goes from 0 to
  // 1, so Project stays the active tab at its new index.
  for (const auto& [pointer, want] : std::vector<std::pair<ScreenPoint, std::string>>{
           {{150, 10}, "hsplit(0 0.5: tabs(a1:3,6) | tabs(a0:1))"}, {{20, 10}, "hsplit(0 0.5: tabs(a0:6,3) | tabs(a0:1))"}}) {
    const std::vector<Area> areas{group_area()};
    const auto target = find_drop_target<TabId>(areas, pointer, project);
    ASSERT_TRUE(target);
    // A fresh copy for each row: the drawn area shows Project first, which would no longer match a
    // state the first row had reordered.
    auto copy = state;
    ASSERT_TRUE(dock_apply_from_ui(copy, target->move));
    EXPECT_EQ(test::dock_state_text(copy), want);
  }
}

// Covers the order of the decisions: a move under 2 points does nothing even over a target, a
// target wins over floating, and floating needs a tab that may float and a pointer outside the
// source area, or a source that already floats.
TEST(DockDrop, WhatAReleaseMakes) {
  const ScreenRect screen{0, 0, 1400, 900};
  // The press less the grab offset is (0, 34), the corner of the source area, whose size is 280 x
  // 600. A floated tab takes that size.
  const TabDrag<TabId> drag{{100, 40}, {0, 34, 280, 634}, {100, 6}, tools};
  const DropTarget<TabId> target{{true, dock_place<TabId>(DockSide::Left), tools, view}, {304, 0, 652, 400}, std::nullopt};
  struct Case {
    const char* name;
    ScreenPoint pointer;
    std::optional<DropTarget<TabId>> target;
    bool floatable, floating;
    std::optional<AppDockAction> want;
  };
  // The floating rectangles come from the pointer less (100, 6): {282, 300} gives 182, 294, and x
  // 282 is just past the source's right edge at 280. For {1390, 880} the corner would be 1290,
  // 874, so it is pulled back to 1400 - 280 = 1120 and 900 - 600 = 300.
  const std::vector<Case> cases = {
      {"moved 1 point", {101, 40}, target, true, false, std::nullopt},
      {"onto a target", {400, 200}, target, true, false, AppDockAction{target.move}},
      {"out of its area", {282, 300}, std::nullopt, true, false, AppDockAction{DockFloat<TabId>{{182, 294, 280, 600}, tools}}},
      {"kept on the screen", {1390, 880}, std::nullopt, true, false, AppDockAction{DockFloat<TabId>{{1120, 300, 280, 600}, tools}}},
      {"still inside its area", {150, 300}, std::nullopt, true, false, std::nullopt},
      {"inside its floating group", {150, 300}, std::nullopt, true, true, AppDockAction{DockFloat<TabId>{{50, 294, 280, 600}, tools}}},
      {"a tab that does not float", {282, 300}, std::nullopt, false, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tab_release_action(drag, c.pointer, c.target, c.floatable, c.floating, screen), c.want) << c.name;
}

// The same 3D target passes or fails by the kind of drop: a split beside it applies, while joining
// its tab bar or floating it is refused. Just success is compared, not which error came back.
TEST(DockDrop, OnlyDropsThatWouldSucceedAreOffered) {
  const AppDockState state = default_dock_layout();
  EXPECT_TRUE(dock_action_would_apply<TabId>(state, DockMove<TabId>{true, dock_place<TabId>(DockSide::Left), tools, view},
                                             app_tab_flags));
  EXPECT_FALSE(dock_action_would_apply<TabId>(state, DockMove<TabId>{false, none, tools, view}, app_tab_flags));
  EXPECT_FALSE(dock_action_would_apply<TabId>(state, DockFloat<TabId>{{0, 0, 100, 100}, view}, app_tab_flags));
}

// The two axes are taken separately, so the right edge and the bottom edge may come from different
// groups.
TEST(DockDrop, TheFloatingGroupsExtentCountsOnlyUsableRectangles) {
  const float inf = std::numeric_limits<float>::infinity();
  // Tools gives the right edge 10 + 300 = 310 and Hardware the bottom edge 100 + 400 = 500. The
  // others are infinite, of zero width or wider than the limit, and such a rectangle is dropped
  // whole: the bottom edge of Parts at 550 would otherwise win.
  auto state = B::floating_only({B::floating({tools}, 0, {10, 20, 300, 200}), B::floating({project}, 0, {0, 0, inf, 50}),
                                 B::floating({parts}, 0, {500, 500, 0, 50}), B::floating({view}, 0, {0, 0, 2e6f, 10}),
                                 B::floating({hardware}, 0, {100, 100, 50, 400})});
  EXPECT_EQ(floating_extent(state, {200, 100}, {5000, 5000}), (ScreenPoint{310, 500}));
  // The limit cuts x from 310 to 250 and leaves y, which is under its own limit.
  EXPECT_EQ(floating_extent(state, {200, 100}, {250, 5000}), (ScreenPoint{250, 500}));
}

}  // namespace
}  // namespace velk::dock_drop_cases
