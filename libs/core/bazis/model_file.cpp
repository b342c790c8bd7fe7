/*
 * Reads a regular file whole through POSIX calls and hands back its bytes or an error text. The
 * inner reader opens the file, checks kind and size on the open descriptor, then copies it chunk
 * by chunk; its errors carry the reason alone. The public function puts the path in front.
 */
#include "core/bazis/model_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "core/i18n/message.h"

namespace velk {

namespace {

Result<std::string> read_regular(const std::string& path) {
  const auto system_error = [](int code) { return fail(std::generic_category().message(code)); };
  // Opened without blocking so that a FIFO with no writer cannot stall the reader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return system_error(errno);
  // Closes the descriptor on each return below; an error text is built from errno before this
  // destructor runs.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return system_error(errno);
  if (!S_ISREG(st.st_mode)) return fail(std::string(msg("not a regular file")));
  const auto too_large = [] { return fail(std::string(msg("the file is larger than 1 GiB"))); };
  if (static_cast<std::uint64_t>(st.st_size) > max_model_file_size) return too_large();
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal that arrives before any byte was read is no failure, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return system_error(errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > max_model_file_size) return too_large();  // it grew while being read
  }
  return bytes;
}

}  // namespace

Result<std::string> read_model_file(const std::string& path) {
  auto bytes = read_regular(path);
  if (!bytes) return fail(fmt::format("{}: {}", path, bytes.error()));
  return bytes;
}

}  // namespace velk
