// The chat panel of the real window under an X server of its own, driven as a person drives it
// (xdotool's keys and clicks), against a stand-in provider on 127.0.0.1 whose answers edit the
// open project; what the window holds is read over its link, the screen through xwd.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assistant/testing/mock_server.h"
#include "core/link/line_reader.h"
#include "core/link/unix_socket.h"
#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"

namespace velk {
namespace {
namespace chat_window_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using assistant::testing::MockServer;

// The provider's answer: a design command (`material.add` of "M{n}") for a message of the user's,
// "Done." after its result, and "Done." at once for one that says "just talk".
std::string provider_answer(const std::string& body, std::size_t n) {
  const std::size_t role = body.rfind(R"("role":")");
  const bool after_tool = role != std::string::npos && body.compare(role + 8, 4, "tool") == 0;
  if (after_tool || body.find("just talk") != std::string::npos)
    return R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"Done."}}],)"
           R"("usage":{"prompt_tokens":9,"completion_tokens":2}})";
  const std::string args = fmt::format(R"({{\"command\":\"material.add\",\"params\":{{\"name\":\"M{}\",\"thickness\":16}}}})", n);
  return fmt::format(R"({{"choices":[{{"finish_reason":"tool_calls","message":{{"role":"assistant","content":null,)"
                     R"("tool_calls":[{{"id":"call_{}","type":"function","function":{{"name":"command","arguments":"{}"}}}}]}}}}],)"
                     R"("usage":{{"prompt_tokens":5,"completion_tokens":1}}}})",
                     n, args);
}

// The window with its own X server, runtime and configuration folders, a provider on 127.0.0.1,
// and a stand-in zenity that answers a save dialog with the path in `dir/answer`.
class ChatWindow {
 public:
  test::OwnXServer display{"1600x1000x24"};
  test::TestFolder dir;
  MockServer provider{[](std::size_t n, const httplib::Request& req, httplib::Response& res) {
    res.set_content(provider_answer(req.body, n), "application/json");
  }};

  bool can_run() const { return !display.name().empty() && tools_; }

  ChatWindow() {
    log_ = dir / "log";
    tools_ = test::run_program({"sh", "-c", "command -v xdotool && command -v xwd"}, {}, log_) == 0;
    test::make_file(dir / "config/velk/ai.json",
                    fmt::format(R"({{"provider":"openai","base_url":"{}"}})", provider.url("/v1")));
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all);
    fs::create_directories(dir / "bin");
    std::ofstream(dir / "bin/zenity") << "#!/bin/sh\ncat " << (dir / "answer").string() << "\n";
    fs::permissions(dir / "bin/zenity", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    env_ = {"DISPLAY=" + display.name(),
            "XDG_RUNTIME_DIR=" + (dir / "run").string(),
            "XDG_CONFIG_HOME=" + (dir / "config").string(),
            "HOME=" + dir.path().string(),
            "USERNAME=e2e",
            "OPENAI_API_KEY=sk-e2e",
            "PATH=" + (dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")};
  }
  ~ChatWindow() {
    if (velk_ != 0) {
      ::kill(velk_, SIGTERM);
      ::waitpid(velk_, nullptr, 0);
    }
  }

  // Starts the window in the test's folder with the arguments and waits for its first frames and
  // its link; whether it came up.
  bool start(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"sh", "-c", "cd \"$0\" && shift && exec \"$@\"", dir.path().string(), "x",
                                        VELK_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    velk_ = test::start_program(command, env_, log_);
    if (velk_ == 0) return false;
    const bool drawn = test::wait_until(
        [&] {
          const std::optional<test::ScreenPicture> p = picture();
          return p && p->width >= 1400 && p->at(300, 45)[0] + p->at(300, 45)[1] > 20;
        },
        60s);
    std::this_thread::sleep_for(1500ms);  // the start-up's late frames
    return drawn && test::wait_until([&] { return link_ != nullptr || connect(); }, 20s);
  }

  int xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return test::run_program(args, env_, log_);
  }
  void click(int x, int y) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    std::this_thread::sleep_for(400ms);
  }
  void key(const std::string& name) {
    xdotool({"key", name});
    std::this_thread::sleep_for(300ms);
  }
  void type(const std::string& text) {
    xdotool({"type", "--delay", "60", text});
    std::this_thread::sleep_for(300ms);
  }

  // Types a message into the input box at (x, y) and sends it with Enter. On a loaded machine a key
  // may be lost: Enter again sends what waits in the box, and sends nothing once it went.
  void say(int x, int y, const std::string& text) {
    const std::size_t before = provider.count();
    click(x, y);
    type(text);
    for (int tries = 0; tries < 4 && provider.count() == before; ++tries) {
      key("Return");
      test::wait_until([&] { return provider.count() > before; }, 15s);
    }
  }

  std::optional<test::ScreenPicture> picture() { return test::take_screen_picture(env_, dir.path(), log_); }
  // Kept beside the test program to be looked at.
  void keep(const test::ScreenPicture& p, const std::string& name) {
    const fs::path kept = fs::read_symlink("/proc/self/exe").parent_path() / name;
    stbi_write_png(kept.c_str(), p.width, p.height, 3, p.rgb.data(), 3 * p.width);
  }

  // One request over the window's link and its answer line.
  std::string ask(std::string_view command, std::string_view params = "{}") {
    if (!link_ && !connect()) return "(no link)";
    if (!send_all(link_fd_.get(), fmt::format(R"({{"command":"{}","params":{}}})", command, params) + "\n")) return "(not sent)";
    std::string answer;
    return link_->next(answer) == LineReader::Got::Line ? answer : "(no answer)";
  }

  // Waits until the provider has been asked `n` times and the answer has had time to arrive.
  bool provider_asked(std::size_t n, std::chrono::milliseconds limit = 30s) {
    const bool asked = test::wait_until([&] { return provider.count() >= n; }, limit);
    std::this_thread::sleep_for(1500ms);
    return asked;
  }

  std::string log() const { return test::read_file(log_); }

 private:
  bool connect() {
    auto connected = connect_unix_socket(dir / "run/velk-e2e.sock");
    if (!connected) return false;
    link_fd_ = std::move(*connected);
    link_ = std::make_unique<LineReader>(socket_source(link_fd_.get()));
    return true;
  }

  fs::path log_;
  bool tools_ = false;
  std::vector<std::string> env_;
  pid_t velk_ = 0;
  UniqueFd link_fd_;
  std::unique_ptr<LineReader> link_;
};

// Where things are in the 1400 × 900 window: the dock's "AI assistant" tab at the top of its right
// column (its input box, and the buttons row under it with "Undo the answer" after "Send"), the
// start page's chat at the bottom right, and the File menu's rows.
constexpr int input_x = 1180, input_y = 470;
constexpr int undo_x = 1130, undo_y = 509, undo_left = 1080, undo_right = 1180, undo_top = 500, undo_bottom = 518;
constexpr int start_input_x = 1180, start_input_y = 815;
constexpr int new_project_x = 50, new_project_y = 66, save_as_x = 45, save_as_y = 141;

// The transcript's area of the dock's chat.
int transcript_changes(const test::ScreenPicture& a, const test::ScreenPicture& b) {
  return test::differing_in_points(a, b, 1000, 130, 1390, 430);
}
// Where "Undo the answer (n)" stands in the buttons row, after "Send".
int undo_button_changes(const test::ScreenPicture& a, const test::ScreenPicture& b) {
  return test::differing_in_points(a, b, undo_left, undo_top, undo_right, undo_bottom);
}

}  // namespace chat_window_e2e

using chat_window_e2e::ChatWindow;
using namespace std::chrono_literals;

TEST(ChatWindowEndToEnd, AMessageSentWithEnterLeavesTheBoxEmptyAndASecondEnterSendsNothing) {
  ChatWindow w;
  if (!w.can_run()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  std::filesystem::copy_file(VELK_VIEWS_TESTDATA "/wardrobe.velk", w.dir / "k1.velk");
  ASSERT_TRUE(w.start({"k1.velk"})) << w.log();
  w.say(chat_window_e2e::input_x, chat_window_e2e::input_y, "Add a material");
  // The command and its result: two requests.
  ASSERT_TRUE(w.provider_asked(2)) << w.log();
  EXPECT_NE(w.ask("project.get").find(R"("name":"M0")"), std::string::npos);
  if (const auto p = w.picture()) w.keep(*p, "chat_after_enter.png");

  w.key("Return");
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(w.provider.count(), 2u) << "the second Enter sent the message again";
  // What is typed next is a message of its own: the box was empty.
  w.say(chat_window_e2e::input_x, chat_window_e2e::input_y, "just talk");
  ASSERT_TRUE(w.provider_asked(3)) << w.log();
  const std::vector<assistant::testing::Recorded> requests = w.provider.requests();
  const std::string& last = requests.back().body;
  EXPECT_NE(last.find(R"({"text":"just talk","type":"text"})"), std::string::npos) << last;
  EXPECT_EQ(last.find("Add a materialjust talk"), std::string::npos);
  EXPECT_EQ(w.ask("project.get").find(R"("name":"M2")"), std::string::npos);  // no second change
  if (const auto p = w.picture()) w.keep(*p, "chat_second_message.png");
}

TEST(ChatWindowEndToEnd, SaveAsUnderANewNameCarriesTheConversationIntoTheNewChatFile) {
  ChatWindow w;
  if (!w.can_run()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  std::filesystem::copy_file(VELK_VIEWS_TESTDATA "/wardrobe.velk", w.dir / "k1.velk");
  ASSERT_TRUE(w.start({"k1.velk"})) << w.log();
  w.say(chat_window_e2e::input_x, chat_window_e2e::input_y, "Add a material");
  ASSERT_TRUE(w.provider_asked(2)) << w.log();
  ASSERT_TRUE(test::wait_until([&] { return std::filesystem::exists(w.dir / "k1.chat.json"); }, 10s));
  const std::string old_chats = test::read_file(w.dir / "k1.chat.json");
  const std::optional<test::ScreenPicture> before = w.picture();
  ASSERT_TRUE(before);

  // File → Save as…, answered by the stand-in dialog.
  test::make_file(w.dir / "answer", (w.dir / "k2.velk").string() + "\n");
  w.click(24, 45);
  w.click(chat_window_e2e::save_as_x, chat_window_e2e::save_as_y);
  ASSERT_TRUE(test::wait_until([&] { return std::filesystem::exists(w.dir / "k2.velk"); }, 10s)) << w.log();
  std::this_thread::sleep_for(1500ms);
  const std::optional<test::ScreenPicture> after = w.picture();
  ASSERT_TRUE(after);
  w.keep(*after, "chat_after_save_as.png");

  ASSERT_TRUE(std::filesystem::exists(w.dir / "k2.chat.json"));
  const std::string carried = test::read_file(w.dir / "k2.chat.json");
  EXPECT_NE(carried.find("Add a material"), std::string::npos) << carried;
  EXPECT_NE(carried.find("material.add"), std::string::npos) << carried;
  EXPECT_EQ(test::read_file(w.dir / "k1.chat.json"), old_chats);
  // The panel still shows the conversation: its transcript is as it was.
  EXPECT_LT(chat_window_e2e::transcript_changes(*before, *after), 300);
  EXPECT_NE(w.ask("window.info").find("k2.velk"), std::string::npos);
}

TEST(ChatWindowEndToEnd, TheAnswersUndoNeverShowsInAnUnsavedDocumentItDidNotChange) {
  ChatWindow w;
  if (!w.can_run()) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  ASSERT_TRUE(w.start({})) << w.log();
  // The start page's chat: the answer adds a material to the first, unsaved project.
  w.say(chat_window_e2e::start_input_x, chat_window_e2e::start_input_y, "Add a material");
  ASSERT_TRUE(w.provider_asked(2)) << w.log();
  const std::optional<test::ScreenPicture> first = w.picture();
  ASSERT_TRUE(first);
  w.keep(*first, "chat_undo_first_project.png");

  // File → New project, and an edit of the user's own there: its undo count is the answer's.
  w.click(24, 45);
  w.click(chat_window_e2e::new_project_x, chat_window_e2e::new_project_y);
  std::this_thread::sleep_for(1s);
  ASSERT_NE(w.ask("window.info").find(R"("name":"New project")"), std::string::npos);
  ASSERT_NE(w.ask("material.add", R"({"name":"Mine","thickness":16})").find(R"("ok")"), std::string::npos);
  std::this_thread::sleep_for(1s);
  const std::optional<test::ScreenPicture> second = w.picture();
  ASSERT_TRUE(second);
  w.keep(*second, "chat_undo_second_project.png");
  // Only the tabs, the views and the status line differ, not the place of the button.
  EXPECT_GT(chat_window_e2e::undo_button_changes(*first, *second), 300) << "the other project offers the answer's undo";
  // A click where the button would be leaves the user's edit in place.
  w.click(chat_window_e2e::undo_x, chat_window_e2e::undo_y);
  std::this_thread::sleep_for(1s);
  const std::string project = w.ask("project.get");
  EXPECT_NE(project.find(R"("name":"Mine")"), std::string::npos) << project;
  EXPECT_EQ(project.find(R"("name":"M0")"), std::string::npos) << project;
}
}  // namespace
}  // namespace velk
