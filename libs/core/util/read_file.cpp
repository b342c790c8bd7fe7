/*
 * Reads a whole regular file into a string. The overload with ReadRules does the work: it opens
 * the file first and examines the open descriptor, so that the checks and the reads concern the
 * same file. The shorter overload passes the default rules, and read_file turns an empty optional
 * into the ENOENT message.
 */
#include "core/util/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "core/util/message.h"

namespace velk {

namespace {

std::string system_message(int code) { return std::generic_category().message(code); }

// Closes the descriptor on each way out of the reader, early returns included.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Result<std::optional<std::string>> read_file_if_present(const std::string& path) {
  return read_file_if_present(path, ReadRules{});
}

Result<std::optional<std::string>> read_file_if_present(const std::string& path, const ReadRules& rules) {
  const auto too_large = [&] {
    if (rules.max_size == max_read_file_size) return fail(std::string(msg("the file is larger than 1 GiB")));
    // Shifting by 20 turns bytes into whole MiB, rounded down: a limit of 5242880 is shown as 5.
    return fail(fmt::format(msg("the file is larger than {} MiB"), rules.max_size >> 20));
  };
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (rules.follow_links ? 0 : O_NOFOLLOW))};
  if (file.fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return fail(system_message(errno));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return fail(system_message(errno));
  if (S_ISDIR(st.st_mode)) return fail(system_message(EISDIR));
  if (!S_ISREG(st.st_mode)) return fail(std::string(msg("not a regular file")));
  // Checked before the reserve below, so an oversized file costs no memory.
  if (static_cast<std::uint64_t>(st.st_size) > rules.max_size) return too_large();
  std::string text;
  try {
    // The size only sets the capacity; the loop reads until end of file, so a file that grew or
    // shrank meanwhile is still read to its end.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    while (true) {
      const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
      // A read interrupted by a signal returned no bytes, so trying again loses nothing.
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) return fail(system_message(errno));
      if (n == 0) break;
      // A file that grows while it is read is still held to the limit.
      if (text.size() + static_cast<std::size_t>(n) > rules.max_size) return too_large();
      text.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    // Both the reserve and the appends can throw; callers get an ordinary error instead.
    return fail(std::string(msg("not enough memory to read the file")));
  }
  return std::optional<std::string>(std::move(text));
}

Result<std::string> read_file(const std::string& path) {
  auto text = VELK_TRY(read_file_if_present(path));
  if (!text) return fail(system_message(ENOENT));
  return std::move(*text);
}

}  // namespace velk
