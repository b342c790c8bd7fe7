// Analyze inside the window's real frame: the model check runs on a worker while the frames go
// on, and its findings come back to the checks window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/parts.h"
#include "app/tabs.h"
#include "app/testing/kitchen_project.h"
#include "app/window_intents.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

using namespace std::chrono_literals;

// Frames, a few milliseconds apart, until the findings are there or two minutes have passed;
// how many it took.
int frames_until_findings(test::AppHarness& h) {
  int frames = 0;
  const auto give_up = std::chrono::steady_clock::now() + 120s;
  while (!h.app().check_findings && std::chrono::steady_clock::now() < give_up) {
    h.frame();
    ++frames;
    std::this_thread::sleep_for(2ms);
  }
  return frames;
}

TEST(AnalyzeFrame, TheFramesGoOnWhileTheCheckRunsAndItsFindingsComeBack) {
  test::AppHarness h;
  active_document(h.app()).history->project = test::kitchen_project(2000);
  refresh_parts(h.app());
  h.frame();
  h.click("menu/Utilities");
  const FrameReport r = h.click("menu/Utilities/Model analysis");
  EXPECT_NE(std::ranges::find(r.applied, Intent{intent::CheckModel{}}), r.applied.end());
  // The frame that took the click did not wait for the check of 2,000 cabinets.
  EXPECT_FALSE(h.app().check_findings);
  EXPECT_TRUE(h.app().model_check);

  const int frames = frames_until_findings(h);
  ASSERT_TRUE(h.app().check_findings) << "no findings after two minutes";
  EXPECT_GT(frames, 1);
  EXPECT_FALSE(h.app().model_check);
  const std::vector<Issue> from_the_worker = *h.app().check_findings;
  run_model_check(h.app());  // the same check in place
  EXPECT_EQ(from_the_worker, *h.app().check_findings);
  h.frames(2);  // the window is laid out in its first frame and shown from the second
  EXPECT_TRUE(h.ui.find(h.app().check_findings->empty() ? "Checks/no problems" : "Checks/finding 0"));
}

TEST(AnalyzeFrame, AnAnswerForAnotherTabIsDropped) {
  test::AppHarness h;
  active_document(h.app()).history->project = test::kitchen_project(400);
  refresh_parts(h.app());
  start_model_check(h.app());
  new_project_tab(h.app());
  const auto give_up = std::chrono::steady_clock::now() + 120s;
  while (h.app().model_check && std::chrono::steady_clock::now() < give_up) {
    h.frame();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(h.app().model_check);
  EXPECT_FALSE(h.app().check_findings);  // the new tab's window stays closed

  // Two checks in a row: the first one's answer is not waited for, the second's comes.
  switch_document(h.app(), 0);
  start_model_check(h.app());
  start_model_check(h.app());
  frames_until_findings(h);
  EXPECT_TRUE(h.app().check_findings);
}

}  // namespace
}  // namespace velk
