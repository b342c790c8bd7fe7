// The dock in the window's frame: what the user does with it comes back as dock intents, applied
// after drawing; the start-up's tab choice shows from the first frame.
#include "app/intent.h"
#include "velk/window/dock_step.h"

#include <gtest/gtest.h>

#include "dock/testing/dock_text.h"
#include "velk/window/start_options.h"
#include "velk/window/testing/app_harness.h"

namespace velk::dock_step_cases {
namespace {

TEST(DockStep, ASeparatorDragIsOneDockIntentPerFrameAppliedAfterDrawing) {
  test::AppHarness h;
  h.app().show_start_page = false;  // the page replaces the dock
  h.frame();
  EXPECT_EQ(h.ui.widget("dock/Tools").rect.w, 280);
  EXPECT_EQ(h.ui.widget("dock/Properties").rect.x, 1000);
  h.ui.move(282, 400);
  h.frame();
  h.ui.press();
  EXPECT_TRUE(h.frame().applied.empty());
  h.ui.move(292, 400);
  const FrameReport report = h.frame();
  EXPECT_EQ(report.applied, (std::vector<Intent>{intent::Dock{DockResizeSplit{{}, SplitSizeKind::FirstFixed, 290}}}));
  h.ui.release();
  h.frame();
  EXPECT_EQ(h.ui.widget("dock/Tools").rect.w, 290);
  EXPECT_EQ(h.app().status_text, "");
}

TEST(DockStep, TheStartUpsTabIsShownAndSwitchingTheCentralViewKeepsTheLayout) {
  test::AppHarness h;
  const std::vector<std::string> args{"--tab", "library"};
  h.fake.app = make_app(args, h.fake.platform);
  h.frame();
  EXPECT_TRUE(h.app().dock_focus.empty());
  const std::string layout = test::dock_state_text(h.app().dock);
  EXPECT_EQ(layout, "hsplit(1 280: stack(0 F600,6 F260,8 A0) | hsplit(2 400: tabs(a0:1) | stack(9 F440,5 F220,7 A0)))");
  h.app().main_view = MainView::Parts;
  h.frames(2);
  EXPECT_EQ(test::dock_state_text(h.app().dock), layout);
}

}  // namespace
}  // namespace velk::dock_step_cases
