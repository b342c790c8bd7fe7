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

#include "account/testing/core_dumps.h"
#include "assistant/testing/mock_server.h"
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
  RunningWindow(const fs::path& dir, const std::vector<std::string>& args, std::string tag, const Env& more = {})
      : dir_(dir), tag_(std::move(tag)) {
    std::vector<std::string> argv = {VELK_XVFB_RUN, "-a", "-n", std::to_string(100 + (::getpid() * 7 + tag_.size()) % 800),
                                     "-s", "-screen 0 1600x1000x24", VELK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    Env all = env(dir);
    all.insert(more.begin(), more.end());
    runner_ = spawn(dir, argv, all, dir / (tag_ + ".out"), dir / (tag_ + ".err"));
  }
  ~RunningWindow() { kill(); }

  static Env env(const fs::path& dir) {
    // No session bus: the user's desktop keyring is never asked.
    return {{"XDG_RUNTIME_DIR", (dir / "run").string()}, {"XDG_CONFIG_HOME", (dir / "config").string()},
            {"USERNAME", "e2e"}, {"HOME", dir.string()}, {"DBUS_SESSION_BUS_ADDRESS", ""}};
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

  // SIGTERM to the window, as a desktop's log-out or `kill` sends it; true when it ended, and
  // xvfb-run with it, within the time.
  bool terminate(std::chrono::milliseconds within = 20s) {
    if (runner_ == 0 || window_pid(2s) == 0) return false;
    ::kill(velk_, SIGTERM);
    int status = 0;
    const Clock::time_point until = Clock::now() + within;
    while (::waitpid(runner_, &status, WNOHANG) == 0) {
      if (Clock::now() >= until) return false;
      std::this_thread::sleep_for(20ms);
    }
    runner_ = 0;
    return true;
  }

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
    return answer();
  }
  std::string answer() {
    std::string line;
    return reader_->next(line) == LineReader::Got::Line ? line : "(no answer)";
  }

 private:
  UniqueFd fd_;
  std::unique_ptr<LineReader> reader_;
};

bool send_all_to_file(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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
  // Its autosave passes 3 s apart instead of the usual 30 s.
  RunningWindow window(dir.path(), {"--autosave", "3"}, "first");
  ASSERT_TRUE(window.serving()) << window.err();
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

  // The autosave pass comes once its time has come, also to a window left idle.
  std::vector<fs::path> copies;
  const Clock::time_point elm_added = Clock::now();
  while ((copies = recovery_copies(dir.path())).empty() && Clock::now() < elm_added + 35s) std::this_thread::sleep_for(200ms);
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

fs::perms perms_of(const fs::path& p) { return fs::status(p).permissions(); }

// The customer's details and the login stay with the user: an older login and keys in the clear
// are kept (no keyring runs) for the user alone, the window holding them makes no core dump, and
// the recovery copy, its folder and the chat file that a save carries the chat into are the
// user's alone.
TEST(WindowLinkEndToEnd, TheLoginTheKeysAndTheCustomersDetailsStayWithTheUser) {
  if (!have_xvfb_and_xwd() || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run, xwd or xdotool";
  assistant::testing::MockServer provider{[](std::size_t, const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"choices":[{"finish_reason":"stop","message":{"role":"assistant","content":"Noted."}}],)"
                    R"("usage":{"prompt_tokens":9,"completion_tokens":2}})",
                    "application/json");
  }};
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  const fs::path config = dir / "config/velk";
  const std::string login = R"({"server":"https://shop.example","email":"e@x","token":"T0"})";
  const std::string keys = fmt::format(R"({{"provider":"openai","keys":{{"openai":"sk-old"}},"base_url":"{}","cloud":false}})",
                                       provider.url("/v1"));
  test::make_file(config / "cloud.json", login);
  test::make_file(config / "ai.json", keys);
  fs::create_directories(config / "recovery");
  for (const fs::path& p : {config / "cloud.json", config / "ai.json"}) fs::permissions(p, fs::perms(0644));
  fs::permissions(config / "recovery", fs::perms(0755));
  test::DumpsOn dumps;  // the window starts with room for a core file

  RunningWindow window(dir.path(), {}, "secrets");
  ASSERT_TRUE(window.serving()) << window.err();
  const Clock::time_point serving = Clock::now();
  EXPECT_EQ(test::core_limit_of(window.window_pid()), "0");
  EXPECT_EQ(read_text(config / "cloud.json"), login);
  EXPECT_EQ(read_text(config / "ai.json"), keys);
  EXPECT_EQ(perms_of(config / "cloud.json"), fs::perms(0600));
  EXPECT_EQ(perms_of(config / "ai.json"), fs::perms(0600));

  LineClient link(RunningWindow::socket(dir.path()));
  EXPECT_EQ(link.ask(request("material.add", R"({"name":"Oak","thickness":18})")), R"({"ok":null})");

  // The customer's details go into the chat of the start page's box (bottom right of the window).
  ASSERT_TRUE(window.drawn_screen());
  const Env shown = environment_of(window.window_pid());
  Env x = {{"DISPLAY", shown.contains("DISPLAY") ? shown.at("DISPLAY") : ""}};
  if (shown.contains("XAUTHORITY")) x["XAUTHORITY"] = shown.at("XAUTHORITY");
  const auto xdotool = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/xdotool");
    const pid_t pid = spawn(dir.path(), args, x, dir / "xdotool.out", dir / "xdotool.err");
    ::waitpid(pid, nullptr, 0);
  };
  xdotool({"mousemove", "1180", "815", "click", "1"});
  std::this_thread::sleep_for(500ms);
  xdotool({"type", "--delay", "40", "Ivanov"});
  // A key may be lost on a loaded machine; Enter again sends what waits in the box.
  for (int tries = 0; tries < 4 && provider.count() == 0; ++tries) {
    xdotool({"key", "Return"});
    for (const Clock::time_point until = Clock::now() + 15s; provider.count() == 0 && Clock::now() < until;)
      std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(provider.count(), 1u) << window.err();

  std::vector<fs::path> copies;
  while ((copies = recovery_copies(dir.path())).empty() && Clock::now() < serving + 35s) std::this_thread::sleep_for(200ms);
  ASSERT_EQ(copies.size(), 1u) << window.err();
  EXPECT_EQ(perms_of(copies[0]), fs::perms(0600));
  EXPECT_EQ(perms_of(config / "recovery"), fs::perms(0700));

  // The first save carries the chat into the file's chat history.
  const std::string saved = (dir / "A.velk").string();
  EXPECT_EQ(link.ask(request("save", fmt::format(R"({{"path":"{}"}})", saved))), fmt::format(R"({{"ok":"{}"}})", saved));
  const fs::path chats = dir / "A.chat.json";
  for (const Clock::time_point until = Clock::now() + 10s; !fs::exists(chats) && Clock::now() < until;)
    std::this_thread::sleep_for(100ms);
  EXPECT_NE(read_text(chats).find(R"("role":"User")"), std::string::npos);
  EXPECT_EQ(perms_of(chats), fs::perms(0600));
  window.kill();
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

// The answer of `velk mcp` to the request with the id, from its "jsonrpc" on; empty when none came.
std::string mcp_answer(const std::string& out, int id) {
  std::istringstream lines(out);
  const std::string head = fmt::format(R"({{"id":{},)", id);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(head)) return line.substr(head.size());
  return {};
}

std::string tool_call(int id, std::string_view tool, std::string_view arguments = "{}") {
  return fmt::format(R"({{"jsonrpc":"2.0","id":{},"method":"tools/call","params":{{"name":"{}","arguments":{}}}}})", id,
                     tool, arguments) +
         "\n";
}

// `velk mcp`, started in another folder and linked to a window that shows a Bazis model, reads
// that model, not the one the session held before; what would change it is refused.
TEST(WindowLinkEndToEnd, VelkMcpReadsTheBazisModelTheWindowShows) {
  if (!have_xvfb_and_xwd()) GTEST_SKIP() << "no xvfb-run or xwd";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::create_directories(dir / "elsewhere");
  fs::permissions(dir / "run", fs::perms::owner_all);
  fs::copy_file(VELK_BAZIS_TESTDATA "/queen-white.fr3d", dir / "model.fr3d");
  fs::copy_file(VELK_BAZIS_TESTDATA "/pawn-white.fr3d", dir / "elsewhere/other.fr3d");
  RunningWindow window(dir.path(), {(dir / "model.fr3d").string()}, "model");
  ASSERT_TRUE(window.serving()) << window.err();
  const std::string model = fmt::format(R"({{"path":"{}"}})", (dir / "model.fr3d").string());
  test::make_file(dir / "mcp.in",
                  tool_call(1, "project_open", model) + tool_call(2, "parts") + tool_call(3, "smeta") +
                      tool_call(4, "project_open", R"({"path":"other.fr3d"})") + tool_call(5, "parts") +
                      tool_call(6, "window_connect") + tool_call(7, "parts") + tool_call(8, "smeta") + tool_call(9, "cut") +
                      tool_call(10, "render_iso", R"({"width":64,"height":64})") +
                      tool_call(11, "run_script", R"x({"source":"console.log(1)"})x") +
                      tool_call(12, "command", R"({"command":"material.add","params":{"name":"Oak","thickness":18}})") +
                      tool_call(13, "parts"));
  const pid_t mcp = spawn(dir / "elsewhere", {VELK_BINARY, "mcp"}, RunningWindow::env(dir.path()), dir / "mcp.out",
                          dir / "mcp.err", dir / "mcp.in");
  int status = 0;
  ASSERT_EQ(::waitpid(mcp, &status, 0), mcp);
  const std::string out = read_text(dir / "mcp.out");
  const std::string parts = mcp_answer(out, 2);
  ASSERT_NE(parts.find("\\n1 | "), std::string::npos) << out;  // the model's one panel
  EXPECT_EQ(parts.find("isError"), std::string::npos) << out;
  EXPECT_NE(mcp_answer(out, 5), parts) << out;
  EXPECT_NE(mcp_answer(out, 6).find("a read-only Bazis model"), std::string::npos) << out;
  EXPECT_EQ(mcp_answer(out, 7), parts) << out;
  EXPECT_EQ(mcp_answer(out, 8), mcp_answer(out, 3)) << out;
  for (int id : {9, 10}) {
    const std::string answer = mcp_answer(out, id);
    EXPECT_TRUE(answer.starts_with(R"("jsonrpc":"2.0","result":{"content":[{)") && answer.find("isError") == std::string::npos)
        << id << ": " << out;
  }
  const std::string refused =
      R"("jsonrpc":"2.0","result":{"content":[{"text":"the window shows a Bazis model, read-only — press “Make editable”","type":"text"}],"isError":true}})";
  EXPECT_EQ(mcp_answer(out, 11), refused) << out;
  EXPECT_EQ(mcp_answer(out, 12), refused) << out;
  EXPECT_EQ(mcp_answer(out, 13), parts) << out;
  LineClient link(RunningWindow::socket(dir.path()));
  EXPECT_EQ(link.ask(request("window.info")).find(R"("dirty":true)"), std::string::npos);
}

// The window logs a command with its parameters in the order its caller wrote them, whether the
// line came over the socket or from an agent through `velk mcp` (arguments written out of order).
TEST(WindowLinkEndToEnd, TheWindowLogsACommandsParametersInTheCallersOrder) {
  if (!have_xvfb_and_xwd()) GTEST_SKIP() << "no xvfb-run or xwd";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  RunningWindow window(dir.path(), {}, "order");
  ASSERT_TRUE(window.serving()) << window.err();
  LineClient link(RunningWindow::socket(dir.path()));
  EXPECT_EQ(link.ask(request("material.add", R"({"thickness":18,"name":"Oak"})")), R"({"ok":null})");
  EXPECT_TRUE(link.ask(request("cabinet.add", R"({"width":600,"material":"Pine","height":720,"depth":560})"))
                  .starts_with(R"({"error":)"));
  test::make_file(dir / "mcp.in",
                  tool_call(1, "window_connect") +
                      tool_call(2, "command",
                                R"({"params":{"width":600,"material":"Oak","height":720,"depth":560,"doors":1},"command":"cabinet.add"})"));
  const pid_t mcp = spawn(dir.path(), {VELK_BINARY, "mcp"}, RunningWindow::env(dir.path()), dir / "mcp.out",
                          dir / "mcp.err", dir / "mcp.in");
  int status = 0;
  ASSERT_EQ(::waitpid(mcp, &status, 0), mcp);
  const std::string out = read_text(dir / "mcp.out");
  EXPECT_EQ(mcp_answer(out, 2).find("isError"), std::string::npos) << out;
  const std::string err = window.err();
  EXPECT_NE(err.find(R"([command] material.add {"thickness":18,"name":"Oak"} → ok)"), std::string::npos) << err;
  EXPECT_NE(err.find(R"([error] cabinet.add {"width":600,"material":"Pine","height":720,"depth":560}: )"), std::string::npos)
      << err;
  EXPECT_NE(err.find(R"([command] cabinet.add {"width":600,"material":"Oak","height":720,"depth":560,"doors":1} → )"),
            std::string::npos)
      << err;
}

// Clients that connect and say nothing hold the window's places only for its idle time: the one
// past the last place hears that the window is busy, and once the idle ones are closed the next
// is served; a linked `velk mcp` that was idle as long goes on with the same window.
TEST(WindowLinkEndToEnd, IdleClientsAreClosedAndTheOneBeyondThePlacesHearsTheWindowIsBusy) {
  if (!have_xvfb_and_xwd()) GTEST_SKIP() << "no xvfb-run or xwd";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  RunningWindow window(dir.path(), {}, "idle", {{"VELK_LINK_IDLE_SECONDS", "3"}});
  ASSERT_TRUE(window.serving()) << window.err();
  const fs::path socket = RunningWindow::socket(dir.path());
  // The probe of `serving` has closed; its place is free again before the idle clients come.
  std::this_thread::sleep_for(200ms);

  ASSERT_EQ(::mkfifo((dir / "mcp.in").c_str(), 0600), 0);
  const pid_t mcp = spawn(dir.path(), {VELK_BINARY, "mcp"}, RunningWindow::env(dir.path()), dir / "mcp.out",
                          dir / "mcp.err", dir / "mcp.in");
  const int to_mcp = ::open((dir / "mcp.in").c_str(), O_WRONLY);
  ASSERT_GE(to_mcp, 0);
  const auto tell_mcp = [&](const std::string& line) { ASSERT_TRUE(send_all_to_file(to_mcp, line + "\n")); };
  const auto mcp_reply = [&](int id) {
    const std::string wanted = fmt::format(R"({{"id":{},)", id);
    for (const Clock::time_point until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(50ms)) {
      std::istringstream lines(read_text(dir / "mcp.out"));
      for (std::string line; std::getline(lines, line);)
        if (line.starts_with(wanted)) return line;
    }
    return std::string("(no reply)");
  };
  const auto window_connect = [&](int id) {
    tell_mcp(fmt::format(R"({{"jsonrpc":"2.0","id":{},"method":"tools/call","params":{{"name":"window_connect","arguments":{{}}}}}})", id));
    return mcp_reply(id);
  };
  tell_mcp(R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
  ASSERT_EQ(mcp_reply(1), R"({"id":1,"jsonrpc":"2.0","result":{}})");

  // 64 clients that say nothing take every place.
  std::vector<UniqueFd> idle;
  for (int i = 0; i < 64; ++i) {
    auto connected = connect_unix_socket(socket);
    ASSERT_TRUE(connected) << i << ": " << connected.error().text;
    idle.push_back(std::move(*connected));
  }
  // The one beyond them is told at once, before it asks, and closed.
  LineClient refused(socket);
  EXPECT_EQ(refused.answer(), R"({"error":"the VELK window is busy: it already serves 64 connections, try again later"})");
  EXPECT_EQ(refused.answer(), "(no answer)");
  EXPECT_NE(window_connect(2).find("the VELK window is busy"), std::string::npos) << mcp_reply(2);

  // After the idle time the window has closed every one of them, and new clients are served.
  std::this_thread::sleep_for(4500ms);
  for (const UniqueFd& fd : idle) EXPECT_TRUE(closed_by_peer(fd.get()));
  LineClient later(socket);
  EXPECT_EQ(later.ask(request("window.info")).substr(0, 6), R"({"ok":)");
  EXPECT_NE(window_connect(3).find("Connected to the window"), std::string::npos) << mcp_reply(3);

  // The linked `velk mcp`, idle as long, has been closed too: its next command reaches the same
  // window all the same.
  std::this_thread::sleep_for(4500ms);
  tell_mcp(R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"command","arguments":{"command":"material.add","params":{"name":"Elm","thickness":18}}}})");
  EXPECT_EQ(mcp_reply(4), R"({"id":4,"jsonrpc":"2.0","result":{"content":[{"text":"ok","type":"text"}]}})");
  LineClient last(socket);
  EXPECT_NE(last.ask(request("project.get")).find(R"("Elm")"), std::string::npos);
  ::close(to_mcp);
  int status = 0;
  EXPECT_EQ(::waitpid(mcp, &status, 0), mcp);
}

// A window ended by SIGTERM takes its socket with it.
TEST(WindowLinkEndToEnd, TheSocketGoesWithAWindowEndedBySigterm) {
  if (!have_xvfb_and_xwd()) GTEST_SKIP() << "no xvfb-run or xwd";
  test::TestFolder dir;
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  RunningWindow window(dir.path(), {}, "term");
  ASSERT_TRUE(window.serving()) << window.err();
  const fs::path socket = RunningWindow::socket(dir.path());
  ASSERT_TRUE(fs::exists(socket));
  ASSERT_TRUE(window.terminate()) << window.err();
  EXPECT_FALSE(fs::exists(socket));
}

}  // namespace
}  // namespace velk
