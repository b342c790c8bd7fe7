// The account window in the real frame, against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/account/account_intents.h"
#include "app/account/account_state.h"
#include "app/account/account_window.h"
#include "app/tabs.h"
#include "app/window_intents.h"
#include "app/command.h"
#include "app/account/testing/account_session.h"
#include "core/io/project_files/project_file.h"
#include "velk/window/frame.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

using namespace std::chrono_literals;

// The session gives the server, the folders and the secret store; the harness's App logs in there.
struct AccountFrames : ::testing::Test {
  // Declared before the harness, so it is made first and destroyed last: the App is gone before
  // the server and the folders it works with.
  test::AccountSession session;
  test::AppHarness h;
  AccountFrames() {
    // This has to come before the first frame, or the App would read its login from the harness's
    // own platform and not from the session's.
    h.fake.platform->login = session.fake.platform->login;
    h.frame();  // the first frame reads the stored login
    apply(h.app(), intent::OpenAccountWindow{});
    h.frames(2);
  }
  // Frames, as the window draws them, until no reply is awaited; how many it took.
  int frames_until_answered(std::chrono::steady_clock::duration limit = 15s) {
    // Running out of time is not reported here: the loop just ends, and the caller's expectations
    // fail on the missing reply.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int count = 0;
    while (h.app().account->pending && std::chrono::steady_clock::now() < deadline) {
      h.frame();
      ++count;
      std::this_thread::sleep_for(5ms);
    }
    // One more frame, left out of the count, so that the widgets show what the reply changed.
    h.frame();
    return count;
  }
  // The click gives the field the focus, and without it the typed text would have nowhere to go.
  void type_into(std::string_view path, std::string_view text) {
    h.click(path);
    h.ui.type(text);
    h.frames(2);
  }
};

TEST_F(AccountFrames, LogInSaveToTheCloudAndOpenACloudProject) {
  EXPECT_TRUE(h.ui.find("Account/Log in"));
  type_into("Account/email", "a@b.uz");
  type_into("Account/password", "pw");
  // Replies are queued before the click, in the order the requests come: the login first, then the
  // project list.
  session.server.reply({200, R"({"token":"tok","email":"a@b.uz"})"});
  session.server.reply({200, R"({"projects":[]})"});
  h.click("Account/Log in");
  frames_until_answered();
  EXPECT_EQ(h.ui.widget("Account/email").value, "a@b.uz");
  EXPECT_EQ(session.store->token(), "tok");

  // The project's name decides the file name in the cloud folder, hence Hall.cloud.json below.
  ASSERT_TRUE(run_document_command(h.app(), "project.rename", json::parse(R"({"name":"Hall"})").value()));
  session.server.reply({200, R"({"id":9,"version":4})"});
  session.server.reply({200, R"({"projects":[{"id":9,"name":"Hall","updated":0}]})"});
  h.click("Account/Save the open project to the cloud");
  frames_until_answered();
  EXPECT_EQ(h.app().status_text, "Saved to the cloud (version 4)");
  EXPECT_EQ(test::read_file(session.cloud_folder() / "Hall.cloud.json"), R"({"id":9,"version":4})");
  EXPECT_EQ(h.ui.widget("Account/cloud 0/name").value, "Hall");

  // A second tab with a change in it is in front when the cloud project is opened, so the project
  // has to arrive as a third tab, at index 2, without replacing that one.
  open_document_tab(h.app(), new_document());
  ASSERT_TRUE(run_document_command(h.app(), "project.rename", json::parse(R"({"name":"Busy tab"})").value()));
  session.server.reply({200, R"({"version":4,"project":)" + save_project(new_project("Hall")).value() + "}"});
  h.click("Account/cloud 0/Open");
  frames_until_answered();
  EXPECT_FALSE(h.app().open_windows.contains(Window::Account));
  EXPECT_FALSE(h.ui.find("Account/Log out"));
  ASSERT_EQ(h.app().documents.size(), 3u);
  EXPECT_EQ(h.app().active_index, 2u);
  EXPECT_EQ(active_document(h.app()).file_path, session.cloud_folder() / "Hall.velk");
}

TEST_F(AccountFrames, TheWindowKeepsDrawingWhileARequestWaitsAtTheServer) {
  h.app().account->login.token = "tok";
  h.frames(2);
  // The server holds this reply for 5 s; a frame that waited for it would take seconds, far over
  // the 250 ms allowed below.
  session.server.reply({200, R"({"projects":[{"id":1,"name":"Slow"}]})", {}, 5s});
  h.click("Account/Refresh");
  const auto started = std::chrono::steady_clock::now();
  auto longest = std::chrono::steady_clock::duration::zero();
  int frames = 0, with_spinner = 0;
  while (h.app().account->pending && std::chrono::steady_clock::now() - started < 15s) {
    const auto before = std::chrono::steady_clock::now();
    h.frame();
    // Only the frame itself is timed, not the 10 ms sleep after it.
    longest = std::max(longest, std::chrono::steady_clock::now() - before);
    ++frames;
    with_spinner += h.ui.find("Account/busy") != nullptr;
    std::this_thread::sleep_for(10ms);
  }
  const auto waited = std::chrono::steady_clock::now() - started;
  h.frame();
  // Less than the full 5 s, because the clock starts only after the click has returned, when the
  // request may already be under way.
  EXPECT_GE(waited, 4500ms);
  EXPECT_GT(frames, 150);  // about one every 10 ms, none held up by the request
  EXPECT_GE(with_spinner, frames - 1);  // the frame that takes the reply draws the list instead
  EXPECT_LT(longest, 250ms);
  EXPECT_EQ(h.ui.widget("Account/cloud 0/name").value, "Slow");
}

}  // namespace
}  // namespace velk
