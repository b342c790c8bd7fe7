/*
 * Drives the frame logic on a fake app and platform, without a real window or real waiting. The
 * exit tests send a close request through `app_logic`, answer the dialog with intents and run
 * further frames to see the sequence go on or stop. The autosave tests pass times counted from
 * `last_autosave`, so the results do not depend on the real clock.
 */
#include "app/frame_logic.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/intent.h"
#include "app/testing/fake_platform.h"
#include "core/util/testing/test_folder.h"
#include "core/json/testing/json_literal.h"

namespace velk {
namespace {

using namespace std::chrono_literals;

// Three tabs: the first and the last changed.
test::FakeApp three_tabs_two_changed() {
  // The fake app starts with one document, so the two opened here become tabs 1 and 2.
  test::FakeApp f;
  f.app.documents[0].changed = true;
  open_document_tab(f.app, new_document());
  open_document_tab(f.app, new_document());
  f.app.documents[2].changed = true;
  // Makes the unchanged middle tab active, so that a later move to tab 0 can be put down to the
  // exit step.
  switch_document(f.app, 1);
  return f;
}

WindowRequests frame(test::FakeApp& f, bool close_requested = false) {
  return app_logic(f.app, {.now = f.platform->clock, .close_requested = close_requested});
}

TEST(WindowExit, ChangedTabsAreAskedAboutOneByOneThenTheWindowCloses) {
  test::FakeApp f = three_tabs_two_changed();
  // One frame does it all: the close is cancelled, `closing` is set, the first changed tab is made
  // active and its dialog requested, and a repaint is asked for at once.
  WindowRequests r = frame(f, true);
  EXPECT_TRUE(r.cancel_close);
  EXPECT_FALSE(r.close);
  EXPECT_EQ(r.repaint_within, 0s);
  EXPECT_TRUE(f.app.closing);
  EXPECT_EQ(f.app.active_index, 0u);
  EXPECT_EQ(f.app.close_request, (CloseRequest{"New project", 0}));

  // The dialog stays open: nothing moves on without an answer.
  EXPECT_FALSE(frame(f).close);
  EXPECT_EQ(f.app.close_request, (CloseRequest{"New project", 0}));

  // Dropping tab 0 moves the other changed document from index 2 to 1, which is where the next
  // frame finds it.
  apply(f.app, intent::AnswerCloseDialog{CloseChoice::DontSave});
  EXPECT_EQ(f.app.documents.size(), 2u);
  r = frame(f);
  EXPECT_FALSE(r.close);
  EXPECT_EQ(f.app.active_index, 1u);
  EXPECT_EQ(f.app.close_request, (CloseRequest{"New project", 1}));

  apply(f.app, intent::AnswerCloseDialog{CloseChoice::DontSave});
  // No changed document is left, so the step clears `closing` and lets the window close, although
  // the unchanged tab is still open.
  r = frame(f);
  EXPECT_TRUE(r.close);
  EXPECT_FALSE(f.app.closing);
}

TEST(WindowExit, CancelAtAnyPointKeepsTheWindowAndStopsTheSequence) {
  // The number is also how many tabs were discarded before the cancel, hence 3 - `cancel_at`
  // documents at the end.
  for (int cancel_at : {0, 1}) {
    test::FakeApp f = three_tabs_two_changed();
    frame(f, true);
    if (cancel_at == 1) {
      apply(f.app, intent::AnswerCloseDialog{CloseChoice::DontSave});
      frame(f);
    }
    apply(f.app, intent::AnswerCloseDialog{CloseChoice::Cancel});
    EXPECT_FALSE(f.app.closing) << cancel_at;
    const WindowRequests r = frame(f);
    EXPECT_FALSE(r.close) << cancel_at;
    EXPECT_FALSE(f.app.close_request) << cancel_at;
    EXPECT_EQ(f.app.documents.size(), 3u - cancel_at);
  }
}

TEST(WindowExit, ClosesAtOnceWithoutChangesOrWhileAScreenshotIsPending) {
  test::FakeApp unchanged;
  open_document_tab(unchanged.app, new_document());
  // Comparing the whole struct also shows that the step returned before asking for a repaint:
  // `repaint_within` is still the default 60 s.
  EXPECT_EQ(frame(unchanged, true), (WindowRequests{.close = true}));

  test::FakeApp shot = three_tabs_two_changed();
  shot.app.screenshot_path = "s.png";
  const WindowRequests r = frame(shot, true);
  EXPECT_TRUE(r.close);
  EXPECT_FALSE(r.cancel_close);
  EXPECT_FALSE(shot.app.closing);
  EXPECT_FALSE(shot.app.close_request);

  // Without a close request the frame asks only for its next frame within a minute.
  test::FakeApp idle;
  EXPECT_EQ(frame(idle), WindowRequests{});
}

TEST(WindowExit, ACancelledSaveInTheDialogStopsTheExit) {
  test::FakeApp f = three_tabs_two_changed();
  frame(f, true);
  // Document 0 has no file path, so saving has to open a dialog.
  apply(f.app, intent::AnswerCloseDialog{CloseChoice::Save});  // the save dialog is cancelled
  EXPECT_EQ(f.platform->dialogs.size(), 1u);
  EXPECT_FALSE(f.app.closing);
  EXPECT_EQ(f.app.documents.size(), 3u);
  EXPECT_TRUE(f.app.documents[0].changed);
  EXPECT_FALSE(frame(f).close);
}

TEST(WindowExit, ASuccessfulSaveInTheDialogClosesThatTabAndTheExitGoesOn) {
  test::TestFolder folder;
  test::FakeApp f = three_tabs_two_changed();
  f.app.documents[0].file_path = folder / "first.velk";
  frame(f, true);
  apply(f.app, intent::AnswerCloseDialog{CloseChoice::Save});
  EXPECT_TRUE(std::filesystem::exists(folder / "first.velk"));
  EXPECT_TRUE(f.platform->dialogs.empty());  // saved to its own file without asking
  EXPECT_EQ(f.app.documents.size(), 2u);
  EXPECT_TRUE(f.app.closing);
  frame(f);
  EXPECT_EQ(f.app.close_request, (CloseRequest{"New project", 1}));
}

TEST(Autosave, RunsEveryThirtyWholeSecondsAndRetriesAFailureAfterFive) {
  test::FakeApp f;
  const auto start = f.app.last_autosave;
  // The elapsed time is cut to whole seconds: 29999 ms counts as 29 and falls short of 30.
  EXPECT_FALSE(autosave_due(f.app, start + 29999ms));
  EXPECT_TRUE(autosave_due(f.app, start + 30s));
  // A failure sets `last_autosave` back to start + 30 - 30 + 5 = start + 5 s, so the next pass is
  // due at start + 35 s.
  after_autosave_pass(f.app, start + 30s, "disk full");
  EXPECT_EQ(f.app.autosave_error, "disk full");
  EXPECT_FALSE(autosave_due(f.app, start + 34s));
  EXPECT_TRUE(autosave_due(f.app, start + 35s));
  // A success counts from the pass itself: 35 + 30 makes the next one due at 65 s.
  after_autosave_pass(f.app, start + 35s, std::nullopt);
  EXPECT_FALSE(f.app.autosave_error);
  EXPECT_FALSE(autosave_due(f.app, start + 64s));
  EXPECT_TRUE(autosave_due(f.app, start + 65s));
  // The frame runs the pass when it is due; never while a screenshot is pending.
  autosave_step(f.app, start + 65s);
  EXPECT_EQ(f.app.last_autosave, start + 65s);
  f.app.screenshot_path = "s.png";
  EXPECT_FALSE(autosave_due(f.app, start + 200s));
}

TEST(FrameLogic, UnsavedChangesBringAFrameWhenTheNextAutosaveIsDue) {
  test::FakeApp f;
  const auto start = f.app.last_autosave;
  EXPECT_EQ(autosave_wake(f.app, start + 10s), std::nullopt);  // nothing to back up
  active_document(f.app).changed = true;
  // The pass is due at start + 30 s, 20 s away. Ten seconds past that time the wait is zero, not
  // negative.
  EXPECT_EQ(autosave_wake(f.app, start + 10s), std::chrono::steady_clock::duration(20s));
  EXPECT_EQ(autosave_wake(f.app, start + 40s), std::chrono::steady_clock::duration::zero());
  f.platform->clock = start + 10s;
  // The 20 s replaces the default 60 s because `repaint` keeps the shorter time.
  EXPECT_EQ(app_logic(f.app, {.now = start + 10s}).repaint_within, 20s);
  f.app.screenshot_path = "s.png";
  EXPECT_EQ(autosave_wake(f.app, start + 10s), std::nullopt);
}

}  // namespace
}  // namespace velk
