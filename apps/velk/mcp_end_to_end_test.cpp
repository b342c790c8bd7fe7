// `velk mcp` as an agent starts it: requests on standard input, replies on standard output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/io/project_files/project_file.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "core/link/testing/stand_in_window.h"
#include "core/link/testing/runtime_folder.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using test::TestFolder;

struct Served {
  int status = -1;
  std::string out, err;
};

Served serve(const TestFolder& dir, const std::string& input) {
  test::make_file(dir / ".stdin", input);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    const int in = ::open(".stdin", O_RDONLY);
    const int out = ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    ::execl(VELK_BINARY, VELK_BINARY, "mcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  Served r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = test::read_file(dir / ".stdout");
  r.err = test::read_file(dir / ".stderr");
  return r;
}

TEST(McpEndToEnd, PingIsOneLineAndNothingGoesToStandardError) {
  TestFolder dir;
  const Served r = serve(dir, "{\"jsonrpc\":\"2.0\",\"id\":\"a1\",\"method\":\"ping\"}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"id\":\"a1\",\"jsonrpc\":\"2.0\",\"result\":{}}\n");
  EXPECT_EQ(r.err, "");
}

TEST(McpEndToEnd, ASavedProjectOutlivesTheServer) {
  TestFolder dir;
  const std::string file = (dir / "k.velk").string();
  const Served r = serve(
      dir, "{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"command\",\"arguments\":{\"command\":\"material.add\","
           "\"params\":{\"name\":\"LDSP\",\"thickness\":16}}}}\n"
           "{\"id\":2,\"method\":\"tools/call\",\"params\":{\"name\":\"project_save\",\"arguments\":{\"path\":\"" + file + "\"}}}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"Saved: " + file + "\""), std::string::npos) << r.out;
  EXPECT_NE(test::read_file(file).find("\"LDSP\""), std::string::npos);
  EXPECT_EQ(r.err, "");
}

std::string tool_call(int id, std::string_view name, std::string_view arguments = "{}") {
  return fmt::format(R"({{"id":{},"method":"tools/call","params":{{"name":"{}","arguments":{}}}}})", id, name, arguments) + "\n";
}

TEST(McpEndToEnd, WindowConnectSendsCommandsToTheRunningWindow) {
  test::RuntimeFolder runtime;
  TestFolder dir;
  test::StandInWindow window(new_project("Kitchen"));
  auto server = open_link_server(link_name(), window.sender(), window.redraw());
  ASSERT_TRUE(server) << server.error();
  const Served r = serve(dir, tool_call(1, "window_connect") +
                                  tool_call(2, "command", R"({"command":"material.add","params":{"name":"LDSP","thickness":16}})") +
                                  tool_call(3, "project_new", R"({"name":"Other"})"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(R"({"content":[{"text":"Connected to the window: tab “Kitchen”. Commands go to it.","type":"text"}]})"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(R"("id":2,"jsonrpc":"2.0","result":{"content":[{"text":"ok","type":"text"}]}})"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("window_disconnect first"), std::string::npos) << r.out;
  ASSERT_FALSE(window.project().materials.empty());
  EXPECT_EQ(window.project().materials.back().name, "LDSP");
  EXPECT_EQ(window.project().name, "Kitchen");
  EXPECT_EQ(r.err, "");
}

TEST(McpEndToEnd, WithoutAWindowConnectingNamesTheLinkAndTheReason) {
  test::RuntimeFolder runtime;
  TestFolder dir;
  const Served r = serve(dir, tool_call(1, "window_connect"));
  EXPECT_NE(r.out.find(R"("text":"the VELK window is not running or not reachable (velk-tester.sock: )"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("isError":true)"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace velk
