// The production tabs and the export menu inside the window's real frame: the cutting maps of a
// 200-cabinet kitchen made while frames go on, the parts table of all its parts, and the menu's
// entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "account/testing/env.h"
#include "account/testing/server.h"
#include "app/production/cutting_tab.h"
#include "app/production/production_intents.h"
#include "app/production/production_state.h"
#include "app/window_intents.h"
#include "core/util/read_file.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/thread_time.h"
#include "app/parts.h"
#include "app/testing/kitchen_project.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

using Clock = std::chrono::steady_clock;
using test::thread_time;

void open_kitchen(App& app, std::size_t cabinets, MainView view) {
  Document& d = active_document(app);
  Project project = test::kitchen_project(cabinets);
  d.history = ProjectHistory{.project = project};
  d.job = project_job(std::move(project));
  refresh_parts(app);
  app.show_start_page = false;
  app.main_view = view;
}

// A frame's budget, counted in the interface thread's own time.
constexpr auto production_frame_budget = std::chrono::milliseconds(16);

TEST(ProductionFrame, TheKitchensMapsAreMadeWhileFramesGoOn) {
  test::AppHarness h;
  // The empty window the user has before the kitchen comes in, drawn once unmeasured: a fresh
  // process's first frame pays for its own start (code and heap pages first touched), which is not
  // what is measured here. The Cutting tab's first frames with the kitchen stay measured.
  h.app().show_start_page = false;
  h.frame();
  open_kitchen(h.app(), 200, MainView::Cutting);
  ASSERT_EQ(active_document(h.app()).job.parts.size(), 2147u);
  int frames_while_making = 0;
  Clock::duration longest{};
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!cutting_maps_current(h.app()) && Clock::now() < deadline) {
    const auto start = thread_time();
    h.frame();
    longest = std::max<Clock::duration>(longest, thread_time() - start);
    ++frames_while_making;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(cutting_maps_current(h.app()));
  RecordProperty("longest_frame_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
  EXPECT_GT(frames_while_making, 1);
  EXPECT_LT(longest, production_frame_budget)
      << std::chrono::duration_cast<std::chrono::microseconds>(longest).count() << " µs";
  h.frame();
  const std::vector<CuttingMap>& maps = h.app().production->cutting.maps->maps;
  EXPECT_EQ(maps, build_cutting_maps(active_document(h.app()).job, window_default_sheet, std::nullopt, 0.3));
  // Every material's sheets are in the row (the 3 m worktops fit no sheet); the first is drawn.
  for (const CuttingMap& map : maps) {
    if (map.result.sheets.empty()) continue;
    EXPECT_NE(h.ui.find("dock/" + std::string(material_name_of(map.material)) + " — 1"), nullptr) << map.material;
  }
  ASSERT_NE(h.ui.find("dock/sheet_line"), nullptr);
  EXPECT_TRUE(h.ui.widget("dock/sheet_line").value->starts_with("Parts on sheet: "));
}

TEST(ProductionFrame, ChoosingASheetAndTheStoreCheckbox) {
  test::AppHarness h;
  open_kitchen(h.app(), 6, MainView::Cutting);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!cutting_maps_current(h.app()) && Clock::now() < deadline) h.frame();
  h.frame();
  const CuttingMap& first = h.app().production->cutting.maps->maps[0];
  ASSERT_GE(first.result.sheets.size(), 1u);
  const std::string second = "dock/" + std::string(material_name_of(h.app().production->cutting.maps->maps[1].material)) + " — 1";
  const FrameReport r = h.click(second);
  EXPECT_NE(std::ranges::find(r.applied, Intent(intent::SelectCuttingSheet{first.result.sheets.size()})),
            r.applied.end());
  EXPECT_EQ(active_document(h.app()).cutting_sheet, first.result.sheets.size());
  const FrameReport ticked = h.click("dock/Cut from the offcut store first (0 offcuts)");
  EXPECT_TRUE(h.app().production->cutting.store_first);
  EXPECT_NE(std::ranges::find(ticked.applied, Intent(intent::SetCuttingOptions{window_default_sheet, true})),
            ticked.applied.end());
  h.frame();
  EXPECT_NE(h.ui.find("dock/Write to the store"), nullptr);
}

TEST(ProductionFrame, ThePartsTabListsEveryPartWithinAFrame) {
  test::AppHarness h;
  open_kitchen(h.app(), 200, MainView::Parts);
  h.frames(3);
  std::vector<Clock::duration> times;
  for (int i = 0; i < 15; ++i) {
    const auto start = thread_time();
    h.frame();
    times.push_back(thread_time() - start);
  }
  std::ranges::sort(times);
  EXPECT_LT(times[times.size() / 2], std::chrono::milliseconds(16));
}

TEST(ProductionFrame, TheExportButtonOpensTheMenuAndAnEntryStartsItsExport) {
  test::AppHarness h;
  h.app().show_start_page = false;
  h.frame();
  h.click("Export");
  h.frame();  // a popup is laid out in the frame after it opens
  ASSERT_NE(h.ui.find("Export/smeta"), nullptr);
  const FrameReport r = h.click("Export/smeta");
  EXPECT_EQ(r.applied, std::vector<Intent>{intent::StartExport{"smeta"}});
  ASSERT_EQ(h.fake.platform->dialogs.size(), 1u);
  EXPECT_EQ(h.fake.platform->dialogs[0].suggested_name, "New project estimate.csv");
}

TEST(ProductionFrame, FramesGoOnWhileTheServerMakesTheDocument) {
  test::TestFolder folder;
  test::TestServer server;
  test::ScopedEnv env;
  env.set("HOME", (folder / "home").string())
      .set("XDG_CONFIG_HOME", (folder / "config").string())
      .set("VELK_SERVER", server.address());
  test::UseFakeStore store;
  test::AppHarness h;
  open_kitchen(h.app(), 20, MainView::Parts);
  active_document(h.app()).file_path = folder / "Kitchen.velk";
  h.fake.platform->dialog_answers.push_back(std::optional(folder / "Kitchen specification.csv"));
  server.reply(test::Reply{.body = R"({"files":[{"name":"","data":"eA=="}],"summary":[]})",
                           .delay = std::chrono::milliseconds(400)});
  // The kitchen as the user has it before asking for the export, drawn once unmeasured: a fresh
  // process's first frame pays for its own start, not for the export going on.
  h.frame();
  apply(h.app(), intent::StartExport{"spec"});
  int frames = 0;
  Clock::duration longest{};
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (h.app().production->export_job && Clock::now() < deadline) {
    const auto start = thread_time();
    h.frame();
    longest = std::max<Clock::duration>(longest, thread_time() - start);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  RecordProperty("longest_frame_us", static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
  EXPECT_GT(frames, 5);
  EXPECT_LT(longest, production_frame_budget);
  EXPECT_EQ(h.app().status_text, "Saved: " + (folder / "Kitchen specification.csv").string() + " (1)");
  EXPECT_EQ(read_file_if_present((folder / "Kitchen specification.csv").string()).value(), std::optional<std::string>("x"));

  h.fake.platform->dialog_answers.push_back(std::optional(folder / "Kitchen.obj"));
  server.reply(test::Reply{500, "oops"});
  apply(h.app(), intent::StartExport{"obj"});
  while (h.app().production->export_job && Clock::now() < deadline) h.frame();
  EXPECT_EQ(h.app().window_message, std::optional<std::string>("server error"));
}

}  // namespace
}  // namespace velk
