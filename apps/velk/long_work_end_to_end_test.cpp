// What the built `velk` does with big inputs and long work: the MCP server keeps answering while
// a tool runs, and memory stays in proportion to what it reads.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/util/testing/measured_memory.h"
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

// The peak memory in KiB of a `velk mcp` that reads `input` as its standard input to the end.
long mcp_peak_kib(const std::filesystem::path& folder, const std::filesystem::path& input) {
  std::string measured = test::measured_memory_env();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::putenv(measured.data());
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (::chdir(folder.c_str()) != 0 || in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) ::_exit(127);
    ::execl(VELK_BINARY, VELK_BINARY, "mcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// The peak of `velk mcp` answering one ping, the base the large lines are measured against.
long ping_peak_kib(const TestFolder& dir) {
  test::make_file(dir.path() / "ping.jsonl", "{\"id\":1,\"method\":\"ping\"}\n");
  return mcp_peak_kib(dir.path(), dir.path() / "ping.jsonl");
}

constexpr std::size_t big_line_bytes = 10'000'000;

// One line of `head`, then `element` until the line holds `big_line_bytes`, then `tail`: `velk mcp`
// reading it peaks at most four times its text above `base`.
void expect_line_costs_at_most_four_times(const TestFolder& dir, long base, const std::string& head,
                                          const std::string& element, const std::string& tail, const std::string& what) {
  test::make_long_line_file(dir.path() / "big.jsonl", head, element, tail, big_line_bytes);
  const long peak = mcp_peak_kib(dir.path(), dir.path() / "big.jsonl");
  ASSERT_GT(peak, 0) << what;
  EXPECT_LT(static_cast<double>(peak - base) * 1024, 4.0 * big_line_bytes) << what << ": " << peak - base << " KiB";
}

// A large JSON value on one MCP line costs at most four times its text: a method that does not
// read its params builds none of them, and a tool's arguments are held once, not copied on the
// way to the tool.
TEST(LongWork, AnMcpLineCostsAtMostFourTimesItsText) {
  TestFolder dir;
  const long base = ping_peak_kib(dir);
  ASSERT_GT(base, 0);
  for (const std::string element : {"0", "\"a\"", "{\"a\":1}", "[]"})
    expect_line_costs_at_most_four_times(dir, base, R"({"id":1,"method":"ping","params":{"a":[)", element + ",",
                                         element + "]}}", element);
  // A tool's large text argument reaches the tool (here a command it refuses).
  expect_line_costs_at_most_four_times(
      dir, base,
      R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":"no.such","params":{"text":")",
      "abcdefghij", R"("}}}})", "abcdefghij");
}

// A tool call's arguments are built as far as the call reads them: a large array of small values
// that nothing reads (the params of a command that reads none, here written before the command's
// name) costs no more than its text.
TEST(LongWork, AToolCallsUnreadArgumentsCostAtMostFourTimesTheirText) {
  TestFolder dir;
  const long base = ping_peak_kib(dir);
  ASSERT_GT(base, 0);
  for (const std::string command : {"no.such", "undo"})
    expect_line_costs_at_most_four_times(
        dir, base, R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"params":{"ids":[)",
        "0,", "0]},\"command\":\"" + command + "\"}}}", command);
}

// A command that reads a large array of numbers costs at most four times its text: the numbers
// go from the text straight into the command's own list, not into a value each on the way.
TEST(LongWork, ACommandThatReadsALargeArrayCostsAtMostFourTimesItsText) {
  TestFolder dir;
  const long base = ping_peak_kib(dir);
  ASSERT_GT(base, 0);
  for (const std::string element : {"0", "7.5"}) {
    // object.remove reads every id and then finds no object 0; object.move reads its ids first
    // and refuses the fractions.
    const std::string command = element == "0" ? "object.remove" : "object.move";
    expect_line_costs_at_most_four_times(
        dir, base,
        R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":")" + command +
            R"(","params":{"ids":[)",
        element + ",", element + "]}}}}", command);
  }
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
  ASSERT_TRUE(desk.start_window(desk.dir(), "p.velk", true, {test::measured_memory_env()})) << desk.log();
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
