// The frame's windows in the real frame: which are begun, their stable ids, closing them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/side_window_frames.h"
#include "core/json/json.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

TEST(FrameWindows, TheGuideRoomOrderAndLayoutWindowsAreBegunInOneFrame) {
  test::AppHarness h;
  // All four flags are set before the one frame, so no window may depend on an earlier frame to
  // begin.
  for (const Window w : {Window::Help, Window::Room, Window::OrderCard, Window::KitchenLayout}) h.app().open_windows.set(w, true);
  h.frame();
  for (const char* drawn : {"Help/guide", "room/window", "order_card/window", "kitchen_layout/window"})
    EXPECT_TRUE(h.ui.find(drawn)) << drawn;
}

TEST(FrameWindows, TheLayoutBuildsTheKitchenAndClosesOnASuccess) {
  test::AppHarness h;
  // The new project needs a material first, because the layout window picks one up when it is
  // drawn.
  ASSERT_TRUE(run_document_command(h.app(), "material.add", json::parse(R"({"name":"Chipboard 16","thickness":16})").value()));
  h.app().open_windows.set(Window::KitchenLayout, true);
  // This frame fills in the material choice that the build then uses.
  h.frame();
  EXPECT_EQ(h.app().kitchen_layout.material, "Chipboard 16");
  h.click("kitchen_layout/Build the kitchen");
  // The flag is cleared within the click's frame, while the widget is gone only from the next
  // frame drawn.
  EXPECT_FALSE(h.app().open_windows.contains(Window::KitchenLayout));
  EXPECT_FALSE(active_project(h.app())->cabinets.empty());
  h.frame();
  EXPECT_FALSE(h.ui.find("kitchen_layout/window"));
}

TEST(FrameWindows, WindowsNeedingAProjectCloseOnAReadOnlyModel) {
  test::AppHarness h;
  // Without a history the active document has no project to edit.
  active_document(h.app()).history.reset();  // what a Bazis model tab holds
  for (const Window w : {Window::Room, Window::OrderCard, Window::KitchenLayout}) h.app().open_windows.set(w, true);
  h.frame();
  // One frame is enough both to clear the three flags and to leave the room window undrawn.
  EXPECT_FALSE(h.app().open_windows.contains(Window::Room) || h.app().open_windows.contains(Window::OrderCard) || h.app().open_windows.contains(Window::KitchenLayout));
  EXPECT_FALSE(h.ui.find("room/window"));
}

// The frame of the window's kind among the intents a frame applied.
template <class Frame>
std::optional<Frame> reported(const FrameReport& report) {
  // Skips other intents, a finish without a frame, and frames of another window kind, then returns
  // a copy of the first match. With a room frame and an orders frame in the report, asking for
  // OrdersFrame passes over the room's.
  for (const Intent& applied : report.applied)
    if (const auto* finish = applied.get_if<intent::FinishSideWindow>(); finish && finish->frame)
      if (const auto* frame = std::get_if<Frame>(&finish->frame->window)) return *frame;
  // Empty means that no window of this kind reported, so callers assert on the result before they
  // dereference it.
  return std::nullopt;
}

// Keeps the queue's order and drops the parameters, so a check compares only which commands were
// asked for.
std::vector<std::string> names(const std::vector<intent::RunCommand>& queue) {
  std::vector<std::string> out;
  for (const intent::RunCommand& c : queue) out.push_back(c.name);
  return out;
}

// The side windows draw from a read-only App, so what a click does reaches the App only as the
// intent the frame's report lists; applying it ran the command.
TEST(FrameWindows, WhatTheSideWindowsDoIsInTheFramesReport) {
  using Names = std::vector<std::string>;
  // Declared outside the loop because a case captures it by reference; the folder has to outlive
  // every case.
  test::TestFolder orders;
  // One row of the table: `open` prepares the App, `click` is the path of the widget to press, and
  // `check` reads the report together with the App after that same frame.
  struct Case {
    const char* window;
    std::function<void(App&)> open;
    const char* click;
    std::function<void(const FrameReport&, const App&)> check;
  };
  // A failed ASSERT returns from this lambda only, so the case would still go on to its click.
  const auto add = [](App& app, const char* name, const char* params) {
    ASSERT_TRUE(run_document_command(app, name, json::parse(params).value()));
  };
  const Case cases[] = {
      {"room", [](App& app) { app.open_windows.set(Window::Room, true); }, "room/Create the room",
       [](const FrameReport& report, const App& app) {
         // Guards the dereference below; on a failure only this check ends and the loop goes on to
         // the next case.
         ASSERT_TRUE(reported<RoomFrame>(report));
         EXPECT_EQ(names(reported<RoomFrame>(report)->asked.queue), Names{"room.set"});
         EXPECT_TRUE(active_project(app)->room);
       }},
      {"kitchen layout",
       [&](App& app) {
         add(app, "material.add", R"({"name":"Chipboard 16","thickness":16})");
         app.open_windows.set(Window::KitchenLayout, true);
       },
       "kitchen_layout/Build the kitchen",
       [](const FrameReport& report, const App& app) {
         ASSERT_TRUE(reported<KitchenLayoutFrame>(report));
         // The layout reports a flag instead of a queue of command names, so the cabinets in the
         // project show that the build ran.
         EXPECT_TRUE(reported<KitchenLayoutFrame>(report)->build);
         EXPECT_FALSE(active_project(app)->cabinets.empty());
       }},
      {"order card",
       [](App& app) {
         app.open_windows.set(Window::OrderCard, true);
         // Stands in for picking the state from the list, so that the button has a choice to
         // apply.
         app.order_card.state_choice = "Prepaid";
       },
       "order_card/Set the state",
       [](const FrameReport& report, const App& app) {
         ASSERT_TRUE(reported<OrderCardFrame>(report));
         EXPECT_EQ(names(reported<OrderCardFrame>(report)->queue), Names{"order.state"});
         EXPECT_EQ(active_project(app)->order.states.size(), 1u);
       }},
      {"collections",
       [&](App& app) {
         add(app, "material.add", R"({"name":"Oak 16","thickness":16})");
         // The collection is saved from the kitchen's materials, so a cabinet has to use one.
         add(app, "cabinet.add", R"({"width":600,"height":720,"depth":560,"material":"Oak 16","doors":1})");
         app.open_windows.set(Window::Collections, true);
         app.collection_name = "Classic";
       },
       "collections/Save the kitchen's materials as a collection",
       [](const FrameReport& report, const App& app) {
         ASSERT_TRUE(reported<CollectionsFrame>(report));
         EXPECT_EQ(names(reported<CollectionsFrame>(report)->queue), Names{"collection.save"});
         EXPECT_EQ(active_project(app)->pricing.collections.size(), 1u);
       }},
      {"orders",
       [&](App& app) {
         app.open_windows.set(Window::Orders, true);
         // Points the window at an empty folder of the test's own, so the result doesn't depend on
         // orders kept on the machine.
         app.settings.orders_dir = orders.path().string();
       },
       "Orders/Refresh",
       [](const FrameReport& report, const App&) {
         ASSERT_TRUE(reported<OrdersFrame>(report));
         // Refreshing is a request flag in the frame, with no command queued for the project.
         EXPECT_TRUE(reported<OrdersFrame>(report)->requests.refresh);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // A new harness for each case keeps open windows, documents and settings from reaching the
    // next one.
    test::AppHarness h;
    c.open(h.app());
    h.frames(2);  // a table lays out its columns in the first frame it is drawn
    const FrameReport report = h.click(c.click);
    c.check(report, h.app());
  }
}

}  // namespace
}  // namespace velk
