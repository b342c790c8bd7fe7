#include "core/util/read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace velk {

namespace {
std::string system_message(int code) { return std::generic_category().message(code); }
}  // namespace

Result<std::optional<std::string>> read_file_if_present(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return fail(system_message(errno));
  }
  std::string text;
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      return fail(system_message(code));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(text));
}

Result<std::string> read_file(const std::string& path) {
  auto text = VELK_TRY(read_file_if_present(path));
  if (!text) return fail(system_message(ENOENT));
  return std::move(*text);
}

}  // namespace velk
