#pragma once
// A running `velk mcp` (VELK_BINARY) that a test talks to line by line, so that other programs can
// act between two requests; standard error goes to a file of the folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk::test {

class McpProcess {
 public:
  // Started in `folder`, without VELK_LANG, with `env` ("NAME=value") added.
  explicit McpProcess(const std::filesystem::path& folder, const std::vector<std::string>& env = {}) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      ::unsetenv("VELK_LANG");
      for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
      const int err = ::open(".mcp-stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err < 0 || ::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
      ::close(in[1]);
      ::close(out[0]);
      ::execl(VELK_BINARY, VELK_BINARY, "mcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  McpProcess(const McpProcess&) = delete;
  McpProcess& operator=(const McpProcess&) = delete;
  ~McpProcess() {
    if (to_ >= 0) ::close(to_);
    if (from_ >= 0) ::close(from_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Sends `sig` and waits for the end; gives the wait status.
  int end_with(int sig) {
    int status = 0;
    if (pid_ <= 0) return -1;
    ::kill(pid_, sig);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  // Sends one line and waits at most `wait` for the next reply line; none on a timeout or an end.
  std::optional<std::string> call(const std::string& line, std::chrono::milliseconds wait = std::chrono::seconds(60)) {
    const std::string text = line + "\n";
    if (::write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::nullopt;
    return next_line(wait);
  }

  std::optional<std::string> next_line(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{from_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      const ssize_t n = ::read(from_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

// A tools/call line.
inline std::string tool_call_line(int id, std::string_view name, std::string_view arguments = "{}") {
  return "{\"id\":" + std::to_string(id) + ",\"method\":\"tools/call\",\"params\":{\"name\":\"" + std::string(name) +
         "\",\"arguments\":" + std::string(arguments) + "}}";
}

}  // namespace velk::test
