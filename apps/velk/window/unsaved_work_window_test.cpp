/*
 * Checks the recovery copies from both ends: which ones make_app offers at start, judged by their
 * age and the arguments, and what the window's buttons do to them. Both tests write real copies
 * into a temporary configuration folder through leave_copies; the second clicks through the app
 * harness and then looks at the App's state and at the disk.
 */
#include "velk/window/unsaved_work_window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/recovery.h"
#include "app/window_intents.h"
#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/start_options.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Two copies in the configuration folder's recovery, written `age` ago.
void leave_copies(const fs::path& config, std::chrono::seconds age) {
  const fs::path folder = config / "recovery";
  // Without a project path the row's tooltip reads "not saved to a file yet"; the Kitchen copy
  // below has one and shows it.
  ASSERT_TRUE(write_recovery_copy(folder, 0x11, std::nullopt, new_project("Hall")));
  ASSERT_TRUE(write_recovery_copy(folder, 0x22, fs::path("/p/Kitchen.velk"), new_project("Kitchen")));
  // The copies have just been written, so their file times are moved back to give them the wanted
  // age.
  for (const auto& e : fs::directory_iterator(folder)) fs::last_write_time(e.path(), fs::file_time_type::clock::now() - age);
}

TEST(UnsavedWorkWindow, TheStartOffersOldCopiesOnlyAndNotForAPicture) {
  test::TestFolder dir;
  auto platform = std::make_shared<test::FakePlatform>();
  platform->folder = dir / "config";
  leave_copies(dir / "config", 100s);
  EXPECT_TRUE(make_app({}, platform).recovered_copies.empty());  // perhaps a window that still runs
  // The same two ids are written again, so the folder still holds two copies, now 130 s old
  // instead of 100 s.
  leave_copies(dir / "config", 130s);
  EXPECT_EQ(make_app({}, platform).recovered_copies.size(), 2u);
  EXPECT_TRUE(make_app(std::vector<std::string>{"--screenshot", "s.png"}, platform).recovered_copies.empty());
}

TEST(UnsavedWorkWindow, RowsShowNameAgeAndFileAndTheButtonsOpenDeleteAndClose) {
  test::AppHarness h;
  test::TestFolder dir;
  h.fake.platform->folder = dir / "config";
  leave_copies(dir / "config", 130s);
  h.app().recovered_copies = scan_recovery_folder(dir / "config/recovery", std::chrono::system_clock::now());
  ASSERT_EQ(h.app().recovered_copies.size(), 2u);
  // Both copies have almost the same file time, so the test looks up which row is which instead of
  // assuming an order.
  const bool kitchen_first = h.app().recovered_copies[0].id == 0x22;
  const std::string kitchen_row = kitchen_first ? "row 0" : "row 1", hall_row = kitchen_first ? "row 1" : "row 0";
  h.frames(2);
  EXPECT_EQ(h.ui.widget("Unsaved work/" + kitchen_row + "/Kitchen — 0 min ago").tooltip, "/p/Kitchen.velk");
  EXPECT_EQ(h.ui.widget("Unsaved work/" + hall_row + "/Hall — 0 min ago").tooltip, "not saved to a file yet");

  FrameReport report = h.click("Unsaved work/" + hall_row + "/Open");
  ASSERT_EQ(report.applied.size(), 1u);
  EXPECT_EQ(document_name(active_document(h.app())), "Hall");
  EXPECT_TRUE(active_document(h.app()).changed);
  // Opening Hall took it off the list, so Kitchen is now row 0 whichever row it had before.
  ASSERT_EQ(h.app().recovered_copies.size(), 1u);

  report = h.click("Unsaved work/row 0/Delete");
  EXPECT_EQ(report.applied, (std::vector<Intent>{intent::DeleteRecoveredCopy{0}}));
  EXPECT_FALSE(fs::exists(dir / "config/recovery" / recovery_file_name(0x22)));
  EXPECT_TRUE(h.app().recovered_copies.empty());
  // One more frame is drawn from the emptied list before looking for the button.
  h.frame();
  EXPECT_EQ(h.ui.find("Unsaved work/row 0/Delete"), nullptr);  // the window has gone with its rows
}

}  // namespace
}  // namespace velk
