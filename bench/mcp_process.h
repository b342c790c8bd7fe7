/*
 * Starts a server process over a generated project and lets a benchmark talk to it in lockstep, so
 * each measured call covers the pipes as well as the work. The constructor writes the project,
 * spawns the child and sends the two opening requests through the same call() that benchmarks use
 * later. Check ok() before anything else, since setup can stop at several points. The destructor
 * ends the child before it removes the folder.
 */
#pragma once
// A `velk mcp` process on pipes, as a client sees it: one line in and its reply line out.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "bench_projects.h"
#include "velk_binary.h"
#include "core/io/project_files/project_file.h"
#include "core/util/atomic_write.h"

extern char** environ;

namespace velk::bench {

// A `velk mcp` process with a kitchen of `cabinets` opened from a folder of its own.
class McpProcess {
 public:
  explicit McpProcess(std::size_t cabinets) {
    // mkdtemp replaces the X's in place, so it needs a writable string; folder_ is set only on
    // success, so the destructor removes only a folder made here.
    std::string folder_name = (std::filesystem::temp_directory_path() / "velk-bench-XXXXXX").string();
    if (::mkdtemp(folder_name.data()) == nullptr) return;
    folder_ = folder_name;
    const std::filesystem::path file = folder_ / "kitchen.velk";
    Project project = kitchen(cabinets);
    project.format = "velk/2";
    const auto text = save_project(project);
    if (!text || !write_atomically(file.string(), *text)) return;
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0) return;
    if (::pipe(from_child) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A child still holding the write end of its own input would never see end of file there, and
    // the destructor's wait relies on that.
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    std::string binary = velk_binary(), word = "mcp";
    char* argv[] = {binary.data(), word.data(), nullptr};
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
    // The pipe ends are already stored, so the destructor closes them; a zero pid_ makes it skip
    // the wait.
    if (spawned != 0) {
      pid_ = 0;
      return;
    }
    ok_ = call(R"({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"protocolVersion": "2025-06-18"}})")
              .has_value() &&
          call(R"({"jsonrpc": "2.0", "id": 2, "method": "tools/call", "params": {"name": "project_open", "arguments": {"path": ")" +
               file.string() + R"("}}})")
              .has_value();
  }
  ~McpProcess() {
    // Closing the input comes first because it is the server's signal to finish; waiting before it
    // would block.
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0) {
      int status = 0;
      (void)waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  McpProcess(const McpProcess&) = delete;
  McpProcess& operator=(const McpProcess&) = delete;

  bool ok() const { return ok_; }

  // The server's processor time so far, user and system, in milliseconds (at the clock's ticks).
  double cpu_ms() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name sits in parentheses and may itself hold spaces, so splitting starts after
    // the last one, at field 3. Fields 14 and 15 are user and system ticks: at 100 ticks a second,
    // 20 and 5 give 250 ms.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k)
      if (k >= 14) ticks += std::stod(field);
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
  }

  // Sends one line and reads its reply line; none when the pipe broke.
  std::optional<std::string> call(const std::string& line) {
    const std::string sent = line + "\n";
    // A pipe may take only part of the line, so writing resumes where it stopped.
    for (std::size_t at = 0; at < sent.size();) {
      const ssize_t n = ::write(in_, sent.data() + at, sent.size() - at);
      if (n <= 0) return std::nullopt;
      at += static_cast<std::size_t>(n);
    }
    for (;;) {
      // Bytes past the newline stay for the next call: "abc\nde" returns "abc" and keeps "de".
      if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string reply = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return reply;
      }
      char chunk[65536];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = 0;
  int in_ = -1, out_ = -1;
  std::string buffer_;
  bool ok_ = false;
};

}  // namespace velk::bench
