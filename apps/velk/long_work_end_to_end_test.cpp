// What the built `velk` does with big inputs and long work: the MCP server keeps answering while
// a tool runs, and memory stays in proportion to what it reads.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/util/testing/test_folder.h"
#include "velk/testing/mcp_process.h"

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

}  // namespace
}  // namespace velk
