#pragma once
// The Unix-domain stream sockets under the link, and the check that the other end is this user.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "core/link/line_reader.h"
#include "core/link/unique_fd.h"
#include "core/util/result.h"

namespace velk {

struct SocketError {
  int code = 0;  // errno
  std::string text;
};

// A connected socket whose server runs as this user, or the system's error (or "the link belongs
// to another user", with code EPERM).
std::expected<UniqueFd, SocketError> connect_unix_socket(const std::filesystem::path& path);

// True when the process at the other end runs as the same user as this one.
bool peer_is_this_user(int fd);

// The process at the other end; 0 when the system does not say.
pid_t peer_process(int fd);

// A read or a write that waits longer than `limit` without a byte passing fails (EAGAIN).
Status set_wait_limit(int fd, std::chrono::milliseconds limit);

// True when the other end has closed the connection and nothing is left to read; never waits.
bool closed_by_peer(int fd);

// Writes all bytes; no SIGPIPE when the other end is gone.
Status send_all(int fd, std::string_view bytes);

// A line source that reads the socket.
LineReader::Source socket_source(int fd);

}  // namespace velk
