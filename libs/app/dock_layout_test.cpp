// The App's dock layout: the user's actions under the tabs' permissions, the start-up's focus.
#include "app/dock_layout.h"

#include <gtest/gtest.h>

#include "app/intent.h"
#include "app/testing/fake_platform.h"
#include "dock/testing/dock_text.h"

namespace velk::dock_layout_cases {
namespace {

constexpr TabId tools = tab_id(AppTab::Tools), view = tab_id(AppTab::View3D), hardware = tab_id(AppTab::Hardware);

TEST(DockLayout, ARefusedActionChangesNothingAndShowsInTheStatusLine) {
  test::FakeApp f;
  const std::string before = test::dock_state_text(f.app.dock);
  struct Case {
    AppDockAction action;
    const char* status;
  };
  for (const Case& c : {Case{DockMove<TabId>{false, no_tab<TabId>, tools, view}, "Layout: NotAllowed"},
                        Case{DockFocus<TabId>{tab_id(AppTab::Cutting)}, "Layout: MissingPanel"},
                        Case{DockFloat<TabId>{{0, 0, 0, 10}, tools}, "Layout: InvalidGeometry"}}) {
    f.app.status_text.clear();
    apply(f.app, intent::Dock{c.action});
    EXPECT_EQ(f.app.status_text, c.status);
    EXPECT_EQ(test::dock_state_text(f.app.dock), before);
  }
  // The following actions still apply.
  Outbox out{intent::Dock{DockClose<TabId>{tools}}, intent::Dock{DockFloat<TabId>{{40, 40, 300, 200}, hardware}}};
  apply_all(f.app, out);
  EXPECT_EQ(f.app.status_text, "Layout: NotAllowed");
  ASSERT_EQ(f.app.dock.floating.size(), 1u);
  EXPECT_EQ(f.app.dock.floating[0].tabs, std::vector<TabId>{hardware});
}

TEST(DockLayout, TheStartUpsTabsAreFocusedOnceInOrder) {
  test::FakeApp f;
  f.app.dock_focus = {AppTab::Hardware, AppTab::Cutting};
  apply_dock_focus(f.app);
  EXPECT_TRUE(f.app.dock_focus.empty());
  // Hardware's collapsed entry opens; a tab that is not in the layout is refused.
  EXPECT_EQ(test::dock_state_text(f.app.dock),
            "hsplit(1 280: stack(0 F600,6 F260,8 A0) | hsplit(2 400: tabs(a0:1) | stack(9 F440,5 F220,7 A0)))");
  EXPECT_EQ(f.app.status_text, "Layout: MissingPanel");
}

}  // namespace
}  // namespace velk::dock_layout_cases
