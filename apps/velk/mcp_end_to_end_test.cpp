// `velk mcp` as an agent starts it: requests on standard input, replies on standard output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/util/test_folder.h"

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

}  // namespace
}  // namespace velk
