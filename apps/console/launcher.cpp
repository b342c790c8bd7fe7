/*
 * Finds the running executable through /proc, puts `velk` in place of its file name, spawns that
 * program and turns its wait status into an exit code. Errors travel up as Results, and
 * launch_velk turns them into one printed line and the status 1.
 */
#include "console/launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace velk {

namespace {
std::string system_error_text(int code) { return std::strerror(code); }
}  // namespace

Result<std::filesystem::path> own_executable_path() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return fail(ec.message());
  return path;
}

std::filesystem::path sibling_velk_path(const std::filesystem::path& launcher) {
  std::filesystem::path path = launcher;
  if (path.has_filename()) {
    path.replace_filename("velk");
  } else {
    path /= "velk";
  }
  return path;
}

// An exit code here has 8 bits, so a status beyond 255 can only be an abnormal end.
int launcher_exit_code(int wait_status) { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 1; }

Result<int> run_child(const std::filesystem::path& program, int argc, char** argv) {
  // The arguments go on byte for byte, whatever their encoding; no shell ever reads them.
  std::vector<char*> child_argv;
  // Only the pointer is stored, so `program` has to outlive the spawn; as the caller's argument it
  // does.
  child_argv.push_back(const_cast<char*>(program.c_str()));
  for (int i = 1; i < argc; ++i) child_argv.push_back(argv[i]);
  // posix_spawn finds the end of the arguments by this null pointer.
  child_argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, child_argv.data(), environ);
  // posix_spawn returns its error number, so the text comes from the return value and not from
  // errno.
  if (spawned != 0) return fail(system_error_text(spawned));
  int status = 0;
  // A signal handled during the wait can end waitpid with EINTR while the child still runs, so the
  // wait starts again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return fail(system_error_text(errno));
  }
  return launcher_exit_code(status);
}

int launch_velk(int argc, char** argv, std::ostream& err) {
  const Result<std::filesystem::path> self = own_executable_path();
  const Result<int> code = self ? run_child(sibling_velk_path(*self), argc, argv) : Result<int>(fail(self.error()));
  if (!code) {
    err << "velk: " << code.error() << '\n';
    return 1;
  }
  return *code;
}

}  // namespace velk
