#pragma once
// Runs the built `velk` (VELK_BINARY) as a user would, for the end-to-end tests.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/util/testing/measured_memory.h"
#include "core/util/testing/run_program.h"

namespace velk::test {

// In `folder`, without VELK_LANG, its streams caught in files there and removed after.
inline Outcome run_velk(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  return run_program(VELK_BINARY, folder, args);
}

struct PeakOutcome {
  int status = -1;     // -1 when a signal ended it
  long peak_kib = -1;  // the most memory it held at once
};

// `velk ARGS` in `folder`, its streams thrown away: its exit status and its peak memory.
inline PeakOutcome run_velk_for_peak(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  std::string measured = measured_memory_env();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::putenv(measured.data());
    const int null = ::open("/dev/null", O_WRONLY);
    if (::chdir(folder.c_str()) != 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(VELK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VELK_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

}  // namespace velk::test
