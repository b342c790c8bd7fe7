/*
 * Drives the reading of the files given at start through the frame logic and checks tabs, messages
 * and waiting requests. The results come over a channel, app_logic is called once per simulated
 * frame, and start_files_pending tells whether the reading still goes on. Two tests let the real
 * worker read from a temporary folder and run frames until it is done. The third plays the
 * worker's part itself, so it decides what has arrived before each frame.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/frame_logic.h"
#include "app/start_files.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace std::chrono_literals;
using test::j;

std::string project_text(std::string_view name) { return fmt::format(R"({{"format":"velk/2","name":"{}"}})", name); }

// The files read on the worker take their tabs in order; a file that cannot be read leaves its
// message, which a later file does not hide.
TEST(StartFiles, TheWorkersFilesTakeTheirTabsInOrderAndAnErrorStays) {
  test::TestFolder dir;
  test::make_file(dir / "a.velk", project_text("A"));
  test::make_file(dir / "c.velk", project_text("C"));
  test::FakeApp f;
  f.app.start_files = start_reading_files({dir / "a.velk", dir / "missing.velk", dir / "c.velk"});
  ASSERT_TRUE(f.app.start_files);
  // The 20 s limit turns a stuck worker into a failed assertion below instead of a test that
  // hangs; the 5 ms pause leaves the worker time between frames.
  for (const auto until = std::chrono::steady_clock::now() + 20s;
       start_files_pending(f.app) && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(5ms))
    app_logic(f.app, {f.platform->now()});
  ASSERT_FALSE(start_files_pending(f.app));
  ASSERT_EQ(f.app.documents.size(), 2u);
  EXPECT_EQ(document_name(f.app.documents[0]), "A");
  EXPECT_EQ(document_name(f.app.documents[1]), "C");
  // Three paths give two tabs, and the one read last ends up active.
  EXPECT_EQ(active_document(f.app).file_path, dir / "c.velk");
  ASSERT_TRUE(f.app.window_message);
  // A search from the end limited to position 0 matches at the start alone, so the message has to
  // begin with the path.
  EXPECT_EQ(f.app.window_message->rfind((dir / "missing.velk").string() + ": ", 0), 0u) << *f.app.window_message;
}

// A peer's request waits for the files: it meets the project read, not the empty one shown
// meanwhile.
TEST(StartFiles, TheReadingWordGoesWithTheLastFileAlsoWhenItCouldNotBeRead) {
  test::TestFolder dir;
  test::FakeApp f;
  f.app.start_files = start_reading_files({dir / "missing.velk"});
  ASSERT_TRUE(f.app.start_files);
  // The same text goes into the status bar and the start files, and the bar has to be empty once
  // the reading ends.
  f.app.status_text = f.app.start_files->status = "Reading the file missing.velk…";
  for (const auto until = std::chrono::steady_clock::now() + 20s;
       start_files_pending(f.app) && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(5ms))
    app_logic(f.app, {f.platform->now()});
  ASSERT_FALSE(start_files_pending(f.app));
  EXPECT_TRUE(f.app.window_message);
  EXPECT_EQ(f.app.status_text, "");
}

TEST(StartFiles, LinkRequestsWaitUntilTheLastFileIsShown) {
  test::TestFolder dir;
  test::make_file(dir / "a.velk", project_text("A"));
  test::FakeApp f;
  // No worker stands behind this object, so the reading counts as pending until the test closes
  // the channel.
  f.app.start_files = std::make_shared<StartFiles>();
  auto answers = std::make_shared<Channel<LinkAnswer>>();
  ASSERT_TRUE(f.app.link_requests.sender()->send(
      WindowRequest{ReplySender(answers), "window.info", j("{}"), std::chrono::steady_clock::now() + 60s}));
  app_logic(f.app, {f.platform->now()});
  // The first frame finds the channel open and empty, so the request has to stay unanswered.
  EXPECT_FALSE(answers->try_receive());
  ASSERT_TRUE(f.app.start_files->channel.send({read_document_file(dir / "a.velk")}));
  // Closing after the send marks the file as the last one; the next frame both shows it and
  // answers the request.
  f.app.start_files->channel.close();
  app_logic(f.app, {f.platform->now()});
  EXPECT_FALSE(start_files_pending(f.app));
  const std::optional<LinkAnswer> answer = answers->try_receive();
  ASSERT_TRUE(answer && *answer);
  EXPECT_EQ(json::to_compact(**answer),
            fmt::format(R"({{"dirty":false,"editable":true,"name":"A","path":"{}"}})", (dir / "a.velk").string()));
}

}  // namespace
}  // namespace velk
