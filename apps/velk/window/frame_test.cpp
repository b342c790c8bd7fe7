/*
 * These tests start an App from command-line arguments and drive whole frames through a harness
 * with a fake window. State is set directly on the App or the window, a frame or a click then
 * runs, and the checks read the frame's report, the window's counters and the App. A click takes
 * effect in its own frame, but what follows from it may need one more, so the number of frames
 * between steps matters.
 */
#include "velk/window/frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command.h"
#include "app/frame_logic.h"
#include "app/intent.h"
#include "app/tabs.h"
#include "app/testing/start_files.h"
#include "core/io/project_files/project_file.h"
#include "core/util/read_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/testing/app_harness.h"
#include "velk/window/start_options.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

TEST(StartWithFiles, EachFileOpensInATabAndOneThatCannotLeavesItsMessage) {
  test::TestFolder folder;
  Project a = new_project("Hall");
  a.materials.push_back({.name = "Oak", .thickness = 18});
  // Stops here with a plain failure if the test data is absent, before copy_file would throw.
  ASSERT_TRUE(read_file(VELK_BAZIS_TESTDATA "/pawn-white.fr3d"));
  std::filesystem::copy_file(VELK_BAZIS_TESTDATA "/pawn-white.fr3d", folder / "b.fr3d");
  test::make_file(folder / "a.velk", save_project(a).value());
  const std::string missing = (folder / "missing.velk").string();

  App app = make_app(Args{(folder / "a.velk").string(), missing, (folder / "b.fr3d").string(), "--quad"},
                     std::make_shared<test::FakePlatform>());
  // The start page is already hidden before a start file has been taken; the documents are counted
  // only after the next call.
  EXPECT_FALSE(app.show_start_page);
  test::take_all_start_files(app);
  ASSERT_EQ(app.documents.size(), 2u);
  EXPECT_EQ(document_name(app.documents[0]), "Hall");
  EXPECT_TRUE(app.documents[0].history);
  EXPECT_EQ(document_name(app.documents[1]), "b");
  EXPECT_FALSE(app.documents[1].history);  // the model is read-only
  // The missing file adds no tab, so three paths give indexes 0 and 1, and the last one opened is
  // active.
  EXPECT_EQ(app.active_index, 1u);
  EXPECT_EQ(app.window_message, missing + ": No such file or directory");
  EXPECT_FALSE(app.show_start_page);
}

TEST(Frame, TheCloseDialogAnswersThroughTheFrameAndTheWindowThenCloses) {
  test::AppHarness h;
  // The command marks the first document as changed; the second tab is new and has nothing to
  // save.
  ASSERT_TRUE(run_document_command(h.app(), "guide.clear", json::Value(json::Object{})));
  open_document_tab(h.app(), new_document());

  h.window.close_asked = true;
  FrameReport report = h.frame();
  EXPECT_EQ(h.window.cancelled_closes, 1);
  EXPECT_EQ(h.window.repaint_within, 0ms);
  EXPECT_TRUE(report.applied.empty());
  // The changed document is in front while the dialog asks about it.
  EXPECT_EQ(h.app().active_index, 0u);
  h.frame();  // a window that sizes itself to its content is laid out in its first frame, shown from the second
  EXPECT_EQ(h.ui.widget("Close project/Save").rect.y, h.ui.widget("Close project/Cancel").rect.y);

  report = h.click("Close project/Don't save");
  EXPECT_EQ(report.applied, (std::vector<Intent>{intent::AnswerCloseDialog{CloseChoice::DontSave}}));
  // The answer is applied in the click's frame, but the window closes only in the next one.
  EXPECT_EQ(h.window.closes, 0);
  h.frame();  // nothing changed is left: the exit goes on without input
  EXPECT_EQ(h.window.closes, 1);
  h.frame();
  EXPECT_FALSE(h.ui.find("Close project/Save"));
}

TEST(Frame, CancelInTheCloseDialogKeepsTheWindowAndTheChanges) {
  test::AppHarness h;
  ASSERT_TRUE(run_document_command(h.app(), "guide.clear", json::Value(json::Object{})));
  h.window.close_asked = true;
  // The first frame raises the dialog and the second shows it laid out, so the click finds its
  // button.
  h.frames(2);
  const FrameReport report = h.click("Close project/Cancel");
  EXPECT_EQ(report.applied, (std::vector<Intent>{intent::AnswerCloseDialog{CloseChoice::Cancel}}));
  h.frame();
  EXPECT_EQ(h.window.closes, 0);
  EXPECT_FALSE(h.app().closing);
  EXPECT_TRUE(active_document(h.app()).changed);
  // No frame at once: the next comes when the changed document's autosave is due.
  EXPECT_EQ(h.window.repaint_within, std::chrono::steady_clock::duration(autosave_interval));
}

}  // namespace
}  // namespace velk
