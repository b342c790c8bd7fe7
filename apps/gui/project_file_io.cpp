/*
 * Moves a project between disk and memory. Reading checks the text only for UTF-8 and leaves
 * parsing to a separate call, while writing serializes first and touches the disk only once that
 * has worked. Read and write errors start with the path.
 */
#include "gui/project_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "core/io/project_files/project_file.h"
#include "core/util/atomic_write.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
std::string system_error_text(int code) { return std::generic_category().message(code); }
}  // namespace

Result<std::optional<std::string>> read_project_text(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is no error but an empty optional, which differs from an empty file, whose
    // result is an empty string.
    if (errno == ENOENT) return std::optional<std::string>();
    return fail(fmt::format("{}: {}", path, system_error_text(errno)));
  }
  std::string text;
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the code of the failed read is kept first.
      const int code = errno;
      ::close(fd);
      return fail(fmt::format("{}: {}", path, system_error_text(code)));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Checked on the whole text, because a character of several bytes can be split between two reads
  // of 65536 bytes.
  if (!is_valid_utf8(text)) return fail(fmt::format("{}: stream did not contain valid UTF-8", path));
  return std::optional<std::string>(std::move(text));
}

Result<Project> open_project_text(const std::string& text) { return load_project(text); }

Status write_project_file(const std::string& path, const Project& project) {
  auto text = save_project(project);
  if (!text) return fail(fmt::format("{}: {}", path, text.error()));
  auto written = write_atomically(path, *text);
  if (!written) return fail(fmt::format("{}: {}", path, written.error()));
  return {};
}

}  // namespace velk
