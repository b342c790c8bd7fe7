// `velk ARGS` run as a user starts it, under an X server of its own: the window's end-to-end tests
// share it. The including test program defines VELK_BINARY and, where Xvfb is installed, VELK_XVFB_RUN.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/util/testing/test_folder.h"

namespace velk::test {

struct WindowRun {
  int status = -1;
  std::string err;
};

// Runs `velk ARGS` in `folder` with the environment changes (an empty value unsets), under
// xvfb-run when `display` is set. Tests that run beside each other pass different
// `display_offset`s so that they do not race for one display number.
inline WindowRun run_window(const std::filesystem::path& folder, const std::vector<std::string>& args,
                            const std::map<std::string, std::optional<std::string>>& env, bool display = true,
                            int display_offset = 0) {
  std::vector<std::string> argv;
#ifdef VELK_XVFB_RUN
  if (display) {
    argv = {VELK_XVFB_RUN, "-a", "-n", std::to_string(100 + (::getpid() + display_offset) % 800),
            "-s", "-screen 0 1600x1000x24"};
  }
#else
  (void)display;
  (void)display_offset;
#endif
  argv.push_back(VELK_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  // A runtime folder of its own unless the test gives one: windows of tests running side by side
  // do not meet at the window link's socket.
  const std::filesystem::path runtime = folder / ".run";
  if (!env.contains("XDG_RUNTIME_DIR")) {
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    if (!env.contains("XDG_RUNTIME_DIR")) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    for (const auto& [name, value] : env) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    if (err < 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  WindowRun r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.err = read_file(folder / ".stderr");
  return r;
}

}  // namespace velk::test
