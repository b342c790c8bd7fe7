#pragma once
// The built window (VELK_BINARY) at one user's desk, for the end-to-end tests that drive it from
// outside: an X server of the test's own, a runtime and a configuration folder, the window's
// socket, xdotool's keys held as a person holds them, and the X server's picture of the screen.
#include <fmt/format.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "core/util/testing/wait_until.h"
#include "core/util/testing/x_session.h"

namespace velk::test {

// One request line to the window's socket and its answer line; empty when there is none.
inline std::string ask_window(const std::filesystem::path& socket, const std::string& line) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket.string().copy(address.sun_path, sizeof address.sun_path - 1);
  std::string answer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string sent = line + "\n";
    if (::send(fd, sent.data(), sent.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(sent.size())) {
      char c = 0;
      while (::read(fd, &c, 1) == 1 && c != '\n') answer += c;
    }
  }
  ::close(fd);
  return answer;
}

inline std::string window_request(std::string_view command, std::string_view params = "{}") {
  return fmt::format(R"({{"command":"{}","params":{}}})", command, params);
}

// The programs of one user at one desk: an X server, a runtime and a configuration folder.
class Desk {
 public:
  Desk() {
    std::filesystem::create_directories(dir_ / "run");
    std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
  }
  ~Desk() { end_window(); }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  bool has_display() const { return !display_.name().empty(); }
  // The display and xdotool and xwd beside it.
  bool can_drive() {
    return has_display() &&
           run_program({"sh", "-c", "command -v xdotool && command -v xwd"}, {}, dir() / "log") == 0;
  }
  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path config() const { return dir_ / "config/velk"; }
  std::string log() const { return read_file(log_); }
  std::vector<std::string> env() const {
    return {"DISPLAY=" + display_.name(), "XDG_RUNTIME_DIR=" + (dir_ / "run").string(),
            "XDG_CONFIG_HOME=" + (dir_ / "config").string(), "USERNAME=e2e", "HOME=" + dir_.path().string()};
  }

  // `velk ARGS` run in `folder` to its end; its exit status.
  int velk(const std::filesystem::path& folder, const std::string& args) {
    return run_program({"sh", "-c", fmt::format("cd '{}' && exec '{}' {}", folder.string(), VELK_BINARY, args)},
                       env(), log_);
  }

  // The window started in `folder` with the arguments and the "NAME=value" variables besides the
  // desk's; true once it answers on its socket (or, without `answering`, once it runs).
  bool start_window(const std::filesystem::path& folder, const std::string& args, bool answering = true,
                    const std::vector<std::string>& more_env = {}) {
    using namespace std::chrono_literals;
    end_window();
    std::vector<std::string> variables = env();
    variables.insert(variables.end(), more_env.begin(), more_env.end());
    window_ = start_program(
        {"sh", "-c", fmt::format("cd '{}' && exec '{}' {}", folder.string(), VELK_BINARY, args)}, variables, log_);
    return window_ != 0 && (!answering || wait_until([&] { return !ask(window_request("window.info")).empty(); }, 60s));
  }
  // Killed as a crash would end it: its recovery copies stay.
  void end_window() {
    if (window_ == 0) return;
    ::kill(window_, SIGKILL);
    ::waitpid(window_, nullptr, 0);
    window_ = 0;
  }

  // The window's process (0 while none runs): `velk` becomes the whole program in place.
  pid_t window_pid() const { return window_; }

  std::string ask(const std::string& line) const { return ask_window(dir_ / "run/velk-e2e.sock", line); }

  std::optional<ScreenPicture> screen() { return take_screen_picture(env(), dir_.path(), log_); }
  // The window has drawn its first frame: the menu bar's panel is no longer the empty screen's black.
  bool drawn(std::chrono::milliseconds within) {
    return wait_until(
        [&] {
          const std::optional<ScreenPicture> p = screen();
          return p && p->width >= 1400 && p->at(300, 45)[0] + p->at(300, 45)[1] > 20;
        },
        within);
  }
  int xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return run_program(args, env(), log_);
  }
  // A key held down as a person presses it.
  void press(const std::string& keys) {
    using namespace std::chrono_literals;
    xdotool({"keydown", keys});
    std::this_thread::sleep_for(300ms);
    xdotool({"keyup", keys});
  }

 private:
  OwnXServer display_{"1600x1000x24"};
  TestFolder dir_;
  std::filesystem::path log_ = dir_ / "log";
  pid_t window_ = 0;
};

}  // namespace velk::test
