// The window's tabs: the layout it starts with, what the user may do with them, and its look.
#include "dock/window_tabs.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dock/testing/dock_text.h"
#include "dock/dock_tree.h"
#include "dock/dock_validate.h"

namespace velk {
namespace {

constexpr TabId tools = tab_id(AppTab::Tools), view = tab_id(AppTab::View3D), hardware = tab_id(AppTab::Hardware),
                properties = tab_id(AppTab::Properties);

// Tabs are listed from left to right and from top to bottom, and a collapsed entry such as
// Hardware counts too.
TEST(WindowTabs, TheDefaultLayoutIsValidAndListsTheSevenTabs) {
  const AppDockState layout = default_dock_layout();
  EXPECT_TRUE(validate_dock_state(layout));
  std::vector<std::string> titles;
  for (const TabId tab : list_dock_tabs(layout)) titles.emplace_back(app_tab_title(tab));
  EXPECT_EQ(titles, (std::vector<std::string>{"Tools", "Project", "Hardware", "3D", "AI assistant", "Model structure",
                                              "Properties"}));
  // In "1 280" the first number is the split's size kind and the second its size. "8 A0 shut" is
  // Hardware, an Auto entry that starts collapsed.
  EXPECT_EQ(test::dock_state_text(layout),
            "hsplit(1 280: stack(0 F600,6 F260,8 A0 shut) | hsplit(2 400: tabs(a0:1) | stack(9 F440,5 F220,7 A0)))");
}

TEST(WindowTabs, TitlesAndFlags) {
  // Written out by id, so a title moved to another place in the table fails here.
  const std::vector<std::string> want = {"Tools",   "3D",         "Front view", "Parts",    "Cutting",
                                         "Model structure", "Project", "Properties", "Hardware", "AI assistant"};
  for (TabId tab = 0; tab < app_tab_count; ++tab) {
    EXPECT_EQ(app_tab_title(tab), want[tab]);
    // The order is movable, floatable, closable, accepts_tabs: tabs other than "3D" lack only the
    // third.
    const TabFlags want_flags = tab == view ? TabFlags{false, false, false, false} : TabFlags{true, true, false, true};
    EXPECT_EQ(app_tab_flags(tab), want_flags);
    EXPECT_EQ(app_tab_size_limits(tab), (SizeLimits{0, 0, 1e6f, 1e6f}));
  }
  // 10 is the first id past the last tab, the edge of the range check.
  EXPECT_EQ(app_tab_title(10), "");
  EXPECT_EQ(app_tab_flags(200), (TabFlags{false, false, false, false}));
}

// Each action is sent as the user's. Some fail on permissions, others on their geometry or on a
// tab that is not there, and the expected error name tells these apart.
TEST(WindowTabs, TheUserMayRearrangeButNotCloseOrIntrudeOnTheCentralView) {
  const TabId right = dock_place<TabId>(DockSide::Right);
  struct Case {
    const char* name;
    AppDockAction action;
    std::string want;  // "ok", or the error's name
  };
  // "3D" neither moves nor takes tabs into its group, but it may still have neighbours: Tools may
  // not join it, yet may be placed to its right.
  const std::vector<Case> cases = {
      {"close Properties", DockClose<TabId>{properties}, "NotAllowed"},
      {"close 3D", DockClose<TabId>{view}, "NotAllowed"},
      {"float 3D", DockFloat<TabId>{{0, 0, 100, 100}, view}, "NotAllowed"},
      {"float Hardware with no width", DockFloat<TabId>{{0, 0, 0, 100}, hardware}, "InvalidGeometry"},
      {"move Tools into the 3D group", DockMove<TabId>{false, no_tab<TabId>, tools, view}, "NotAllowed"},
      {"open Parts into the 3D group", DockOpen<TabId>{tab_id(AppTab::Parts), view}, "NotAllowed"},
      {"focus a tab that is not in the layout", DockFocus<TabId>{tab_id(AppTab::Cutting)}, "MissingPanel"},
      {"move Tools right of 3D", DockMove<TabId>{true, right, tools, view}, "ok"},
      {"float Hardware", DockFloat<TabId>{{40, 40, 300, 200}, hardware}, "ok"},
      {"open Parts beside 3D", DockOpenBeside<TabId>{true, right, tab_id(AppTab::Parts), view}, "ok"},
  };
  // Each case starts from a new default layout, so one action cannot affect the next.
  for (const Case& c : cases) {
    AppDockState state = default_dock_layout();
    const auto got = dock_apply_from_ui(state, c.action);
    EXPECT_EQ(got ? "ok" : std::string(dock_error_name(got.error())), c.want) << c.name;
    if (!got) {
      // A refused action must leave the layout exactly as it was, with nothing half done.
      EXPECT_EQ(test::dock_state_text(state), test::dock_state_text(default_dock_layout())) << c.name;
    }
  }

  // The same close that the user was refused succeeds when the application asks for it, and the
  // tab is gone afterwards.
  AppDockState state = default_dock_layout();
  EXPECT_TRUE(dock_apply_from_app(state, AppDockAction{DockClose<TabId>{properties}}));
  EXPECT_FALSE(layout_holds(state, properties));
}

// Compared with the default layout's text, only "shut" after Hardware is gone. Its siblings stay
// open and keep their sizes.
TEST(WindowTabs, FocusingHardwareOpensOnlyItsEntry) {
  AppDockState state = default_dock_layout();
  ASSERT_TRUE(dock_apply_from_app(state, AppDockAction{DockFocus<TabId>{hardware}}));
  EXPECT_EQ(test::dock_state_text(state),
            "hsplit(1 280: stack(0 F600,6 F260,8 A0) | hsplit(2 400: tabs(a0:1) | stack(9 F440,5 F220,7 A0)))");
}

// Header height and font size must be above 0, while a gap of 0 is accepted. A NaN is refused even
// in the stroke's width.
TEST(DockStyle, SizesMustBeDrawable) {
  struct Case {
    const char* name;
    void (*change)(DockStyle&);
    bool usable;
  };
  const std::vector<Case> cases = {
      {"the defaults", [](DockStyle&) {}, true},
      {"a header of 5,000", [](DockStyle& s) { s.header_height = 5000; }, false},
      {"no header", [](DockStyle& s) { s.header_height = 0; }, false},
      {"no gap", [](DockStyle& s) { s.gap = 0; }, true},
      {"a negative minimum pane", [](DockStyle& s) { s.min_pane = -1; }, false},
      {"a stroke that is not a number", [](DockStyle& s) { s.separator_stroke.width = std::nanf(""); }, false},
      {"no font size", [](DockStyle& s) { s.font.size = 0; }, false},
      {"a font of 4,096", [](DockStyle& s) { s.font.size = 4096; }, true},
  };
  // Each case changes one field of a default style, so the verdict depends on that field alone.
  for (const Case& c : cases) {
    DockStyle style;
    c.change(style);
    EXPECT_EQ(validate_dock_style(style), c.usable) << c.name;
  }
}

// The sizes are multiplied by 1.5: the header goes from 26 to 39, the gap from 4 to 6 and the
// minimum pane from 96 to 144. Colours stay as they are.
TEST(DockStyle, AScaleGrowsEverySizeAndABrokenOneNone) {
  const DockStyle base = app_dock_style(DockStyle{});
  const DockStyle big = scaled_dock_style(base, 1.5f);
  EXPECT_EQ(big.header_height, 39);
  EXPECT_EQ(big.gap, 6);
  EXPECT_EQ(big.min_pane, 144);
  EXPECT_EQ(big.separator_stroke.width, 1.5f);
  EXPECT_EQ(big.font.size, 18);
  EXPECT_EQ(big.body_fill, base.body_fill);
  // Zero, a negative number, NaN and infinity cannot serve as a scale, and the style comes back
  // unchanged.
  for (float broken : {0.f, -2.f, std::nanf(""), INFINITY}) EXPECT_EQ(scaled_dock_style(base, broken), base) << broken;
}

// Checks both halves of the look: the minimum pane, stroke and colours set by app_dock_style, and
// the header height, gap and labels that come through from the default style.
TEST(DockStyle, TheWindowsLook) {
  const DockStyle style = app_dock_style(DockStyle{});
  EXPECT_TRUE(validate_dock_style(style));
  EXPECT_EQ(style.min_pane, 96);
  EXPECT_EQ(style.header_height, 26);
  EXPECT_EQ(style.gap, 4);
  // 0x232930 splits into the bytes 0x23, 0x29 and 0x30, with full opacity added.
  EXPECT_EQ(style.separator_stroke, (DockStroke{1, {0x23, 0x29, 0x30, 255}}));
  EXPECT_EQ(style.body_fill, (DockColor{0x3C, 0x44, 0x52, 255}));
  EXPECT_EQ(style.accent, (DockColor{0x3D, 0x8B, 0xFD, 255}));
  EXPECT_EQ(style.float_label, "Float panel");
  EXPECT_EQ(style.resize_window_label, "Resize panel window");
}

}  // namespace
}  // namespace velk
