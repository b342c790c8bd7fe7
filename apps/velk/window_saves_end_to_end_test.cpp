// The window's saves as a user meets them: the window started from a folder of its own under the
// test's X server, keys held with xdotool, `velk design` and `velk mcp` run from other folders, and
// the window killed and started again elsewhere to restore its unsaved work.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"
#include "velk/testing/many_cabinets.h"
#include "velk/testing/window_desk.h"

namespace velk {
namespace window_saves {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string plain_project = R"({"format":"velk/2","name":"p"})";

using test::Desk;

std::string request(std::string_view command, std::string_view params = "{}") {
  return test::window_request(command, params);
}

bool have_xdotool(Desk& desk) { return desk.can_drive(); }

// How many pixels of the status line's left part, where the window's message takes the hint's
// place, differ between two pictures. (The colours of Xvfb's pictures of Mesa's frames are not
// the frame's own, so the message is told by its change, not by its red.)
int changed_in_status_line(const test::ScreenPicture& a, const test::ScreenPicture& b) {
  return test::differing_in(a, b, 0, 880, 500, 898);
}

// The text of a tool's reply of the given id in `velk mcp`'s output.
std::string tool_text(const std::string& out, int id) {
  std::smatch m;
  const std::regex pattern(fmt::format(R"re(\{{"id":{},"jsonrpc":"2.0","result":\{{"content":\[\{{"text":"([^"]*)")re", id));
  return std::regex_search(out, m, pattern) ? m[1].str() : "(no reply " + std::to_string(id) + " in " + out + ")";
}

std::string tool_call(int id, std::string_view name, std::string_view arguments = "{}") {
  return fmt::format(R"({{"jsonrpc":"2.0","id":{},"method":"tools/call","params":{{"name":"{}","arguments":{}}}}})", id,
                     name, arguments);
}

// A window started in its own folder with a relative name: a linked agent elsewhere learns the
// file by its absolute path and saves there; a `velk design` edit made on disk in between is kept
// from Ctrl+S and from the link's save, with the refusal in the status line.
TEST(WindowSavesEndToEnd, AWindowsFileIsNamedAbsolutelyAndAChangeOnDiskIsKept) {
  Desk desk;
  if (!have_xdotool(desk)) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  const fs::path win = desk.dir() / "win", agent = desk.dir() / "agent";
  test::make_file(win / "p.velk", plain_project);
  fs::create_directories(agent);
  const std::string file = (win / "p.velk").string();
  ASSERT_TRUE(desk.start_window(win, "p.velk")) << desk.log();
  ASSERT_TRUE(desk.drawn(30s)) << desk.log();
  EXPECT_EQ(desk.ask(request("window.info")),
            fmt::format(R"({{"ok":{{"dirty":false,"editable":true,"name":"p","path":"{}"}}}})", file));

  // An agent of another folder edits the window's project, reads it, lets the window go and saves
  // the copy it holds: to the window's file, not to a new file of its own folder.
  test::make_file(agent / "mcp.in",
                  tool_call(1, "window_connect") + "\n" +
                      tool_call(2, "command", R"({"command":"material.add","params":{"name":"Elm","thickness":18}})") +
                      "\n" + tool_call(3, "parts") + "\n" + tool_call(4, "window_disconnect") + "\n" +
                      tool_call(5, "project_save") + "\n");
  ASSERT_EQ(desk.velk(agent, "mcp < mcp.in > mcp.out"), 0) << desk.log();
  const std::string mcp_out = test::read_file(agent / "mcp.out");
  EXPECT_EQ(tool_text(mcp_out, 1), fmt::format("Connected to the window: tab “p”, file {}. Commands go to it.", file));
  EXPECT_EQ(tool_text(mcp_out, 5), "Saved: " + file);
  EXPECT_FALSE(fs::exists(agent / "p.velk"));
  EXPECT_NE(test::read_file(win / "p.velk").find("\"Elm\""), std::string::npos);

  // Now the window's file is not what the window read: its saves refuse, and the file stays.
  ASSERT_EQ(desk.velk(win, R"(design p.velk project.rename '{"name":"by hand"}')"), 0) << desk.log();
  const std::string by_hand = test::read_file(win / "p.velk");
  ASSERT_NE(by_hand.find("by hand"), std::string::npos);
  // The pointer rests on the status line, where it shows no tip.
  desk.xdotool({"mousemove", "700", "885", "click", "1"});
  std::this_thread::sleep_for(1s);
  const std::optional<test::ScreenPicture> before = desk.screen();
  ASSERT_TRUE(before);
  desk.press("ctrl+s");
  EXPECT_TRUE(test::wait_until(
      [&] {
        const std::optional<test::ScreenPicture> after = desk.screen();
        return after && changed_in_status_line(*before, *after) > 100;
      },
      10s))
      << "no message in the status line";
  EXPECT_EQ(test::read_file(win / "p.velk"), by_hand);
  EXPECT_EQ(desk.ask(request("save")),
            fmt::format(R"({{"error":"{} changed on disk since it was opened: open it again or save under another name"}})",
                        file));
  EXPECT_EQ(test::read_file(win / "p.velk"), by_hand);
  EXPECT_NE(desk.ask(request("window.info")).find(R"("dirty":true)"), std::string::npos);
}

// The recovery copies of the configuration folder, "{:016x}.json".
std::vector<fs::path> recovery_copies(const fs::path& config) {
  std::vector<fs::path> copies;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(config / "velk/recovery", ec))
    if (std::regex_match(e.path().filename().string(), std::regex("[0-9a-f]{16}\\.json"))) copies.push_back(e.path());
  return copies;
}

// Unsaved work of a window started in one folder, restored by a window started in another that
// holds a same-named project: its save writes the file the work came from, not that project.
TEST(WindowSavesEndToEnd, RestoredWorkSavesToItsOwnFileFromAnotherFolder) {
  Desk desk;
  if (!have_xdotool(desk)) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  const fs::path first = desk.dir() / "first", other = desk.dir() / "other";
  test::make_file(first / "p.velk", plain_project);
  const std::string unrelated = R"({"format":"velk/2","name":"unrelated"})";
  test::make_file(other / "p.velk", unrelated);
  // Its autosave passes a second apart instead of the usual 30 s.
  ASSERT_TRUE(desk.start_window(first, "--autosave 1 p.velk")) << desk.log();
  EXPECT_EQ(desk.ask(request("material.add", R"({"name":"Oak","thickness":18})")), R"({"ok":null})");
  // The autosave pass comes at the next frame once its time has come, also to an idle window.
  std::vector<fs::path> copies;
  EXPECT_TRUE(test::wait_until([&] { return !(copies = recovery_copies(desk.dir() / "config")).empty(); }, 70s));
  desk.end_window();
  ASSERT_EQ(copies.size(), 1u) << desk.log();
  EXPECT_NE(test::read_file(copies[0]).find(fmt::format(R"("path":"{}")", (first / "p.velk").string())), std::string::npos)
      << test::read_file(copies[0]);
  fs::last_write_time(copies[0], fs::file_time_type::clock::now() - 130s);

  ASSERT_TRUE(desk.start_window(other, "")) << desk.log();
  ASSERT_TRUE(desk.drawn(30s)) << desk.log();
  std::this_thread::sleep_for(1s);
  // "Open" of the one row of the "Unsaved work" window, in the window's own coordinates.
  desk.xdotool({"mousemove", "203", "128", "click", "1"});
  EXPECT_TRUE(test::wait_until([&] { return desk.ask(request("window.info")).find(R"("dirty":true)") != std::string::npos; }, 10s))
      << desk.ask(request("window.info"));
  desk.press("ctrl+s");
  EXPECT_TRUE(test::wait_until([&] { return test::read_file(first / "p.velk").find("\"Oak\"") != std::string::npos; }, 10s));
  EXPECT_EQ(test::read_file(other / "p.velk"), unrelated);
}

// A large project named on the command line: the window draws at once and takes the project when
// a worker has built it; a peer of the link meets the project, not the empty one shown meanwhile.
TEST(WindowSavesEndToEnd, ALargeProjectOnTheCommandLineShowsTheWindowAtOnce) {
  Desk desk;
  if (!have_xdotool(desk)) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  // Large enough that a build of it is well above how much a window's start varies on a loaded
  // machine, every cabinet of its own shape.
  test::make_file(desk.dir() / "big.velk", test::many_cabinets(15'000, 15'000));
  // What reading and building the file costs this machine now: `velk check` does both.
  const Clock::time_point checking = Clock::now();
  desk.velk(desk.dir(), "check big.velk");
  const Clock::duration build = Clock::now() - checking;
  // The same window's first frame with no file: what starting it costs this machine now.
  const Clock::time_point bare = Clock::now();
  ASSERT_TRUE(desk.start_window(desk.dir(), "", false)) << desk.log();
  ASSERT_TRUE(desk.drawn(120s)) << desk.log();
  const Clock::duration bare_drawn = Clock::now() - bare;
  desk.end_window();
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(desk.start_window(desk.dir(), "big.velk", false)) << desk.log();
  ASSERT_TRUE(desk.drawn(120s)) << desk.log();
  const Clock::duration drawn = Clock::now() - start;
  std::string info;
  EXPECT_TRUE(test::wait_until([&] { return (info = desk.ask(request("window.info"))).find(R"("name":"big")") != std::string::npos; },
                         300s))
      << info;
  const Clock::duration opened = Clock::now() - start;
  // The file does not hold the window back: its first frame comes less than a whole build of the
  // file (as `velk check` costs this machine now) after the bare window's, as a window that built
  // the project before drawing could not, however fast or loaded the machine; and the project comes.
  const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  EXPECT_LT(drawn, bare_drawn + build)
      << "first frame after " << ms(drawn) << " ms (" << ms(bare_drawn) << " ms with no file), the project after "
      << ms(opened) << " ms, velk check of the file " << ms(build) << " ms";
}

// Values that a window, the command line and an agent take alike: a size of ±1e308 is refused
// when the window opens its project, as the link's project.replace refuses it; a file that
// begins with a UTF-8 byte-order mark reads wherever a project is read.
TEST(WindowSavesEndToEnd, AProjectThatCannotBuildIsRefusedAndAByteOrderMarkIsRead) {
  Desk desk;
  if (!have_xdotool(desk)) GTEST_SKIP() << "no Xvfb, xdotool or xwd";
  const std::string cabinet = R"("materials":[{"name":"Oak","thickness":18}],"cabinets":[{"id":1,"width":WIDTH,"height":720,"depth":560,"material":"Oak"}]})";
  const auto project = [&](std::string_view name, std::string_view width) {
    return fmt::format(R"({{"format":"velk/2","name":"{}",)", name) + std::regex_replace(cabinet, std::regex("WIDTH"), std::string(width));
  };
  test::make_file(desk.dir() / "huge.velk", project("huge", "1e308"));
  test::make_file(desk.dir() / "tiny.velk", project("tiny", "-1e308"));
  test::make_file(desk.dir() / "bom.velk", "\xEF\xBB\xBF" + project("marked", "600"));
  ASSERT_TRUE(desk.start_window(desk.dir(), "huge.velk")) << desk.log();
  EXPECT_EQ(desk.ask(request("window.info")), R"({"ok":{"dirty":false,"editable":true,"name":"New project","path":null}})");
  const std::string got = desk.ask(request("project.get"));
  const std::string base = got.substr(6, got.size() - 7);
  const std::string replaced = desk.ask(request(
      "project.replace",
      fmt::format(R"({{"project":"{}","base":{}}})", std::regex_replace(project("huge", "1e308"), std::regex("\""), "\\\""), base)));
  ASSERT_EQ(replaced.rfind(R"({"error":)", 0), 0u) << replaced;
  ASSERT_TRUE(desk.start_window(desk.dir(), "tiny.velk bom.velk")) << desk.log();
  EXPECT_EQ(desk.ask(request("window.info")),
            fmt::format(R"({{"ok":{{"dirty":false,"editable":true,"name":"marked","path":"{}"}}}})", (desk.dir() / "bom.velk").string()));
  desk.end_window();

  EXPECT_EQ(desk.velk(desk.dir(), R"(design bom.velk project.rename '{"name":"renamed"}' > design.out)"), 0) << desk.log();
  test::make_file(desk.dir() / "mcp.in", tool_call(1, "project_open", R"({"path":"bom.velk"})") + "\n");
  ASSERT_EQ(desk.velk(desk.dir(), "mcp < mcp.in > mcp.out"), 0) << desk.log();
  EXPECT_EQ(tool_text(test::read_file(desk.dir() / "mcp.out"), 1), "Opened bom.velk: parts 4");
}

}  // namespace window_saves
}  // namespace velk
