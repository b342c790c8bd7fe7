/*
 * Starts other programs through posix_spawnp, without a shell, so each argument arrives as
 * written. One function waits, collecting the standard output and exit status; the other returns
 * once the program has started. In both, the child's other standard streams go to /dev/null, and
 * the child is waited for so that no zombie stays behind.
 */
#include "app/platform/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace velk {

namespace {
std::string errno_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// Owns the list of file actions for one spawn; a copy would destroy the same list twice, so
// copying is off.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};
std::vector<char*> argument_pointers(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers lead into the strings of `argv`, which must outlive the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The spawn call finds the end of the arguments by this null.
  args.push_back(nullptr);
  return args;
}
}  // namespace

Result<ProcessOutput> run_capturing(const std::vector<std::string>& argv) {
  if (argv.empty()) return fail("no program");
  int pipe_fds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the duplicate made as its
  // descriptor 1 does not carry the flag and stays open.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return fail(errno_text(errno));
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.get(), pipe_fds[1], 1);
  posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = argument_pointers(argv);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
  // The parent must drop its write end before reading, or the read would never see the end of the
  // output.
  close(pipe_fds[1]);
  // The spawn call returns its error number and does not report through errno.
  if (spawned != 0) {
    close(pipe_fds[0]);
    return fail(argv[0] + ": " + errno_text(spawned));
  }
  ProcessOutput result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  // Waiting comes after reading: a child blocked on a full pipe would never exit.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return fail(argv[0] + ": " + errno_text(errno));
  }
  // A program ended by a signal has no exit code and reports -1.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Status start_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return fail("no program");
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = argument_pointers(argv);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
  if (spawned != 0) return fail(argv[0] + ": " + errno_text(spawned));
  // The thread only reaps the child. It takes the pid by value because it outlives this call.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace velk
