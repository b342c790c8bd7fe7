#pragma once
// Runs a built program as a user would, for the end-to-end tests: arguments in; standard output,
// standard error and exit status out.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/util/testing/test_folder.h"

namespace velk::test {

struct Outcome {
  int status = -1;  // -1 when a signal ended it
  std::string out, err;
};

// `program` in `folder`, without VELK_LANG, its streams caught in files there and removed after.
inline Outcome run_program(const std::filesystem::path& program, const std::filesystem::path& folder,
                           const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::unsetenv("VELK_LANG");
    const int out = ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  Outcome r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  r.out = read_file(folder / ".stdout");
  r.err = read_file(folder / ".stderr");
  std::filesystem::remove(folder / ".stdout");
  std::filesystem::remove(folder / ".stderr");
  return r;
}

}  // namespace velk::test
