// The recorded demo run as a user starts it: the window under an X server of its own, the
// assistant pointed at a stand-in provider on 127.0.0.1.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "assistant/testing/mock_server.h"
#include "core/json/json.h"
#include "core/util/testing/test_folder.h"
#include "ui/picture.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using assistant::testing::MockServer;
using test::TestFolder;
using Clock = std::chrono::steady_clock;

struct DemoRun {
  int status = -1;
  std::string err;
  Clock::time_point ended;
};

// `velk ARGS` in `folder` under xvfb-run, the environment's changes applied.
DemoRun run_demo_window(const fs::path& folder, const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env) {
  std::vector<std::string> argv;
#ifdef VELK_XVFB_RUN
  argv = {VELK_XVFB_RUN, "-a", "-n", std::to_string(100 + (::getpid() + 401) % 800), "-s", "-screen 0 1600x1000x24"};
#endif
  argv.push_back(VELK_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    if (err < 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  DemoRun r;
  r.ended = Clock::now();
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.err = test::read_file(folder / ".stderr");
  return r;
}

std::string demo_tool_call(const std::string& id, const std::string& command, const std::string& params) {
  const std::string args = fmt::format(R"({{"command":"{}","params":{}}})", command, params);
  return R"({"choices":[{"finish_reason":"tool_calls","message":{"role":"assistant","content":null,"tool_calls":[)"
         R"({"id":")" + id + R"(","type":"function","function":{"name":"command","arguments":)" +
         json::to_compact(json::Value(args)) + R"(}}]}}],"usage":{"prompt_tokens":5,"completion_tokens":1}})";
}

TEST(DemoEndToEnd, TypesSendsShowsTheEditAndEndsAfterTheAnswer) {
#ifndef VELK_XVFB_RUN
  GTEST_SKIP() << "no xvfb-run";
#endif
  // The answer: a board, a wardrobe of it, then a line of text.
  std::mutex mutex;
  std::optional<Clock::time_point> answered;
  MockServer server{[&](std::size_t n, const httplib::Request&, httplib::Response& res) {
    if (n == 0) {
      res.set_content(demo_tool_call("call_1", "material.add", R"({"name":"Chipboard 16","thickness":16})"),
                      "application/json");
    } else if (n == 1) {
      res.set_content(demo_tool_call("call_2", "cabinet.add",
                                     R"({"width":600,"height":720,"depth":560,"material":"Chipboard 16","name":"Wardrobe","doors":1})"),
                      "application/json");
    } else {
      res.set_content(R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"The wardrobe stands."}}],)"
                      R"("usage":{"prompt_tokens":9,"completion_tokens":4}})",
                      "application/json");
      std::lock_guard lock(mutex);
      answered = Clock::now();
    }
  }};
  TestFolder dir;
  test::make_file(dir / "config/velk/ai.json",
                  fmt::format(R"({{"provider":"openai","base_url":"{}"}})", server.url("/v1")));
  const Clock::time_point started = Clock::now();
  const DemoRun r = run_demo_window(dir.path(), {"--demo-chat", "Add a wardrobe", "--record", "frames"},
                                    {{"XDG_CONFIG_HOME", (dir / "config").string()}, {"OPENAI_API_KEY", "sk-demo"}});
  ASSERT_EQ(r.status, 0) << r.err;

  // The message went out whole, once, and both commands ran without an error.
  const std::vector<assistant::testing::Recorded> requests = server.requests();
  ASSERT_EQ(requests.size(), 3u) << r.err;
  EXPECT_NE(requests[0].body.find(R"({"text":"Add a wardrobe","type":"text"})"), std::string::npos);
  for (std::size_t i = 1; i < 3; ++i) {
    const std::string& body = requests[i].body;
    EXPECT_EQ(body.find("Error"), std::string::npos) << body;
  }
  // The end comes by itself about 8.5 s after the answer: a pause of 2.5 s and 6 s more.
  std::optional<Clock::time_point> answer_time;
  {
    std::lock_guard lock(mutex);
    answer_time = answered;
  }
  ASSERT_TRUE(answer_time);
  const double after_answer = std::chrono::duration<double>(r.ended - *answer_time).count();
  EXPECT_GE(after_answer, 8.4);
  EXPECT_LE(after_answer, 12.0);

  // Numbered frames from 00000 on, ten a second, with no gap; a late picture's numbers are links.
  std::uint32_t frames = 0;
  std::size_t linked = 0;
  for (; fs::exists(dir / "frames" / fmt::format("{:05}.png", frames)); ++frames) {
    struct stat s {};
    if (::stat((dir / "frames" / fmt::format("{:05}.png", frames)).c_str(), &s) == 0 && s.st_nlink > 1) ++linked;
  }
  const double seconds = std::chrono::duration<double>(r.ended - started).count();
  EXPECT_GE(frames, 100u);  // 2.5 s, 14 characters, the answer and 8.5 s
  EXPECT_LE(frames, static_cast<std::uint32_t>(seconds * 10) + 1);
  EXPECT_FALSE(fs::exists(dir / "frames" / fmt::format("{:05}.png", frames + 1)));
  RecordProperty("linked_frames", static_cast<int>(linked));
  std::optional<ui::Picture> first = ui::decode_picture(test::read_file(dir / "frames/00000.png"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 1400u);
  EXPECT_EQ(first->height, 900u);
}

}  // namespace
}  // namespace velk
