// The recorded demo run as a user starts it: the window under an X server of its own, the
// assistant pointed at a stand-in provider on 127.0.0.1.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "assistant/testing/mock_server.h"
#include "core/json/json.h"
#include "core/util/testing/test_folder.h"
#include "velk/window/testing/window_run.h"
#include "ui/picture.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using assistant::testing::MockServer;
using test::TestFolder;
using Clock = std::chrono::steady_clock;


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
  const test::WindowRun r =
      test::run_window(dir.path(), {"--demo-chat", "Add a wardrobe", "--record", "frames"},
                       {{"XDG_CONFIG_HOME", (dir / "config").string()}, {"OPENAI_API_KEY", "sk-demo"}}, true, 401);
  const Clock::time_point ended = Clock::now();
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
  const double after_answer = std::chrono::duration<double>(ended - *answer_time).count();
  EXPECT_GE(after_answer, 8.4);
  EXPECT_LE(after_answer, 12.0);

  // Numbered frames from 00000 on, ten a second, with no gap; a late picture's numbers are links.
  std::uint32_t frames = 0;
  std::size_t linked = 0;
  for (; fs::exists(dir / "frames" / fmt::format("{:05}.png", frames)); ++frames) {
    struct stat s {};
    if (::stat((dir / "frames" / fmt::format("{:05}.png", frames)).c_str(), &s) == 0 && s.st_nlink > 1) ++linked;
  }
  const double seconds = std::chrono::duration<double>(ended - started).count();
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
