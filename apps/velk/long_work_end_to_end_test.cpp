// What the built `velk` does with big inputs and long work: the MCP server keeps answering while
// a tool runs, and the window's memory stays in proportion to the line it reads (the MCP server's
// is counted by its own tests, libs/mcp/line_memory_test.cpp).
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/util/testing/test_folder.h"
#include "velk/testing/mcp_process.h"
#include "velk/testing/window_desk.h"

namespace velk {
namespace {

using std::chrono::milliseconds;
using test::TestFolder;

// A ping sent while a tool call runs is answered at once; the call's reply follows when it ends.
TEST(LongWork, TheMcpServerAnswersWhileAToolRuns) {
  TestFolder dir;
  test::McpProcess mcp(dir.path());
  ASSERT_TRUE(mcp.call(R"({"id":0,"method":"ping"})", std::chrono::seconds(30)));
  const std::string busy = R"j({"source":"var t = Date.now(); while (Date.now() - t < 4000) {}"})j";
  EXPECT_FALSE(mcp.call(test::tool_call_line(1, "run_script", busy), milliseconds(0)));
  const auto sent = std::chrono::steady_clock::now();
  EXPECT_EQ(mcp.call(R"({"id":2,"method":"ping"})", milliseconds(3000)), R"({"id":2,"jsonrpc":"2.0","result":{}})");
  EXPECT_LT(std::chrono::steady_clock::now() - sent, milliseconds(3000));
  const auto listed = mcp.call(R"({"id":3,"method":"tools/list"})", milliseconds(3000));
  ASSERT_TRUE(listed);
  EXPECT_TRUE(listed->starts_with(R"({"id":3,)")) << *listed;
  const auto ran = mcp.next_line(std::chrono::seconds(30));
  ASSERT_TRUE(ran);
  EXPECT_TRUE(ran->starts_with(R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"\nchanges: 0)")) << *ran;
  // Calls keep their order among themselves.
  EXPECT_FALSE(mcp.call(test::tool_call_line(4, "run_script", busy), milliseconds(0)));
  EXPECT_FALSE(mcp.call(test::tool_call_line(5, "parts"), milliseconds(0)));
  const auto first = mcp.next_line(std::chrono::seconds(30));
  const auto second = mcp.next_line(std::chrono::seconds(30));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->starts_with(R"({"id":4,)")) << *first;
  EXPECT_TRUE(second->starts_with(R"({"id":5,)")) << *second;
}

// A field of the window's /proc status, in KiB; -1 when it cannot be read.
long window_status_kib(pid_t pid, std::string_view field) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
      return std::stol(line.substr(field.size() + 1));
  return -1;
}

// At the window's link, a large request line costs at most four times its text, whether its params
// hold a long text or a long array of numbers that the command reads, and the window answers it.
TEST(LongWork, AWindowLinkLineCostsAtMostFourTimesItsText) {
  test::Desk desk;
  if (!desk.has_display()) GTEST_SKIP() << "no Xvfb";
  test::make_file(desk.dir() / "p.velk", R"({"format":"velk/2","name":"p"})");
  ASSERT_TRUE(desk.start_window(desk.dir(), "p.velk")) << desk.log();
  const pid_t window = desk.window_pid();
  constexpr std::size_t text_bytes = 40'000'000;
  struct Case {
    std::string head, element, tail, answer;
  };
  for (const Case& c : {Case{R"({"command":"no.such","params":{"text":")", "abcdefghij", R"("}})", "unknown command"},
                        Case{R"({"command":"object.remove","params":{"ids":[)", "0,", "0]}}", "no object 0"}}) {
    std::string line = c.head;
    line.reserve(text_bytes + 256);
    while (line.size() < text_bytes) line += c.element;
    line += c.tail;
    // The peak is counted from here on.
    { std::ofstream(fmt::format("/proc/{}/clear_refs", window)) << "5"; }
    const long base = window_status_kib(window, "VmRSS");
    ASSERT_GT(base, 0);
    const std::string answer = desk.ask(line);
    EXPECT_NE(answer.find(c.answer), std::string::npos) << answer.substr(0, 300);
    const long peak = window_status_kib(window, "VmHWM");
    EXPECT_LT(static_cast<double>(peak - base) * 1024, 4.0 * text_bytes) << c.element << ": " << peak - base << " KiB";
  }
}

}  // namespace
}  // namespace velk
