// The window as other programs of its user reach it: started under xvfb-run with a runtime and a
// configuration folder of its own, driven over the link's socket and by `velk mcp`, ended by
// SIGKILL, and started again to find the copy of its unsaved work.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/link/line_reader.h"
#include "core/link/unix_socket.h"
#include "core/util/testing/test_folder.h"
#include "ui/picture.h"
#include "ui/testing/picture_compare.h"
#include "velk/window/demo.h"

#ifndef VELK_XVFB_RUN
#define VELK_XVFB_RUN ""
#endif

namespace velk {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Env = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

// Starts the program with the arguments in `folder`, standard input from `in` (none: /dev/null),
// standard output and error into the files; the child's pid.
pid_t spawn(const fs::path& folder, std::vector<std::string> argv, const Env& env, const fs::path& out,
            const fs::path& err, const std::optional<fs::path>& in = std::nullopt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    const int input = ::open(in ? in->c_str() : "/dev/null", O_RDONLY);
    const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0 || error < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(error, 2) < 0)
      ::_exit(127);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  return pid;
}

std::string read_text(const fs::path& p) { return test::read_file(p); }

// The variables of a running process.
Env environment_of(pid_t pid) {
  Env env;
  std::istringstream in(read_text(fmt::format("/proc/{}/environ", pid)));
  for (std::string entry; std::getline(in, entry, '\0');) {
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return env;
}

// `velk` under xvfb-run, in a folder with the runtime and configuration folders of its own.
class RunningWindow {
 public:
  RunningWindow(const fs::path& dir, const std::vector<std::string>& args, std::string tag) : dir_(dir), tag_(std::move(tag)) {
    std::vector<std::string> argv = {VELK_XVFB_RUN, "-a", "-n", std::to_string(100 + (::getpid() * 7 + tag_.size()) % 800),
                                     "-s", "-screen 0 1600x1000x24", VELK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    runner_ = spawn(dir, argv, env(dir), dir / (tag_ + ".out"), dir / (tag_ + ".err"));
  }
  ~RunningWindow() { kill(); }

  static Env env(const fs::path& dir) {
    return {{"XDG_RUNTIME_DIR", (dir / "run").string()}, {"XDG_CONFIG_HOME", (dir / "config").string()},
            {"USERNAME", "e2e"}, {"HOME", dir.string()}};
  }
  static fs::path socket(const fs::path& dir) { return dir / "run/velk-e2e.sock"; }

  // The window's own pid once xvfb-run has started it; 0 when it did not within the time.
  pid_t window_pid(std::chrono::milliseconds within = 20s) {
    const Clock::time_point until = Clock::now() + within;
    // At least one look, also with no time to wait.
    for (bool first = true; velk_ == 0 && (first || Clock::now() < until); first = false) {
      std::istringstream children(read_text(fmt::format("/proc/{0}/task/{0}/children", runner_)));
      for (pid_t child; children >> child;) {
        if (read_text(fmt::format("/proc/{}/comm", child)).starts_with("velk")) velk_ = child;
      }
      if (velk_ == 0) std::this_thread::sleep_for(20ms);
    }
    return velk_;
  }

  // True once the window accepts connections on its socket.
  bool serving(std::chrono::milliseconds within = 20s) const {
    const Clock::time_point until = Clock::now() + within;
    while (Clock::now() < until) {
      if (connect_unix_socket(socket(dir_))) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // A picture of the whole X screen the window runs on.
  std::optional<ui::Picture> screen() {
    const Env window = environment_of(window_pid());
    Env env = {{"DISPLAY", window.contains("DISPLAY") ? window.at("DISPLAY") : ""}};
    if (window.contains("XAUTHORITY")) env["XAUTHORITY"] = window.at("XAUTHORITY");
    const fs::path out = dir_ / (tag_ + ".xwd");
    const pid_t xwd = spawn(dir_, {"/usr/bin/xwd", "-root", "-silent"}, env, out, dir_ / (tag_ + ".xwd.err"));
    int status = 0;
    ::waitpid(xwd, &status, 0);
    return xwd_picture(read_text(out));
  }

  // The screen once the window has drawn on it (the listener starts before the first frame).
  std::optional<ui::Picture> drawn_screen(std::chrono::milliseconds within = 20s) {
    const Clock::time_point until = Clock::now() + within;
    std::optional<ui::Picture> picture;
    while (Clock::now() < until) {
      picture = screen();
      if (picture && std::ranges::any_of(picture->rgba, [](std::uint8_t v) { return v != 0 && v != 0xFF; })) {
        // ImGui lays a window out in its first frame and shows it from the second.
        std::this_thread::sleep_for(500ms);
        return screen();
      }
      std::this_thread::sleep_for(200ms);
    }
    return picture;
  }

  std::string err() const { return read_text(dir_ / (tag_ + ".err")); }

  // SIGKILL to the window: it ends as a crash would, and xvfb-run with it.
  void kill() {
    if (runner_ == 0) return;
    if (window_pid(2s) != 0) {
      ::kill(velk_, SIGKILL);
    } else {
      ::kill(runner_, SIGTERM);  // xvfb-run ends its X server on the way out
    }
    int status = 0;
    // xvfb-run stops its X server once the window has gone.
    const Clock::time_point until = Clock::now() + 10s;
    while (::waitpid(runner_, &status, WNOHANG) == 0 && Clock::now() < until) std::this_thread::sleep_for(20ms);
    if (Clock::now() >= until) {
      ::kill(runner_, SIGKILL);
      ::waitpid(runner_, &status, 0);
    }
    runner_ = 0;
  }

  // The ZPixmap that xwd writes of a 24-bit screen (three or four bytes a pixel), as RGBA.
  static std::optional<ui::Picture> xwd_picture(const std::string& file) {
    auto be32 = [&](std::size_t at) {
      return std::uint32_t(std::uint8_t(file[at])) << 24 | std::uint32_t(std::uint8_t(file[at + 1])) << 16 |
             std::uint32_t(std::uint8_t(file[at + 2])) << 8 | std::uint8_t(file[at + 3]);
    };
    if (file.size() < 100) return std::nullopt;
    const std::uint32_t header = be32(0), width = be32(16), height = be32(20), byte_order = be32(28),
                        bits_per_pixel = be32(44), bytes_per_line = be32(48), colours = be32(76);
    const std::size_t pixels = header + std::size_t{colours} * 12, step = bits_per_pixel / 8;
    if ((step != 3 && step != 4) || file.size() < pixels + std::size_t{bytes_per_line} * height) return std::nullopt;
    ui::Picture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        const char* p = &file[pixels + std::size_t{y} * bytes_per_line + x * step];
        std::uint8_t* q = &picture.rgba[(std::size_t{y} * width + x) * 4];
        // Least significant byte first: blue, green, red.
        const bool lsb = byte_order == 0;
        const std::size_t last = step - 1;
        q[0] = std::uint8_t(p[lsb ? 2 : last - 2]);
        q[1] = std::uint8_t(p[lsb ? 1 : last - 1]);
        q[2] = std::uint8_t(p[lsb ? 0 : last]);
        q[3] = 0xFF;
      }
    }
    return picture;
  }

 private:
  fs::path dir_;
  std::string tag_;
  pid_t runner_ = 0;
  pid_t velk_ = 0;
};

// A client of the window's socket that writes request lines and reads answer lines as they are.
class LineClient {
 public:
  explicit LineClient(const fs::path& socket) {
    auto connected = connect_unix_socket(socket);
    EXPECT_TRUE(connected) << connected.error().text;
    if (connected) fd_ = std::move(*connected);
    reader_ = std::make_unique<LineReader>(socket_source(fd_.get()));
  }
  std::string ask(std::string_view line) {
    EXPECT_TRUE(send_all(fd_.get(), std::string(line) + "\n"));
    std::string answer;
    return reader_->next(answer) == LineReader::Got::Line ? answer : "(no answer)";
  }

 private:
  UniqueFd fd_;
  std::unique_ptr<LineReader> reader_;
};

std::string request(std::string_view command, std::string_view params = "{}") {
  return fmt::format(R"({{"command":"{}","params":{}}})", command, params);
}

// The recovery copies of the configuration folder, "{:016x}.json".
std::vector<fs::path> recovery_copies(const fs::path& dir) {
  std::vector<fs::path> copies;
  std::error_code ec;
  // Not the temporary file of a copy being written.
  for (const auto& e : fs::directory_iterator(dir / "config/velk/recovery", ec))
    if (std::regex_match(e.path().filename().string(), std::regex("[0-9a-f]{16}\\.json"))) copies.push_back(e.path());
  return copies;
}


bool have_xvfb_and_xwd() {
#ifdef VELK_XVFB_RUN
  return fs::exists("/usr/bin/xwd");
#else
  return false;
#endif
}

TEST(WindowLinkEndToEnd, TheWindowServesTheLinkAndItsUnsavedWorkOutlivesAKill) {
  if (!have_xvfb_and_xwd()) GTEST_SKIP() << "no xvfb-run or xwd";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  RunningWindow window(dir.path(), {}, "first");
  ASSERT_TRUE(window.serving()) << window.err();
  // The window's autosave clock started before it served.
  const Clock::time_point serving = Clock::now();
  EXPECT_NE(window.err().find("[link] waiting for MCP commands: velk-e2e.sock"), std::string::npos) << window.err();

  LineClient link(RunningWindow::socket(dir.path()));
  EXPECT_EQ(link.ask(request("window.info")), R"({"ok":{"dirty":false,"editable":true,"name":"New project","path":null}})");
  EXPECT_EQ(link.ask(request("save")), R"x({"error":"the project has no file yet: give a path or save it in the window (Ctrl+S)"})x");
  EXPECT_EQ(link.ask(request("save", R"({"path":"x.json"})")), R"({"error":"a project is saved to a .velk file"})");
  EXPECT_EQ(link.ask(request("material.add", R"({"name":"Oak","thickness":18})")), R"({"ok":null})");
  const std::string saved = (dir / "A.VELK").string();
  EXPECT_EQ(link.ask(request("save", fmt::format(R"({{"path":"{}"}})", saved))), fmt::format(R"({{"ok":"{}"}})", saved));
  const std::string file = read_text(saved);
  EXPECT_EQ(file.substr(0, 24), "{\n  \"format\": \"velk/2\",\n");
  EXPECT_NE(file.find("\"Oak\""), std::string::npos);
  EXPECT_EQ(read_text(dir / "config/velk/recent.json"), fmt::format("[\n  \"{}\"\n]", saved));

  // A script's reading made before an edit is refused and changes nothing; the current one
  // replaces the project as one step that undo takes back.
  const std::string before = link.ask(request("project.get"));
  ASSERT_EQ(before.substr(0, 6), R"({"ok":)");
  const std::string base = before.substr(6, before.size() - 7);
  EXPECT_EQ(link.ask(request("material.add", R"({"name":"Ash","thickness":16})")), R"({"ok":null})");
  const std::string edited = link.ask(request("project.get"));
  const std::string script_project = R"({\"format\":\"velk/2\",\"name\":\"Scripted\"})";
  EXPECT_EQ(link.ask(request("project.replace", fmt::format(R"({{"project":"{}","base":{}}})", script_project, base))),
            R"({"error":"the project in the window changed while the script ran (an edit or another tab) — run the script again"})");
  EXPECT_EQ(link.ask(request("project.get")), edited);
  const std::string current = edited.substr(6, edited.size() - 7);
  EXPECT_EQ(link.ask(request("project.replace", fmt::format(R"({{"project":"{}","base":{}}})", script_project, current))),
            R"({"ok":null})");
  EXPECT_NE(link.ask(request("window.info")).find(R"("name":"Scripted")"), std::string::npos);
  EXPECT_EQ(link.ask(request("undo")), R"({"ok":null})");
  EXPECT_EQ(link.ask(request("project.get")), edited);
  EXPECT_EQ(link.ask(request("save")), fmt::format(R"({{"ok":"{}"}})", saved));
  EXPECT_EQ(link.ask(request("window.info")),
            fmt::format(R"({{"ok":{{"dirty":false,"editable":true,"name":"New project","path":"{}"}}}})", saved));

  // A second window of the user finds the name taken and works on without a link.
  {
    RunningWindow second(dir.path(), {}, "second");
    ASSERT_NE(second.window_pid(), 0);
    const Clock::time_point until = Clock::now() + 20s;
    while (second.err().find("[link]") == std::string::npos && Clock::now() < until) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(second.err(), "[link] velk-e2e.sock is taken by another VELK window\n");
  }

  // `velk mcp` reaches the window and edits what it shows.
  test::make_file(dir / "mcp.in",
                  R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"window_connect","arguments":{}}})" "\n"
                  R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"command","arguments":{"command":"material.add","params":{"name":"Elm","thickness":18}}}})" "\n");
  const pid_t mcp = spawn(dir.path(), {VELK_BINARY, "mcp"}, RunningWindow::env(dir.path()), dir / "mcp.out", dir / "mcp.err",
                          dir / "mcp.in");
  int status = 0;
  ASSERT_EQ(::waitpid(mcp, &status, 0), mcp);
  const std::string mcp_out = read_text(dir / "mcp.out");
  EXPECT_NE(mcp_out.find("Connected to the window: tab “New project”"), std::string::npos) << mcp_out;
  EXPECT_NE(mcp_out.find(R"("id":2,"jsonrpc":"2.0","result":{"content":[{"text":"ok","type":"text"}]})"), std::string::npos)
      << mcp_out;
  EXPECT_NE(link.ask(request("window.info")).find(R"("dirty":true)"), std::string::npos);

  // The autosave pass comes 30 s after the start, also to a window left idle.
  std::vector<fs::path> copies;
  while ((copies = recovery_copies(dir.path())).empty() && Clock::now() < serving + 35s) std::this_thread::sleep_for(200ms);
  ASSERT_EQ(copies.size(), 1u) << window.err();
  const std::string copy = read_text(copies[0]);
  const std::string head = fmt::format(R"({{"format":"velk-recovery/1","path":"{}","saved":)", saved);
  EXPECT_EQ(copy.substr(0, head.size()), head);
  EXPECT_NE(copy.find(R"("Elm")"), std::string::npos);
  window.kill();

  // Started again more than two minutes after the copy was written (the copy dated back), the
  // window offers it; a start without it shows no such window.
  fs::last_write_time(copies[0], fs::file_time_type::clock::now() - 130s);
  std::optional<ui::Picture> offered, plain;
  {
    RunningWindow again(dir.path(), {}, "again");
    ASSERT_TRUE(again.serving()) << again.err();
    offered = again.drawn_screen();
  }
  EXPECT_TRUE(fs::exists(copies[0]));  // offered, not taken
  fs::rename(copies[0], dir / "kept.json");
  {
    RunningWindow without(dir.path(), {}, "without");
    ASSERT_TRUE(without.serving()) << without.err();
    plain = without.drawn_screen();
  }
  ASSERT_TRUE(offered && plain);
  (void)write_png_file(dir / "offered.png", *offered);
  if (const char* keep = std::getenv("VELK_KEEP_PICTURES")) {
    (void)write_png_file(fs::path(keep) / "unsaved_work_offered.png", *offered);
    (void)write_png_file(fs::path(keep) / "unsaved_work_plain.png", *plain);
  }
  EXPECT_GT(ui::test::differing_pixels(*offered, *plain), 5'000u);  // the window of about 400 × 100 points
}

TEST(WindowLinkEndToEnd, ABazisModelIsReadOnlyOverTheLink) {
  if (!have_xvfb_and_xwd()) GTEST_SKIP() << "no xvfb-run or xwd";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  fs::copy_file(VELK_BAZIS_TESTDATA "/pawn-white.fr3d", dir / "model.fr3d");
  RunningWindow window(dir.path(), {"model.fr3d"}, "model");
  ASSERT_TRUE(window.serving()) << window.err();
  LineClient link(RunningWindow::socket(dir.path()));
  // The file named from the window's folder is told by its absolute path.
  EXPECT_EQ(link.ask(request("window.info")),
            fmt::format(R"({{"ok":{{"dirty":false,"editable":false,"name":"model","path":"{}"}}}})",
                        (dir / "model.fr3d").string()));
  EXPECT_EQ(link.ask(request("parts")), R"({"error":"the window shows a Bazis model, read-only — press “Make editable”"})");
  // A line that is no request is answered, and the connection goes on.
  EXPECT_TRUE(link.ask("{not json").starts_with(R"({"error":"request: )"));
  EXPECT_EQ(link.ask(request("window.info")).substr(0, 6), R"({"ok":)");
}

}  // namespace
}  // namespace velk
