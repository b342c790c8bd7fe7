// The frame's windows in the real frame: which are begun, their stable ids, closing them.
#include <gtest/gtest.h>

#include "app/command.h"
#include "core/json/json.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

TEST(FrameWindows, TheGuideRoomOrderAndLayoutWindowsAreBegunInOneFrame) {
  test::AppHarness h;
  h.app().help_open = h.app().room_open = h.app().order_open = h.app().kitchen_layout_open = true;
  h.frame();
  for (const char* drawn : {"Help/guide", "room/window", "order_card/window", "kitchen_layout/window"})
    EXPECT_TRUE(h.ui.find(drawn)) << drawn;
}

TEST(FrameWindows, TheLayoutBuildsTheKitchenAndClosesOnASuccess) {
  test::AppHarness h;
  ASSERT_TRUE(run_document_command(h.app(), "material.add", json::parse(R"({"name":"Chipboard 16","thickness":16})").value()));
  h.app().kitchen_layout_open = true;
  h.frame();
  EXPECT_EQ(h.app().kitchen_layout.material, "Chipboard 16");
  h.click("kitchen_layout/Build the kitchen");
  EXPECT_FALSE(h.app().kitchen_layout_open);
  EXPECT_FALSE(active_project(h.app())->cabinets.empty());
  h.frame();
  EXPECT_FALSE(h.ui.find("kitchen_layout/window"));
}

TEST(FrameWindows, WindowsNeedingAProjectCloseOnAReadOnlyModel) {
  test::AppHarness h;
  active_document(h.app()).history.reset();  // what a Bazis model tab holds
  h.app().room_open = h.app().order_open = h.app().kitchen_layout_open = true;
  h.frame();
  EXPECT_FALSE(h.app().room_open || h.app().order_open || h.app().kitchen_layout_open);
  EXPECT_FALSE(h.ui.find("room/window"));
}

}  // namespace
}  // namespace velk
