#pragma once
// Programs run beside a window under the test's own X server (xdotool, xclip, xwd, the window
// itself), and the X server's picture of the screen, for the end-to-end tests that drive a real
// window from outside.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/util/testing/test_folder.h"

extern char** environ;

namespace velk::test {

// Starts a program by its search path with the test's environment, less VELK_LANG, and the
// "NAME=value" changes given; its output goes to `log`. 0 when it could not be started.
inline pid_t start_program(const std::vector<std::string>& args, const std::vector<std::string>& changes,
                           const std::filesystem::path& log) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = entry.starts_with("VELK_LANG=");
    for (const std::string& c : changes) replaced = replaced || entry.starts_with(c.substr(0, c.find('=') + 1));
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  std::vector<char*> argv, envp;
  std::vector<std::string> a = args;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

// The exit status of a program started as above; -1 when it did not start or a signal ended it.
inline int run_program(const std::vector<std::string>& args, const std::vector<std::string>& changes,
                       const std::filesystem::path& log) {
  const pid_t pid = start_program(args, changes, log);
  if (pid == 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[3 * (std::size_t(y) * width + x)]; }
};

// A 24-bit TrueColor picture of xwd's file form (a big-endian header of 25 numbers, the window
// name, the colour table, then the rows).
inline std::optional<ScreenPicture> read_xwd(const std::filesystem::path& path) {
  const std::string data = read_file(path);
  if (data.size() < 100) return std::nullopt;
  const auto field = [&](int k) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(data.data()) + 4 * k;
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
  };
  const std::uint32_t header = field(0), width = field(4), height = field(5), byte_order = field(7);
  const std::uint32_t bits = field(11), line = field(12), colours = field(19);
  // Xvfb's 24-bit screens keep a pixel in 4 bytes, also where the header says 24 bits.
  if (width == 0 || height == 0 || line < 4 * width || (bits != 24 && bits != 32)) return std::nullopt;
  const std::size_t start = header + 12 * std::size_t(colours);
  if (data.size() < start + std::size_t(line) * height) return std::nullopt;
  ScreenPicture p{int(width), int(height), {}};
  p.rgb.reserve(3 * std::size_t(width) * height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(data.data()) + start + std::size_t(y) * line + 4 * x;
      const std::uint32_t v = byte_order == 0 ? (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 |
                                                  std::uint32_t(b[1]) << 8 | b[0])
                                               : (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                                                  std::uint32_t(b[2]) << 8 | b[3]);
      p.rgb.insert(p.rgb.end(), {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    }
  return p;
}

// The whole screen as xwd takes it, through a file in `folder`.
inline std::optional<ScreenPicture> take_screen_picture(const std::vector<std::string>& env,
                                                        const std::filesystem::path& folder,
                                                        const std::filesystem::path& log) {
  const std::filesystem::path file = folder / "screen.xwd";
  if (run_program({"xwd", "-root", "-silent", "-out", file.string()}, env, log) != 0) return std::nullopt;
  return read_xwd(file);
}

// How many columns of the screen's picture one column of a 1400-point window at the screen's left
// takes: the frame may be put narrower on the screen than the window is, while xdotool's
// coordinates are the window's. Found by the lit end of the menu strip's row.
inline double columns_per_point(const ScreenPicture& p) {
  for (int x = p.width - 1; x > 0; --x)
    if (p.at(x, 45)[0] + p.at(x, 45)[1] + p.at(x, 45)[2] > 20) return (x + 1) / 1400.0;
  return 1;
}

// How many pixels of the rectangle [x0, x1) × [y0, y1) differ by more than 8 in a channel.
inline int differing_in(const ScreenPicture& a, const ScreenPicture& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])) > 8) {
          ++n;
          break;
        }
  return n;
}

// The same for a rectangle given in the window's points.
inline int differing_in_points(const ScreenPicture& a, const ScreenPicture& b, int x0, int y0, int x1, int y1) {
  const double s = columns_per_point(a);
  return differing_in(a, b, int(x0 * s), y0, int(x1 * s), y1);
}

}  // namespace velk::test
