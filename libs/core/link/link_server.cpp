#include "core/link/link_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/link/line_reader.h"
#include "core/link/link_path.h"
#include "core/link/unix_socket.h"
#include "core/link/wire.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

std::string system_line(std::string_view name, std::string_view error) { return fmt::format("[link] {}: {}", name, error); }

std::string taken_line(std::string_view name) { return fmt::format("[link] {} is taken by another VELK window", name); }

// Removes a socket left behind by an earlier window of this user; anything else stays put.
void remove_stale_socket(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
}

// The socket file a server made, known by its identity: a file put in its place later (by another
// window) is not removed.
struct SocketFile {
  char path[sizeof(sockaddr_un{}.sun_path)] = {};
  dev_t device = 0;
  ino_t inode = 0;
};

SocketFile socket_file_of(const std::filesystem::path& path) {
  SocketFile file;
  std::memcpy(file.path, path.c_str(), std::min(path.native().size(), sizeof file.path - 1));
  struct stat st {};
  if (::lstat(file.path, &st) == 0) {
    file.device = st.st_dev;
    file.inode = st.st_ino;
  }
  return file;
}

// Only calls that are safe in a signal handler.
void remove_socket_file(const SocketFile& file) {
  struct stat st {};
  if (::lstat(file.path, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == file.device && st.st_ino == file.inode)
    ::unlink(file.path);
}

// The one socket a termination signal removes; written before the handlers go in.
SocketFile socket_on_termination;
std::atomic<const void*> socket_owner_on_termination = nullptr;

extern "C" void remove_socket_and_end(int signal) {
  if (socket_owner_on_termination.load() != nullptr) remove_socket_file(socket_on_termination);
  // The handler was reset on entry: raised again, the signal ends the process as it would have.
  ::raise(signal);
}

Result<UniqueFd> listen_on(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return fail(std::strerror(errno));
  // The socket file is born 0600: no moment in which another user could connect.
  const mode_t old_mask = ::umask(077);
  const int bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int bind_error = errno;
  ::umask(old_mask);
  if (bound != 0) return fail(std::strerror(bind_error));
  if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    return fail(std::strerror(error));
  }
  return fd;
}

}  // namespace

LinkServer::LinkServer(UniqueFd listener, std::filesystem::path path, RequestSender sender, RedrawHandle redraw,
                       std::chrono::milliseconds idle)
    : state_(std::make_shared<State>()) {
  state_->listener = std::move(listener);
  state_->path = std::move(path);
  state_->sender = std::move(sender);
  state_->redraw = std::move(redraw);
  state_->idle = idle;
  thread_ = std::thread([state = state_] { accept_loop(state); });
}

LinkServer::~LinkServer() {
  if (!thread_.joinable()) return;
  state_->stopping.store(true);
  // Wakes the blocked accept.
  ::shutdown(state_->listener.get(), SHUT_RDWR);
  thread_.join();
  const void* self = this;
  socket_owner_on_termination.compare_exchange_strong(self, nullptr);
  remove_socket_file(socket_file_of(state_->path));
}

void LinkServer::remove_socket_on_termination() {
  socket_owner_on_termination.store(nullptr);
  socket_on_termination = socket_file_of(state_->path);
  socket_owner_on_termination.store(this);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    // A signal ignored (a start under nohup) stays ignored.
    if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction handler {};
    handler.sa_handler = remove_socket_and_end;
    handler.sa_flags = SA_RESETHAND;
    sigemptyset(&handler.sa_mask);
    ::sigaction(signal, &handler, nullptr);
  }
}

void LinkServer::accept_loop(const std::shared_ptr<State>& state) {
  while (!state->stopping.load()) {
    UniqueFd connection(::accept4(state->listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection.valid()) {
      // A failed accept is skipped; the pause keeps a persistent failure (no descriptors left)
      // from spinning.
      if (!state->stopping.load() && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    // Another user's process is closed out before a byte passes.
    if (!peer_is_this_user(connection.get())) continue;
    if (state->connections.fetch_add(1) >= max_link_connections) {
      --state->connections;
      // Said at once, without waiting for the client's request: its first answer line is this.
      const std::string busy = link_answer_line(fail(translate(fmt::format(
          msg("the VELK window is busy: it already serves {} connections, try again later"), max_link_connections))));
      (void)::send(connection.get(), busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      continue;
    }
    try {
      std::thread([connection = std::move(connection), state]() mutable {
        serve_link_connection(std::move(connection), state->sender, state->redraw, max_link_line_bytes, state->idle);
        --state->connections;
      }).detach();
    } catch (const std::system_error&) {
      // No thread for it: the connection is closed, the window goes on.
      --state->connections;
    }
  }
}

Result<std::unique_ptr<LinkServer>> open_link_server(std::string_view link_name, RequestSender sender, RedrawHandle redraw,
                                                     std::chrono::milliseconds idle) {
  Result<std::filesystem::path> path = link_socket_path(link_name);
  if (!path) return fail(system_line(link_name, path.error()));
  auto probe = connect_unix_socket(*path);
  if (probe) return fail(taken_line(link_name));
  if (probe.error().code == ECONNREFUSED) {
    remove_stale_socket(*path);
  } else if (probe.error().code != ENOENT) {
    return fail(taken_line(link_name));
  }
  Result<UniqueFd> listener = listen_on(*path);
  if (!listener) return fail(system_line(link_name, listener.error()));
  return std::make_unique<LinkServer>(std::move(*listener), *path, std::move(sender), std::move(redraw), idle);
}

std::chrono::milliseconds window_link_idle_time() {
  const char* text = std::getenv("VELK_LINK_IDLE_SECONDS");
  if (text == nullptr) return link_idle_time;
  const std::string_view given(text);
  unsigned seconds = 0;
  const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), seconds);
  if (error != std::errc() || end != given.data() + given.size() || seconds < 1 || seconds > 86'400) return link_idle_time;
  return std::chrono::seconds(seconds);
}

std::unique_ptr<LinkServer> start_window_link(std::string_view link_name, RedrawHandle redraw, RequestSender sender) {
  Result<std::unique_ptr<LinkServer>> server =
      open_link_server(link_name, std::move(sender), std::move(redraw), window_link_idle_time());
  if (!server) {
    std::fprintf(stderr, "%s\n", server.error().c_str());
    return nullptr;
  }
  std::fprintf(stderr, "%s\n", fmt::format("[link] waiting for MCP commands: {}", link_name).c_str());
  (*server)->remove_socket_on_termination();
  return std::move(*server);
}

void serve_link_connection(UniqueFd connection, const RequestSender& sender, const RedrawHandle& redraw,
                           std::size_t max_line, std::chrono::milliseconds idle) {
  // Past it a read or a write fails, and the connection ends.
  if (!set_wait_limit(connection.get(), idle)) return;
  LineReader reader(socket_source(connection.get()), max_line);
  std::string line;
  while (true) {
    const LineReader::Got got = reader.next(line);
    if (got == LineReader::Got::End || got == LineReader::Got::Failed) return;
    LinkAnswer answer;
    if (got == LineReader::Got::TooLong) {
      // Refused with a reason, and closed: the rest of that line is never read.
      (void)send_all(connection.get(), link_answer_line(fail(translate(
                                           fmt::format(msg("request: {}"), fmt::format(msg("the line is longer than {} MiB"),
                                                                                        max_line >> 20))))));
      return;
    }
    if (!is_valid_utf8(line)) return;
    Result<LinkRequest> request = parse_link_request(line);
    // A large line's text is not held while the window works on it, nor kept for the next line.
    // (Assigning an empty string would keep the buffer: it only copies the empty text into it.)
    if (line.capacity() > (std::size_t{1} << 20)) std::string().swap(line);
    if (request) {
      std::optional<LinkAnswer> outcome = forward_link_request(sender, redraw, request->command, std::move(request->params),
                                                               link_answer_wait, std::move(request->params_order));
      if (!outcome) return;
      answer = std::move(*outcome);
    } else {
      answer = fail(request.error());
    }
    if (!send_all(connection.get(), link_answer_line(answer))) return;
  }
}

}  // namespace velk
