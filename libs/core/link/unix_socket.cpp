/*
 * Connects to a Unix-domain socket, checks who is at the other end, and moves bytes over it.
 * connect_unix_socket hands out a descriptor only after peer_is_this_user has accepted the peer;
 * the other functions borrow a raw descriptor that the caller must keep open. System failures come
 * back as values built from errno, or as false or 0 from the peer queries.
 */
#include "core/link/unix_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/i18n/message.h"

namespace velk {

// The kernel supplies the credentials, so the peer cannot state them itself. A failed or short
// lookup counts as another user.
bool peer_is_this_user(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) return false;
  return cred.uid == ::geteuid();
}

pid_t peer_process(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) return 0;
  return cred.pid;
}

Status set_wait_limit(int fd, std::chrono::milliseconds limit) {
  // Split into seconds and the remaining microseconds: 1500 ms is 1500000 µs, so tv_sec is 1 and
  // tv_usec 500000. A limit of 0 means waiting without end.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
  timeval wait{.tv_sec = static_cast<time_t>(micros / 1'000'000), .tv_usec = static_cast<suseconds_t>(micros % 1'000'000)};
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0 ||
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0)
    return fail(std::strerror(errno));
  return {};
}

bool closed_by_peer(int fd) {
  pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
  if (::poll(&watched, 1, 0) <= 0) return false;
  // A line the other end wrote before it closed (a refusal) is still to be read.
  char byte = 0;
  // Poll also reports a closed connection as readable, so one byte is peeked at without being
  // consumed: 0 means the end of the stream, and an error counts as closed too.
  return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

std::expected<UniqueFd, SocketError> connect_unix_socket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for the terminating zero that the zeroed address provides: with
  // Linux's 108-byte sun_path, 107 bytes pass and 108 are refused.
  if (path.native().size() >= sizeof address.sun_path) return std::unexpected(SocketError{ENAMETOOLONG, std::strerror(ENAMETOOLONG)});
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return std::unexpected(SocketError{errno, std::strerror(errno)});
  int result = 0;
  do {
    result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return std::unexpected(SocketError{errno, std::strerror(errno)});
  // Another user's process bound to our name must never see our requests.
  if (!peer_is_this_user(fd.get())) return std::unexpected(SocketError{EPERM, std::string(msg("the link belongs to another user"))});
  return fd;
}

Status send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    // One send may take only part of the bytes: if 4 of 10 go out, the loop continues with the
    // other 6. On a failure, earlier parts may already have been sent.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

LineReader::Source socket_source(int fd) {
  return [fd](char* data, std::size_t size) -> long { return static_cast<long>(::read(fd, data, size)); };
}

}  // namespace velk
