// The dock drawn in scripted frames of the headless harness: what each click and drag returns.
#include "dock/area/dock_area.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dock/testing/dock_text.h"
#include "ui/testing/harness.h"

namespace velk::dock_area_cases {
namespace {

constexpr TabId tools = tab_id(AppTab::Tools), project = tab_id(AppTab::Project), view = tab_id(AppTab::View3D),
                properties = tab_id(AppTab::Properties), hardware = tab_id(AppTab::Hardware);

// The dock's rectangle in these tests: the window's central area under a 34-point toolbar.
constexpr float dock_top = 34, dock_height = 842;

struct CountingViewer final : TabViewer<TabId> {
  std::vector<TabId> drawn;
  void ui(DockArea&, TabId tab) override { drawn.push_back(tab); }
};

struct DockFixture {
  ui::test::Harness h{{.width = 1400, .height = 900}};
  AppDockState state = default_dock_layout();
  DockStyle style = app_dock_style(DockStyle{});
  DockTabCallbacks<TabId> callbacks{[](TabId t) { return std::string(app_tab_title(t)); }, app_tab_flags,
                                    app_tab_size_limits};
  CountingViewer viewer;
  std::vector<ScreenRect> excluded;
  DockAreaResult last;

  // One frame of the dock in a borderless window over the central area.
  const DockAreaResult& frame() {
    h.frame([&] {
      ImGui::SetNextWindowPos({0, dock_top});
      ImGui::SetNextWindowSize({1400, dock_height});
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
      ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
      ImGui::PopStyleVar();
      viewer.drawn.clear();
      last = dock_area_show(
          {.state = &state, .style = &style, .callbacks = &callbacks, .viewer = &viewer, .excluded = excluded});
      ImGui::End();
    });
    return last;
  }
  // Applies what the last frame returned, as the window does after drawing.
  void apply() {
    for (const auto& action : last.actions) ASSERT_TRUE(dock_apply_from_ui(state, action));
  }
  // The pointer to a place, then its button down there, a frame each.
  void press_at(float x, float y, int button = 0) {
    h.move(x, y);
    frame();
    h.press(button);
    frame();
  }
  // Press at `from`, then one frame per step of the pointer, then release: the release frame's result.
  DockAreaResult drag(ScreenPoint from, std::vector<ScreenPoint> steps) {
    press_at(from.x, from.y);
    for (const ScreenPoint& p : steps) {
      h.move(p.x, p.y);
      frame();
    }
    h.release();
    return frame();
  }
};

TEST(DockArea, DrawsTheDefaultLayoutWithItsHeadersAndEveryOpenTab) {
  DockFixture f;
  const DockAreaResult& r = f.frame();
  EXPECT_TRUE(r.actions.empty());
  EXPECT_FALSE(r.error);
  // The left column is 280 wide, the right 400; "3D" shows no header; a collapsed entry shows only its header.
  const auto& tools_header = f.h.widget("dock/Tools");
  EXPECT_EQ(tools_header.rect.x, 0);
  EXPECT_EQ(tools_header.rect.y, dock_top);
  EXPECT_EQ(tools_header.rect.w, 280);
  EXPECT_EQ(tools_header.rect.h, 26);
  EXPECT_EQ(f.h.widget("dock/AI assistant").rect.x, 1000);
  EXPECT_EQ(f.h.widget("dock/AI assistant").rect.w, 400);
  EXPECT_FALSE(f.h.find("dock/3D"));
  EXPECT_TRUE(f.h.find("dock/Hardware"));
  EXPECT_EQ(f.viewer.drawn, (std::vector<TabId>{tools, project, view, tab_id(AppTab::Assistant),
                                                tab_id(AppTab::ModelStructure), properties}));
  // The root split's separator sits at 280 (its 4 points and 3 either side react).
  EXPECT_EQ(f.h.widget("dock/split:").rect.x, 277);
}

TEST(DockArea, DraggingTheLeftSeparatorResizesTheRootSplit) {
  DockFixture f;
  f.frame();
  const float y = 400;
  f.h.move(282, y);
  f.frame();
  f.h.press();
  EXPECT_TRUE(f.frame().actions.empty());
  f.h.move(292, y);
  const DockAreaResult& r = f.frame();
  ASSERT_EQ(r.actions.size(), 1u);
  EXPECT_EQ(r.actions[0], AppDockAction(DockResizeSplit{{}, SplitSizeKind::FirstFixed, 290}));
  f.apply();
  f.h.release();
  f.frame();
  EXPECT_EQ(f.h.widget("dock/Tools").rect.w, 290);
}

TEST(DockArea, APressedSeparatorKeepsTheKeyboardAndTheArrowsStepIt) {
  DockFixture f;
  f.frame();
  f.press_at(282, 400);
  f.h.release();
  EXPECT_TRUE(f.frame().actions.empty());
  f.h.move(700, 400);  // the pointer leaves; the keyboard stays with the separator
  f.frame();
  f.h.key(ui::Key::Right);
  const DockAreaResult& right = f.frame();
  EXPECT_EQ(right.actions, (std::vector<AppDockAction>{DockResizeSplit{{}, SplitSizeKind::FirstFixed, 288}}));
  f.apply();
  f.h.key(ui::Key::Up);  // not this separator's axis
  EXPECT_TRUE(f.frame().actions.empty());
  f.h.key(ui::Key::Left);
  EXPECT_EQ(f.frame().actions, (std::vector<AppDockAction>{DockResizeSplit{{}, SplitSizeKind::FirstFixed, 280}}));
}

TEST(DockArea, AHeaderDragOfOnePointIsNothingAndOfTwoOverEmptySpaceFloatsTheTab) {
  DockFixture f;
  f.frame();
  const ScreenPoint press{100, dock_top + 10};
  // Released 1 point from the press: neither a click nor a drop.
  EXPECT_TRUE(f.drag(press, {{101, press.y}}).actions.empty());

  // Released over the gap between the columns: a window of the entry's size at the pointer less the grab offset.
  const DockAreaResult r = f.drag(press, {{102, press.y}, {200, 300}, {282, 300}});
  ASSERT_EQ(r.actions.size(), 1u);
  const auto* floated = std::get_if<DockFloat<TabId>>(&r.actions[0]);
  ASSERT_TRUE(floated);
  EXPECT_EQ(floated->tab, tools);
  EXPECT_EQ(floated->rect.x, 282 - 100);
  EXPECT_EQ(floated->rect.y, 300 - 10);
  EXPECT_EQ(floated->rect.width, 280);
  EXPECT_GT(floated->rect.height, 26);
  EXPECT_EQ(r.focused, tools);
  f.apply();
  f.frame();
  f.frame();
  EXPECT_EQ(f.state.floating.size(), 1u);
  EXPECT_EQ(f.h.widget("dock/Tools").rect.x, 182 + 12);  // after the floating window's move handle
}

TEST(DockArea, EscapeDuringATabDragEndsItWithoutAnAction) {
  DockFixture f;
  f.frame();
  f.press_at(100, dock_top + 10);
  f.h.move(282, 300);
  f.frame();
  f.h.key(ui::Key::Escape);
  EXPECT_TRUE(f.frame().actions.empty());
  f.h.move(283, 310);
  EXPECT_TRUE(f.frame().actions.empty());
  f.h.release();
  EXPECT_TRUE(f.frame().actions.empty());
  EXPECT_TRUE(f.frame().actions.empty());
}

TEST(DockArea, ADragEndsWithoutAnActionWhenItsTabOrTheLayoutGoesOrOverAnExcludedPlace) {
  struct Case {
    const char* name;
    std::function<void(DockFixture&)> meanwhile;  // done while the tab is dragged over the gap
  };
  const std::vector<Case> cases = {
      {"released over an excluded rectangle", [](DockFixture& f) { f.excluded = {{270, 200, 300, 400}}; }},
      {"its tab left the layout",
       [](DockFixture& f) { ASSERT_TRUE(dock_apply_from_app(f.state, AppDockAction{DockClose<TabId>{tools}})); }},
      {"the layout could not be drawn for a frame",
       [](DockFixture& f) {
         const AppDockState good = f.state;
         f.state.floating.push_back({{tools}, 0, {0, 0, 100, 100}});
         EXPECT_EQ(f.frame().error, DockError::DuplicatePanel);
         f.state = good;
       }},
  };
  for (const Case& c : cases) {
    DockFixture f;
    f.frame();
    f.press_at(100, dock_top + 10);
    f.h.move(282, 300);
    f.frame();
    c.meanwhile(f);
    f.frame();
    f.h.release();
    EXPECT_TRUE(f.frame().actions.empty()) << c.name;
    EXPECT_TRUE(f.frame().actions.empty()) << c.name;
  }
}

TEST(DockArea, ClicksOnHeadersFocusAndTheCollapseButtonsOpenAndShut) {
  DockFixture f;
  f.frame();
  const auto click = [&](float x, float y) {
    f.h.move(x, y);
    f.frame();
    f.h.press();
    f.frame();
    f.h.release();
    return f.frame();
  };
  const ui::Rect hw = f.h.widget("dock/Hardware").rect;
  EXPECT_EQ(click(hw.x + 50, hw.y + 10).actions, (std::vector<AppDockAction>{DockFocus<TabId>{hardware}}));
  EXPECT_EQ(click(hw.x + hw.w - 9, hw.y + 10).actions, (std::vector<AppDockAction>{DockSetOpen<TabId>{true, hardware}}));
  const ui::Rect pr = f.h.widget("dock/Project").rect;
  EXPECT_EQ(click(pr.x + pr.w - 9, pr.y + 10).actions, (std::vector<AppDockAction>{DockSetOpen<TabId>{false, project}}));
}

TEST(DockArea, TheContextMenuOfPropertiesOffersFloatAndMoveButNotClose) {
  DockFixture f;
  f.frame();
  const ui::Rect header = f.h.widget("dock/Properties").rect;
  f.h.move(header.x + 30, header.y + 10);
  f.frame();
  f.h.press(1);
  f.frame();
  f.h.release(1);
  f.frame();
  f.frame();
  EXPECT_TRUE(f.h.find("dock/Properties/Float panel"));
  EXPECT_TRUE(f.h.find("dock/Properties/Move to group"));
  EXPECT_FALSE(f.h.find("dock/Properties/Close panel"));

  // "Float panel" floats it 24 points right of and below its entry, kept on the screen.
  f.h.move_to(f.h.widget("dock/Properties/Float panel"));
  f.frame();
  f.h.press();
  f.frame();
  f.h.release();
  const DockAreaResult& r = f.frame();
  ASSERT_EQ(r.actions.size(), 1u);
  const auto* floated = std::get_if<DockFloat<TabId>>(&r.actions[0]);
  ASSERT_TRUE(floated);
  EXPECT_EQ(floated->tab, properties);
  EXPECT_EQ(floated->rect.x, 1000);  // 1024 would leave the screen
  EXPECT_EQ(floated->rect.y, header.y + 24);
  EXPECT_EQ(floated->rect.width, 400);
}

TEST(DockArea, ATabDroppedOnTheLeftQuarterOf3DSplitsTheMiddleColumn) {
  DockFixture f;
  f.frame();
  // Over 3D's centre there is no target: releasing there (outside Tools' entry) floats the tab.
  const DockAreaResult centre = f.drag({100, dock_top + 10}, {{104, dock_top + 10}, {640, 450}});
  ASSERT_EQ(centre.actions.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<DockFloat<TabId>>(centre.actions[0]));

  const DockAreaResult left = f.drag({100, dock_top + 10}, {{104, dock_top + 10}, {300, 450}});
  ASSERT_EQ(left.actions.size(), 1u);
  EXPECT_EQ(left.actions[0], AppDockAction(DockMove<TabId>{true, dock_place<TabId>(DockSide::Left), tools, view}));
  f.apply();
  EXPECT_EQ(test::dock_state_text(f.state),
            "hsplit(1 280: stack(6 F260,8 A0 shut) | hsplit(2 400: hsplit(0 0.5: tabs(a0:0) | tabs(a0:1)) | "
            "stack(9 F440,5 F220,7 A0)))");
}

// Whether the frame's front layer has a vertex of that colour at that point.
bool front_layer_has(ImVec2 at, ImU32 colour) {
  const ImDrawList& list = *ImGui::GetForegroundDrawList();
  for (const ImDrawVert& v : list.VtxBuffer)
    if (std::abs(v.pos.x - at.x) < 0.01f && std::abs(v.pos.y - at.y) < 0.01f && v.col == colour) return true;
  return false;
}

TEST(DockArea, TheDropPreviewShowsWhereTheTabWouldGo) {
  DockFixture f;
  f.frame();
  const ImU32 accent = IM_COL32(0x3D, 0x8B, 0xFD, 0xFF);
  const ImU32 faint = IM_COL32(60, 141, 255, 38);  // the accent scaled by 0.15, premultiplied (9, 21, 38, 38)
  f.press_at(100, dock_top + 10);
  // Over 3D's left quarter: its left half (284 to 640), 1 point in, filled faintly and outlined.
  f.h.move(300, 450);
  f.frame();
  EXPECT_TRUE(front_layer_has({285, dock_top + 1}, faint));
  EXPECT_TRUE(front_layer_has({639, dock_top + dock_height - 1}, faint));
  // Over its middle: no target, only the outline of the window a drop would make.
  f.h.move(700, 450);
  f.frame();
  EXPECT_FALSE(front_layer_has({285, dock_top + 1}, faint));
  bool outline = false;
  for (const ImDrawVert& v : ImGui::GetForegroundDrawList()->VtxBuffer) outline = outline || v.col == accent;
  EXPECT_TRUE(outline);
  f.h.key(ui::Key::Escape);
  f.frame();
  f.h.release();
  f.frame();
}

TEST(DockArea, DraggingAStackHandleResizesTheTwoEntriesAroundIt) {
  DockFixture f;
  f.frame();
  const ui::Rect handle = f.h.widget("dock/stack-resize:0").rect;  // between Tools and Project
  const float y = handle.y + handle.h / 2;
  f.press_at(100, y);
  f.h.move(100, y - 20);
  const DockAreaResult& r = f.frame();
  ASSERT_EQ(r.actions.size(), 2u);
  const auto& upper = std::get<DockSetStackSize<TabId>>(r.actions[0]);
  const auto& lower = std::get<DockSetStackSize<TabId>>(r.actions[1]);
  EXPECT_EQ(upper.tab, tools);
  EXPECT_EQ(lower.tab, project);
  EXPECT_EQ(upper.size_kind, EntrySizeKind::Fixed);
  EXPECT_LT(upper.size, 600);
  EXPECT_FLOAT_EQ(upper.size + lower.size, 860);  // the pair keeps its weight, so the others keep their place
  f.h.release();
  f.frame();
}

TEST(DockArea, AFloatingGroupMovesByItsHandleAndEscapePutsItBack) {
  DockFixture f;
  ASSERT_TRUE(dock_apply_from_ui(f.state, DockFloat<TabId>{{400, 300, 300, 250}, hardware}));
  f.frame();
  f.frame();
  EXPECT_EQ(f.h.widget("dock/Hardware").rect.x, 412);
  f.press_at(405, 310);
  f.h.move(455, 330);
  const DockAreaResult& moved = f.frame();
  ASSERT_EQ(moved.actions.size(), 1u);
  EXPECT_EQ(moved.actions[0], AppDockAction(DockSetFloatingRect<TabId>{{450, 320, 300, 250}, hardware}));
  f.apply();
  f.frame();
  f.h.key(ui::Key::Escape);
  const DockAreaResult& back = f.frame();
  ASSERT_EQ(back.actions.size(), 1u);
  EXPECT_EQ(back.actions[0], AppDockAction(DockSetFloatingRect<TabId>{{400, 300, 300, 250}, hardware}));
  f.apply();
  f.h.move(500, 400);
  EXPECT_TRUE(f.frame().actions.empty());  // the move ended with Escape
  f.h.release();
  EXPECT_TRUE(f.frame().actions.empty());
}

TEST(DockArea, AFloatingGroupsGripResizesItWithinItsLimits) {
  DockFixture f;
  ASSERT_TRUE(dock_apply_from_ui(f.state, DockFloat<TabId>{{400, 300, 300, 250}, hardware}));
  f.frame();
  f.h.move(694, 544);  // in the 12-point grip at the bottom right
  f.frame();
  f.h.press();
  f.frame();
  f.h.move(714, 554);
  EXPECT_EQ(f.frame().actions, (std::vector<AppDockAction>{DockSetFloatingRect<TabId>{{400, 300, 320, 260}, hardware}}));
  f.h.move(100, 100);  // far too small: the group's least size, the style's least pane and its tab bar
  EXPECT_EQ(f.frame().actions, (std::vector<AppDockAction>{DockSetFloatingRect<TabId>{{400, 300, 96, 96 + 26}, hardware}}));
  f.h.release();
  f.frame();
}

TEST(DockArea, ATabDroppedOnAFloatingGroupsBodyJoinsIt) {
  DockFixture f;
  ASSERT_TRUE(dock_apply_from_ui(f.state, DockFloat<TabId>{{400, 300, 300, 250}, hardware}));
  f.frame();
  const DockAreaResult r = f.drag({100, dock_top + 10}, {{104, dock_top + 10}, {405, 540}});  // near its bottom-left corner
  ASSERT_EQ(r.actions.size(), 1u);
  EXPECT_EQ(r.actions[0], AppDockAction(DockMove<TabId>{true, dock_place<TabId>(DockSide::Center), tools, hardware}));
}

TEST(DockArea, AGroupOfTwelveTabsInANarrowColumnListsTheRestUnderItsOverflowButton) {
  DockFixture f;
  std::vector<TabId> many;
  for (TabId t = 20; t < 32; ++t) many.push_back(t);
  f.state = test::DockBuild<TabId>::state(test::DockBuild<TabId>::hsplit(
      test::DockBuild<TabId>::tabs(many, 5), test::DockBuild<TabId>::tabs({view}), SplitSizeKind::FirstFixed, 200));
  f.callbacks.title = [](TabId t) { return "Tab " + std::to_string(t); };
  f.callbacks.flags = [](TabId t) { return t == view ? TabFlags{false, false, false, false} : TabFlags{}; };
  f.frame();
  EXPECT_TRUE(f.h.find("dock/Tab 25"));  // the active tab is always shown
  std::size_t shown = 0;
  for (TabId t : many) shown += f.h.find("dock/Tab " + std::to_string(t)) != nullptr;
  EXPECT_GT(shown, 1u);
  EXPECT_LT(shown, 12u);
  for (TabId t : many)
    if (const auto* w = f.h.find("dock/Tab " + std::to_string(t))) {
      EXPECT_GE(w->rect.w, 40);
    }
  TabId hidden = 0;
  for (TabId t : many)
    if (!f.h.find("dock/Tab " + std::to_string(t))) hidden = t;
  f.h.move_to(f.h.widget("dock/…"));
  f.frame();
  f.h.press();
  f.frame();
  f.h.release();
  f.frame();
  f.frame();
  const std::string entry = "dock/…/Tab " + std::to_string(hidden);
  f.h.move_to(f.h.widget(entry));
  f.frame();
  f.h.press();
  f.frame();
  f.h.release();
  const DockAreaResult& r = f.frame();
  EXPECT_EQ(r.actions, (std::vector<AppDockAction>{DockFocus<TabId>{hidden}}));
  EXPECT_EQ(r.focused, hidden);
}

TEST(DockArea, AnInvalidLayoutOrStyleDrawsNothing) {
  DockFixture f;
  f.style.header_height = 0;
  EXPECT_EQ(f.frame().error, DockError::InvalidGeometry);
  EXPECT_TRUE(f.viewer.drawn.empty());
  f.style = app_dock_style(DockStyle{});
  f.state.floating.push_back({{tools}, 0, {0, 0, 100, 100}});  // Tools twice
  EXPECT_EQ(f.frame().error, DockError::DuplicatePanel);
  EXPECT_TRUE(f.viewer.drawn.empty());
}

}  // namespace
}  // namespace velk::dock_area_cases
