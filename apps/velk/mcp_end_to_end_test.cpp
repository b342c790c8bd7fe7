// `velk mcp` as an agent starts it: requests on standard input, replies on standard output.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/io/project_files/project_file.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "core/link/testing/stand_in_window.h"
#include "core/link/testing/runtime_folder.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/expand/load_project.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/mcp_process.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

// What one finished server run left: its exit status and both output streams.
struct Served {
  int status = -1;
  std::string out, err;
};

// Runs `velk mcp` to its end in `dir`, with `input` as the whole of its standard input. The
// streams are files rather than pipes, so neither process can block on a full pipe, and the end of
// `.stdin` is the end of the requests. The three stream files stay in `dir`.
Served serve(const TestFolder& dir, const std::string& input) {
  test::make_file(dir / ".stdin", input);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Each failure in the child ends in _exit, so the copy of the test runner never goes on
    // running tests; the parent sees status 127.
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    // The relative names work because chdir has already moved the child into `dir`.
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
  // Death by a signal gives -1, which no exit status can equal. The files are read only now, after
  // waitpid, when the server has written all it will.
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = test::read_file(dir / ".stdout");
  r.err = test::read_file(dir / ".stderr");
  return r;
}

// A client that ends the server with SIGTERM while a script runs leaves no script folder behind,
// and the server still ends as SIGTERM ends a program.
TEST(McpEndToEnd, SigtermDuringAScriptRemovesItsFolder) {
  // `temp` becomes the server's TMPDIR and starts empty, so an entry that turns up in it is taken
  // for the script's folder.
  TestFolder dir, temp;
  test::McpProcess mcp(dir.path(), {"TMPDIR=" + temp.path().string()});
  // A billion rounds keep the script busy well past the checks below, so the signal arrives while
  // it runs.
  const std::string script = R"(for (var i = 0; i < 1e9; i++) { JSON.stringify({a: [i, i + 1]}); })";
  const std::string line = test::tool_call_line(1, "run_script", "{\"source\":\"" + script + "\"}");
  const auto script_folders = [&] {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(temp.path())) found.push_back(e.path());
    return found;
  };
  // With no time to wait, the call has to come back without an answer, leaving the script running
  // while the test goes on.
  ASSERT_FALSE(mcp.call(line, std::chrono::milliseconds(0)));
  // The folder appears some time after the request, so it is looked for every 5 ms for up to 30 s.
  // If it never comes, the loop ends and the size assertion fails.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (script_folders().empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(script_folders().size(), 1u);
  const int status = mcp.end_with(SIGTERM);
  // Removing the folder and then exiting normally would not pass: the wait status must name
  // SIGTERM as what ended the process.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(script_folders(), std::vector<fs::path>{});
}

// The id is a string and must come back as one. The whole output is compared, so the order of the
// keys and the single closing newline count too, and the end of input must end the server with
// status 0.
TEST(McpEndToEnd, PingIsOneLineAndNothingGoesToStandardError) {
  TestFolder dir;
  const Served r = serve(dir, "{\"jsonrpc\":\"2.0\",\"id\":\"a1\",\"method\":\"ping\"}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"id\":\"a1\",\"jsonrpc\":\"2.0\",\"result\":{}}\n");
  EXPECT_EQ(r.err, "");
}

// The material added by the first request must be in the file written by the second, so both have
// to work on one project, in the order sent. The requests leave out "jsonrpc" and are answered all
// the same.
TEST(McpEndToEnd, ASavedProjectOutlivesTheServer) {
  TestFolder dir;
  const std::string file = (dir / "k.velk").string();
  const Served r = serve(
      dir, "{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"command\",\"arguments\":{\"command\":\"material.add\","
           "\"params\":{\"name\":\"LDSP\",\"thickness\":16}}}}\n"
           "{\"id\":2,\"method\":\"tools/call\",\"params\":{\"name\":\"project_save\",\"arguments\":{\"path\":\"" + file + "\"}}}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"Saved: " + file + "\""), std::string::npos) << r.out;
  // Read after the server process has ended, so only what reached the disk counts.
  EXPECT_NE(test::read_file(file).find("\"LDSP\""), std::string::npos);
  EXPECT_EQ(r.err, "");
}

// One request line with its newline. `arguments` is pasted in unquoted and must already be JSON,
// and `name` is not escaped; the doubled braces in the format stand for single ones.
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
  // A new project is refused while connected, and the answer names the tool to call first.
  EXPECT_NE(r.out.find("window_disconnect first"), std::string::npos) << r.out;
  // The material must be in the window's own project, not merely answered with "ok"; the name
  // check below shows that the refused project_new changed nothing there.
  ASSERT_FALSE(window.project().materials.empty());
  EXPECT_EQ(window.project().materials.back().name, "LDSP");
  EXPECT_EQ(window.project().name, "Kitchen");
  EXPECT_EQ(r.err, "");
}

// No link server is opened, so there is nothing to connect to. The match stops just after the
// link's name, leaving the wording of the reason open.
TEST(McpEndToEnd, WithoutAWindowConnectingNamesTheLinkAndTheReason) {
  test::RuntimeFolder runtime;
  TestFolder dir;
  const Served r = serve(dir, tool_call(1, "window_connect"));
  EXPECT_NE(r.out.find(R"("text":"the VELK window is not running or not reachable (velk-tester.sock: )"), std::string::npos) << r.out;
  // The failure comes as a tool result marked as an error.
  EXPECT_NE(r.out.find(R"("isError":true)"), std::string::npos) << r.out;
}

// The text of the tool call answered under `id` in the server's output.
std::string answer_text(const std::string& out, int id) {
  std::string_view rest = out;
  // Takes only lines closed by a newline; text after the last one is not looked at.
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    const auto reply = json::parse(rest.substr(0, end));
    // Lines that are not JSON or carry no id or another one are passed over, so answers may stand
    // in any order.
    if (!reply || !reply->find("id") || *reply->find("id") != json::Value(id)) continue;
    const json::Value* result = reply->find("result");
    // A tool call answers under "content", whose first item holds the text. A tools/list answers
    // under "tools", which is given back as compact JSON for the caller to parse again.
    if (result && result->find("content")) return result->find("content")->as_array().at(0).find("text")->as_string();
    if (result && result->find("tools")) return json::to_compact(*result->find("tools"));
  }
  // ADD_FAILURE marks the test failed without stopping it, so the caller goes on with an empty
  // text.
  ADD_FAILURE() << "no answer " << id << " in " << out;
  return {};
}

// The parts rows show the numbering pass's positions, a user's own label as given, and the MCP
// parts list labels every row with the same text.
TEST(McpEndToEnd, PartsRowsAndThePartsToolShowThePositionNumbers) {
  TestFolder dir;
  const std::string file = (dir / "p.velk").string();
  test::make_file(file, R"({"format":"velk/2","name":"A","materials":[{"name":"B16","thickness":16}],"cabinets":[{"id":1,)"
                        R"("width":600,"height":820,"depth":560,"material":"B16","plinth":100,"drawers":[0,0]}]})");
  // Each call is a separate run of the program, so one command sees the change of another only
  // through the file.
  const auto design = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"design", file});
    const test::Outcome r = test::run_velk(dir.path(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const auto added = json::parse(design({"panel.add", R"({"material":"B16","plane":"front","size":[300,200],"position":[1000,0,0]})"}));
  // The project is fetched for the message only when the assertion fails; otherwise the streamed
  // part is not evaluated.
  ASSERT_TRUE(added && added->find("id")) << design({"project.get"});
  design({"panel.set", fmt::format(R"({{"id":{},"pos":"P7"}})", json::to_compact(*added->find("id")))});
  const auto rows = json::parse(design({"parts"}));
  ASSERT_TRUE(rows) << rows.error();
  // The same file is expanded inside the test, which gives the positions the printed rows are held
  // against.
  const auto project = load_project(test::read_file(file));
  ASSERT_TRUE(project) << project.error();
  const auto parts = expand_parts(*project);
  ASSERT_TRUE(parts) << parts.error();
  // Must hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(rows->as_array().size(), parts->size());
  std::vector<std::string> side_numbers, labels;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    const json::Value& row = rows->as_array()[i];
    const std::string& pos = row.find("pos")->as_string();
    EXPECT_EQ(pos, (*parts)[i].pos) << i;
    EXPECT_FALSE(pos.empty()) << i;
    if (row.find("name")->as_string() == "Drawer side") side_numbers.push_back(pos);
    labels.push_back(pos);
  }
  // Two drawers with two sides each make 2 × 2 = 4. The assertion stops the test before the lines
  // below index a shorter list.
  ASSERT_EQ(side_numbers.size(), 4u);
  EXPECT_EQ(side_numbers[0], side_numbers[1]) << "the two sides of a drawer are one position";
  // The free panel comes after the cabinet's parts, so its own label is the last.
  EXPECT_EQ(labels.back(), "P7");
  const Served r = serve(dir, tool_call(1, "project_open", R"({"path":")" + file + R"("})") + tool_call(2, "parts"));
  std::vector<std::string> tool_labels;
  const std::string text = answer_text(r.out, 2);
  std::string_view rest = text;
  // Without a newline, find gives npos and npos + 1 wraps to 0, so nothing is cut.
  rest.remove_prefix(rest.find('\n') + 1);  // the header line
  // The label is the text before the first " | ": a row starting "P7 | " gives "P7". A line
  // without that separator is taken whole, so it would show up as a difference.
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
    tool_labels.emplace_back(rest.substr(0, rest.find(" | ")));
  EXPECT_EQ(tool_labels, labels);
}

// The command tool tells an agent of exactly the commands that `velk design --help` lists.
TEST(McpEndToEnd, TheCommandToolListsTheCommandsOfDesignHelp) {
  TestFolder dir;
  const auto tools = json::parse(answer_text(serve(dir, R"({"id":1,"method":"tools/list"})" "\n").out, 1));
  ASSERT_TRUE(tools) << tools.error();
  std::string description;
  for (const json::Value& tool : tools->as_array())
    if (tool.find("name")->as_string() == "command") description = tool.find("description")->as_string();
  std::vector<std::string> described, helped;
  std::string_view rest = description;
  // Commands stand in the description as lines starting with "- ". Skipping the three characters
  // of the match leaves `rest` at the name, which ends before ": ".
  for (std::size_t at; (at = rest.find("\n- ")) != std::string_view::npos;) {
    rest.remove_prefix(at + 3);
    described.emplace_back(rest.substr(0, rest.find(": ")));
  }
  const test::Outcome help = test::run_velk(dir.path(), {"design", "--help"});
  rest = help.out;
  rest.remove_prefix(rest.find('\n') + 1);  // "Project commands:"
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    // Drops the two characters before the name; `end - 2` makes the view stop at the newline. The
    // name then ends at the first space.
    const std::string_view line = rest.substr(2, end - 2);
    helped.emplace_back(line.substr(0, line.find(' ')));
  }
  // Two empty lists would be equal as well, so the comparison below proves something only once the
  // help is known to be long.
  EXPECT_GT(helped.size(), 80u);
  // Vectors compare in order, so both listings must also give the commands in the same sequence.
  EXPECT_EQ(described, helped);
}

}  // namespace
}  // namespace velk
