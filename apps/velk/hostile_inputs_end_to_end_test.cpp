// What the built `velk` does with inputs made to do harm: models that multiply into gigabytes,
// servers that send files where they should not, saves over files that changed, scripts that
// reach for their own project.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/bazis/testing/model_fixtures.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/mcp_process.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::make_file;
using test::read_file;
using test::run_velk;
using test::TestFolder;

const std::string plain_project = R"({"format":"velk/2","name":"p"})";

// One entry of many holes placed many times, compressed into a small file: placed in full it
// would make a project larger than VELK opens.
TEST(HostileInputs, AHardwareModelThatMultipliesIsRefused) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", plain_project);
  std::vector<test::WNode> holes(400, test::hole({1, 2, 3}, {0, 0, -1}, 2.5, 12));
  std::vector<test::WNode> placements(300, test::hardware("Hinge", 1, {test::trans({0, 0, 0})}));
  const test::WNode document =
      test::obj("Document", {test::obj("Model", placements), test::obj("FurnList", {test::hardware_entry(1, holes)})});
  make_file(dir.path() / "big.fr3d", test::b3d_file({document}, true));
  EXPECT_LT(fs::file_size(dir.path() / "big.fr3d"), 20'000u);
  const auto r = run_velk(dir.path(), {"design", "p.velk", "furniture.add", R"({"path":"big.fr3d"})"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "error: big.fr3d: the model places 120000 holes and 0 triangles; a hardware model may place at most "
            "100000 and 2000000\n");
  EXPECT_EQ(read_file(dir.path() / "p.velk"), plain_project);
}

// A Bazis model that places one entry's holes millions of times is refused when it is opened,
// before the holes are placed, by import and check alike.
TEST(HostileInputs, ABazisModelThatMultipliesIsRefused) {
  TestFolder dir;
  std::vector<test::WNode> holes(2'000, test::hole({1, 2, 3}, {0, 0, -1}, 2.5, 12));
  std::vector<test::WNode> placements(1'001, test::hardware("Hinge", 1, {test::trans({0, 0, 0})}));
  const test::WNode document =
      test::obj("Document", {test::obj("Model", placements), test::obj("FurnList", {test::hardware_entry(1, holes)})});
  make_file(dir.path() / "big.b3d", test::b3d_file({document}, true));
  const std::string refused =
      "error: big.b3d: the model places 2002000 holes; a Bazis model may place at most 2000000\n";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"import", "big.b3d"},
                                               std::vector<std::string>{"check", "big.b3d"}}) {
    const auto r = run_velk(dir.path(), args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, refused) << args[0];
  }
  EXPECT_FALSE(fs::exists(dir.path() / "big.velk"));
}

// The text of a tool's reply (its first content item), or the whole line when it has none.
std::string reply_text(const std::optional<std::string>& line) {
  if (!line) return "(no reply)";
  const std::string key = "\"text\":\"";
  const auto at = line->find(key);
  if (at == std::string::npos) return *line;
  return line->substr(at + key.size(), line->find('"', at + key.size()) - at - key.size());
}

// A session saves over its file only when nobody changed it since the session opened or saved it.
TEST(HostileInputs, AnMcpSaveNeverOverwritesAChangeMadeMeanwhile) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", plain_project);
  test::McpProcess mcp(dir.path());
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(1, "project_open", R"({"path":"p.velk"})"))), "Opened p.velk: parts 0");
  const auto design = run_velk(dir.path(), {"design", "p.velk", "project.rename", R"({"name":"by hand"})"});
  ASSERT_EQ(design.status, 0) << design.err;
  const std::string changed = read_file(dir.path() / "p.velk");
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(2, "project_save"))),
            "p.velk changed on disk since it was opened: open it again or save under another name");
  EXPECT_EQ(read_file(dir.path() / "p.velk"), changed);
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(3, "project_save", R"({"path":"q.velk"})"))), "Saved: q.velk");
  // The session's own saves do not count as changes.
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(4, "command", R"({"command":"project.rename","params":{"name":"q"}})"))),
            "ok");
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(5, "project_save"))), "Saved: q.velk");
  // Opened again, the file saves.
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(6, "project_open", R"({"path":"p.velk"})"))), "Opened p.velk: parts 0");
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(7, "project_save"))), "Saved: p.velk");
}

// A script's file access cannot write over, append to or remove the project it runs on, by any
// spelling; other files of its folder it can.
TEST(HostileInputs, AScriptCannotDestroyItsOwnProject) {
  TestFolder dir;
  fs::create_directories(dir.path() / "box");
  make_file(dir.path() / "box/p.velk", plain_project);
  fs::create_symlink("p.velk", dir.path() / "box/link.velk");
  const std::vector<std::string> calls = {"fs.writeFileSync('p.velk', 'x')", "fs.unlinkSync('p.velk')",
                                          "fs.appendFileSync('./p.velk', 'x')", "fs.writeFileSync('link.velk', 'x')"};
  for (const std::string& call : calls) {
    make_file(dir.path() / "box/s.js", call + ";");
    const auto r = run_velk(dir.path(), {"script", "box/p.velk", "box/s.js"});
    EXPECT_EQ(r.status, 1) << call;
    EXPECT_NE(r.err.find("is the project's own file: give another path"), std::string::npos) << call << ": " << r.err;
    EXPECT_EQ(read_file(dir.path() / "box/p.velk"), plain_project) << call;
  }
  make_file(dir.path() / "box/s.js", "fs.writeFileSync('notes.txt', 'x'); fs.unlinkSync('notes.txt');");
  EXPECT_EQ(run_velk(dir.path(), {"script", "box/p.velk", "box/s.js"}).status, 0);
}

// A save to a pipe nobody reads answers at once; the session goes on.
TEST(HostileInputs, SavingToAPipeDoesNotBlockTheServer) {
  TestFolder dir;
  ASSERT_EQ(::mkfifo((dir.path() / "f.velk").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir.path() / "c.json").c_str(), 0600), 0);
  test::McpProcess mcp(dir.path());
  const auto saved = mcp.call(test::tool_call_line(1, "project_save", R"({"path":"f.velk"})"), std::chrono::seconds(10));
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"isError\":true"), std::string::npos) << *saved;
  const auto catalog = mcp.call(test::tool_call_line(2, "command", R"({"command":"catalog.save","params":{"path":"c.json"}})"),
                                std::chrono::seconds(10));
  ASSERT_TRUE(catalog);
  EXPECT_NE(catalog->find("\"isError\":true"), std::string::npos) << *catalog;
  EXPECT_TRUE(mcp.call(R"({"id":3,"method":"ping"})", std::chrono::seconds(10)));
}

// A loop of host calls ends at the script's time budget instead of running for minutes.
TEST(HostileInputs, AScriptsHostCallsCountAgainstItsTime) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", plain_project);
  make_file(dir.path() / "s.js", "for (;;) fs.existsSync('a');");
  const auto started = std::chrono::steady_clock::now();
  const auto r = run_velk(dir.path(), {"script", "p.velk", "s.js"});
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("reached the maximum number of iteration loops"), std::string::npos) << r.err;
}

// A loop of empty log lines ends at the log's limit, not at the time budget with the memory full.
TEST(HostileInputs, EmptyLogLinesReachTheLogLimit) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", plain_project);
  make_file(dir.path() / "s.js", "for (;;) console.log('');");
  const auto r = run_velk(dir.path(), {"script", "p.velk", "s.js"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the script's log is larger than 64 MiB"), std::string::npos) << r.err;
  EXPECT_LE(r.out.size(), std::size_t{64} << 20);
  EXPECT_EQ(read_file(dir.path() / "p.velk"), plain_project);
}

// A client matches its reply by the id it sent, digit for digit.
TEST(HostileInputs, AnMcpIdComesBackAsSent) {
  TestFolder dir;
  test::McpProcess mcp(dir.path());
  EXPECT_EQ(mcp.call(R"({"jsonrpc":"2.0","id":123456789012345678901234567890,"method":"ping"})"),
            R"({"id":123456789012345678901234567890,"jsonrpc":"2.0","result":{}})");
}

// The MCP server's file rules hold for the file a path resolves to: a link to a text file or a
// device is no project file, and a catalogue goes only to a .json file.
TEST(HostileInputs, McpFileRulesHoldForTheResolvedTarget) {
  TestFolder dir;
  make_file(dir.path() / "victim.txt", "keep");
  fs::create_symlink("victim.txt", dir.path() / "v.velk");
  fs::create_symlink("/dev/zero", dir.path() / "z.velk");
  fs::create_symlink("victim.txt", dir.path() / "c.json");
  test::McpProcess mcp(dir.path());
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(1, "project_save", R"({"path":"v.velk"})"))),
            "a project is saved to a .velk file");
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(2, "project_save", R"({"path":"z.velk"})"))),
            "a project is saved to a .velk file");
  const std::string outside = (dir.path() / "etc-new.conf").string();
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(
                3, "command", R"({"command":"catalog.save","params":{"path":")" + outside + R"("}})"))),
            "a catalogue is saved to a .json file");
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(4, "command", R"({"command":"catalog.save","params":{"path":"c.json"}})"))),
            "a catalogue is saved to a .json file");
  EXPECT_EQ(read_file(dir.path() / "victim.txt"), "keep");
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_NE(reply_text(mcp.call(test::tool_call_line(5, "command", R"({"command":"catalog.save","params":{"path":"new.json"}})"))),
            "a catalogue is saved to a .json file");
  EXPECT_TRUE(fs::exists(dir.path() / "new.json"));
}

// `include` follows a link only while it stays in the script's folder.
TEST(HostileInputs, AScriptIncludeStaysInItsFolder) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", plain_project);
  make_file(dir.path() / "box/lib.js", "console.log('lib');");
  fs::create_symlink("/etc/passwd", dir.path() / "box/passwd.js");
  make_file(dir.path() / "box/s.js", "system.include('lib.js'); system.include('passwd.js');");
  const auto r = run_velk(dir.path(), {"script", "p.velk", "box/s.js"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "lib\n");
  EXPECT_NE(r.err.find("leaves the script folder"), std::string::npos) << r.err;
}

// run_script with a bare file name works as "./x.js"; a script given as text runs in a folder of
// its own that is gone when the run ends.
TEST(HostileInputs, McpScriptFolders) {
  TestFolder dir, temp;
  make_file(dir.path() / "x.js", "fs.writeFileSync('out.txt', 'here');");
  const std::string tmpdir = "TMPDIR=" + temp.path().string();
  test::McpProcess mcp(dir.path(), {tmpdir});
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(1, "run_script", R"({"path":"x.js"})"))), "\\nchanges: 0, dialogs: 0");
  EXPECT_EQ(read_file(dir.path() / "out.txt"), "here");
  EXPECT_EQ(reply_text(mcp.call(test::tool_call_line(2, "run_script", R"j({"source":"fs.writeFileSync('t.txt', 'x')"})j"))),
            "\\nchanges: 0, dialogs: 0");
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

// Sizes, prices and payments that cannot be priced or measured are refused when they enter.
TEST(HostileInputs, NumbersThatCannotBeMeasuredAreRefused) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", plain_project);
  const auto r = run_velk(dir.path(), {"design", "p.velk", "material.add", R"({"name":"B","thickness":16,"price":1e308})"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: a number is too large to measure or price: materials[0].price\n");
  EXPECT_EQ(read_file(dir.path() / "p.velk"), plain_project);
  EXPECT_EQ(run_velk(dir.path(), {"design", "p.velk", "material.add", R"({"name":"B","thickness":16,"price":1e9})"}).status, 0);
}

}  // namespace
}  // namespace velk
