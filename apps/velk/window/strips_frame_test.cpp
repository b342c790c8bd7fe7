// The strips and the start page inside the window's real frame: what a click on them asks for.
#include <gtest/gtest.h>

#include "app/intent.h"
#include "velk/window/testing/app_harness.h"
#include "ui/icon_buttons.h"
#include "ui/ui_scale.h"
#include "velk/window/workplace.h"

namespace velk {
namespace {

TEST(WindowPanels, TheTopStripsKeepTheirHeights) {
  const WindowPanels p = window_panels(1400, 900);
  EXPECT_EQ(p.toolbar, (ui::Rect{0, 0, 1400, 34}));
  EXPECT_EQ(p.menu, (ui::Rect{0, 34, 1400, 24}));
  EXPECT_EQ(p.doc_tabs, (ui::Rect{0, 58, 1400, 26}));
  EXPECT_EQ(p.status, (ui::Rect{0, 876, 1400, 24}));
  EXPECT_EQ(p.central, (ui::Rect{0, 84, 1400, 792}));
}

TEST(Strips, TheToolbarAndTabsSitInTheirStripsAndAViewButtonLeavesTheStartPage) {
  test::AppHarness h;
  h.frame();
  const ui::WidgetRecord& new_button = h.ui.widget("New");
  EXPECT_EQ(new_button.rect.y, 4);  // 26 high, centred in the 34-point strip
  EXPECT_EQ(new_button.rect.h, 26);
  EXPECT_EQ(new_button.rect.x, 10);
  EXPECT_EQ(h.ui.widget("tab/Start").rect, (ui::Rect{32, 58, 110, 26}));
  EXPECT_EQ(h.ui.widget("tab/0").rect, (ui::Rect{142, 58, 180, 26}));
  EXPECT_FALSE(h.ui.widget("Undo").enabled);
  EXPECT_EQ(h.ui.widget("Undo").tooltip, "Undo (Ctrl+Z) (not available now)");
  EXPECT_NE(h.ui.find("Open…"), nullptr);  // the start page is up

  const FrameReport r = h.click("3D");
  EXPECT_EQ(r.applied, std::vector<Intent>{intent::ShowView{MainView::ThreeD}});
  EXPECT_FALSE(h.app().show_start_page);
  h.frame();
  EXPECT_EQ(h.ui.find("Open…"), nullptr);
  EXPECT_NE(h.ui.find("dock/Tools"), nullptr);

  h.click("tab/Start");
  EXPECT_TRUE(h.app().show_start_page);
  h.click("tab/0");  // the active tab only hides the page
  EXPECT_FALSE(h.app().show_start_page);
  EXPECT_EQ(h.app().documents.size(), 1u);
}

TEST(WindowPanels, TheStripsGrowWithTheInterfaceScale) {
  const WindowPanels p = window_panels(1400, 900, 1.5f);
  EXPECT_EQ(p.toolbar, (ui::Rect{0, 0, 1400, 51}));
  EXPECT_EQ(p.menu, (ui::Rect{0, 51, 1400, 36}));
  EXPECT_EQ(p.doc_tabs, (ui::Rect{0, 87, 1400, 39}));
  EXPECT_EQ(p.status, (ui::Rect{0, 864, 1400, 36}));
  EXPECT_EQ(p.central, (ui::Rect{0, 126, 1400, 738}));
}

TEST(Strips, TheButtonsTabsStartPageAndDockHeadersAreInPointsOfTheScale) {
  test::AppHarness h;
  ui::set_interface_scale(1.5f);
  h.frames(2);
  const ui::WidgetRecord& new_button = h.ui.widget("New");
  EXPECT_EQ(new_button.rect.x, 15);
  EXPECT_EQ(new_button.rect.y, 6);  // 39 high, centred in the 51 of the strip
  EXPECT_EQ(new_button.rect.h, 39);
  EXPECT_EQ(h.ui.widget("tab/Start").rect, (ui::Rect{48, 87, 165, 39}));
  EXPECT_EQ(h.ui.widget("tab/0").rect, (ui::Rect{213, 87, 270, 39}));
  EXPECT_EQ(h.ui.widget("Settings: language, grid").rect.h, 30);
  EXPECT_EQ(h.ui.widget("Open…").rect, (ui::Rect{51, 126 + 210, 330, 51}));
  h.click("3D");
  h.frames(2);
  EXPECT_EQ(h.ui.widget("dock/Tools").rect.h, 39);
}

TEST(Strips, PastTheStripsWidthTheActiveTabStaysInViewAndEveryTabCanBeReached) {
  test::AppHarness h;
  h.frame();
  for (int i = 0; i < 11; ++i) h.click("+");
  ASSERT_EQ(h.app().documents.size(), 12u);
  ASSERT_EQ(h.app().active_index, 11u);
  h.frame();
  // The tabs have 32 to 1360 of the strip; the scroll buttons the 40 after.
  const ui::Rect active = h.ui.widget("tab/11").rect;
  EXPECT_GE(active.x, 32);
  EXPECT_LE(active.x + active.w, 1360);
  EXPECT_EQ(h.ui.find("tab/0"), nullptr);  // scrolled out of the strip
  for (int i = 0; i < 20; ++i) {
    const ui::WidgetRecord* first = h.ui.find("tab/0");
    if (first && first->rect.x >= 32) break;
    h.click("tabs/earlier");
  }
  ASSERT_NE(h.ui.find("tab/0"), nullptr);
  EXPECT_EQ(h.ui.find("tab/11"), nullptr);  // scrolled out the other way
  h.click("tab/0");
  EXPECT_EQ(h.app().active_index, 0u);
  // The newest tab made active again is scrolled back into view.
  h.click("tabs/later");
  h.frame();
  apply(h.app(), intent::SwitchTab{11});
  h.frames(2);
  ASSERT_NE(h.ui.find("tab/11"), nullptr);
  EXPECT_LE(h.ui.widget("tab/11").rect.x + h.ui.widget("tab/11").rect.w, 1360);
}

TEST(Strips, ClosingAnInactiveTabDoesNotSwitchToItFirst) {
  test::AppHarness h;
  h.frame();
  h.click("+");
  ASSERT_EQ(h.app().documents.size(), 2u);
  EXPECT_EQ(h.app().active_index, 1u);
  h.app().documents[0].changed = true;
  h.frame();
  EXPECT_EQ(h.ui.find("close/0"), nullptr);  // shown on the active or hovered tab only
  ASSERT_NE(h.ui.find("close/1"), nullptr);
  h.ui.move_to(h.ui.widget("tab/0"));
  h.frame();
  const FrameReport r = h.click("close/0");
  EXPECT_EQ(r.applied, std::vector<Intent>{intent::CloseTab{0}});
  EXPECT_EQ(h.app().active_index, 1u);
  ASSERT_TRUE(h.app().close_request);  // a changed tab asks first
  EXPECT_EQ(h.app().close_request->index, 0u);
}

TEST(Strips, TheStatusBarShowsTheHoveredButtonsTip) {
  test::AppHarness h;
  h.frame();
  EXPECT_EQ(h.ui.widget("status").tooltip, "Start with a material: “Project” panel → “Materials”.");
  h.ui.move_to(h.ui.widget("Redo"));
  h.frame();
  EXPECT_EQ(h.ui.widget("status").tooltip, "ℹ Redo (Ctrl+Y) (not available now)");
  h.app().window_message = "no such part";
  h.frame();
  EXPECT_EQ(h.ui.widget("status").tooltip, "no such part");  // a message outranks the tip
  h.app().window_message.reset();
  h.ui.move(700, 500);
  h.frame();
  EXPECT_EQ(h.ui.widget("status").tooltip, "Start with a material: “Project” panel → “Materials”.");
}

TEST(StartPage, NewProjectOnAnUntouchedTabOnlyLeavesThePage) {
  test::AppHarness h;
  h.app().main_view = MainView::Cutting;
  h.frame();
  EXPECT_EQ(h.ui.widget("How to use").rect.y, 84 + 140 + 2 * 44);  // no samples here: the third row
  h.click("New project");
  EXPECT_EQ(h.app().documents.size(), 1u);
  EXPECT_FALSE(h.app().show_start_page);
  EXPECT_EQ(h.app().main_view, MainView::ThreeD);
}

}  // namespace
}  // namespace velk
