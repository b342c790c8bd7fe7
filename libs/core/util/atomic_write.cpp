#include "core/util/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <system_error>

#include "core/util/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace fs = std::filesystem;

namespace {

std::atomic<std::uint64_t> temp_counter{0};

// Clashing names (left by a crash, or planted) are skipped; this many in a row means something is wrong.
constexpr int max_name_attempts = 100;

std::unexpected<std::string> os_error(int err) { return fail(std::generic_category().message(err)); }

// Temporary files left by a save that was killed before its rename: those whose process no longer
// runs, of this target (`file_name`), or of every target when it is empty. Files of running
// processes (a save in progress) are left alone.
void remove_stale_temp_files(const fs::path& folder, std::string_view file_name) {
  const std::string prefix = file_name.empty() ? std::string(".") : fmt::format(".{}.", to_valid_utf8(file_name));
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    std::string_view rest = std::string_view(name).substr(0, name.size() - 4);
    if (file_name.empty()) {
      const auto dot = rest.rfind('.');
      if (dot == std::string_view::npos || dot == 0) continue;
      rest.remove_prefix(dot + 1);
    } else {
      rest.remove_prefix(prefix.size());
    }
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) continue;
    long pid = 0;
    const auto [end_of_pid, err] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (err != std::errc() || end_of_pid != rest.data() + dash || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

// The umask cannot be read without setting it, which would race with other threads creating files;
// the kernel reports it in /proc instead.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) {
      std::string_view digits = trim_white_space(std::string_view(line).substr(6));
      unsigned mask = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), mask, 8);
      if (r.ec == std::errc()) return static_cast<mode_t>(mask & 0777);
    }
  return 022;
}

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status write_in_place(const fs::path& target, std::string_view bytes) {
  // Opened without blocking: a pipe nobody reads would otherwise hold the writer for good (it
  // fails with "No such device or address" instead); the writing itself then blocks as usual.
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return os_error(errno);
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  Status written = write_all(fd, bytes);
  if (::close(fd) != 0 && written) return os_error(errno);
  return written;
}

struct TempFile {
  int fd = -1;
  fs::path path;
};

// Opens a new temporary file in the folder: exclusively, never following a link, readable only by
// the owner until it has its final permissions. A clash takes the next counter value; a name the
// system refuses (too long, say) falls back to a short one with the same number.
Result<TempFile> create_temp_file(const fs::path& folder, std::string_view file_name) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int err = EEXIST;
  for (int attempt = 0; attempt < max_name_attempts; ++attempt) {
    std::uint64_t n = temp_counter.fetch_add(1);
    fs::path primary = folder / atomic_temp_name(file_name, n);
    int fd = ::open(primary.c_str(), flags, 0600);
    if (fd >= 0) return TempFile{fd, primary};
    err = errno;
    if (err == EEXIST) continue;
    fs::path fallback = folder / fmt::format(".velk-{}-{}.tmp", ::getpid(), n);
    fd = ::open(fallback.c_str(), flags, 0600);
    if (fd >= 0) return TempFile{fd, fallback};
    err = errno;
    if (err != EEXIST) break;
  }
  return os_error(err);
}

// Once the rename is done the new content is in place; syncing the folder only makes the rename
// itself survive a power cut, so a failure there is not reported as a failed write.
void sync_folder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Steps between creating the temporary file and the rename; the caller removes the file on failure.
Status fill_and_replace(TempFile& temp, const fs::path& target, const struct stat* existing,
                        std::string_view bytes, FileAccess access) {
  const mode_t mode = access == FileAccess::owner_only ? mode_t{0600}
                      : existing                       ? (existing->st_mode & 07777)
                                                       : (0666 & ~current_umask());
  // The replaced file keeps its owner and group where this process may give them (as root, say);
  // elsewhere the new file is the writer's, as any new file is.
  if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()))
    (void)::fchown(temp.fd, existing->st_uid, existing->st_gid);
  if (::fchmod(temp.fd, mode) != 0) return os_error(errno);
  VELK_TRY(write_all(temp.fd, bytes));
  if (::fsync(temp.fd) != 0) return os_error(errno);
  int fd = temp.fd;
  temp.fd = -1;
  if (::close(fd) != 0) return os_error(errno);
  if (::rename(temp.path.c_str(), target.c_str()) != 0) return os_error(errno);
  return {};
}

Status write_one(const fs::path& path, std::string_view bytes, AtomicWriteBatch* batch, FileAccess access) {
  std::error_code ec;
  fs::path target = fs::canonical(path, ec);
  if (ec) target = path;

  struct stat st {};
  bool exists = ::lstat(target.c_str(), &st) == 0;
  // Devices and pipes cannot be renamed over; /dev/stdout and the like are links into /proc that do
  // not resolve to a path, so what the path opens is asked too. A regular file is always replaced
  // atomically, wherever it lies (under /dev/shm too).
  struct stat opened {};
  const bool opens = ::stat(path.c_str(), &opened) == 0;
  if (opens && !S_ISREG(opened.st_mode)) return write_in_place(path, bytes);
  // The path could not be resolved, yet it is a link: it dangles or loops. Writing through it would
  // create a file wherever it points. (Callers put the path in front of the message.)
  if (exists && S_ISLNK(st.st_mode)) return fail(std::string(msg("the symbolic link points to a missing file")));
  // A file its owner may not write is not replaced behind the owner's back.
  if (exists && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return fail(std::string(msg("the file is read-only")));

  fs::path name = target.filename();
  if (name.empty() || name == "." || name == "..") return fail(std::string(msg("no file name")));
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  if (!batch) remove_stale_temp_files(folder, name.string());
  else if (batch->swept.insert(folder).second) remove_stale_temp_files(folder, "");

  TempFile temp = VELK_TRY(create_temp_file(folder, name.string()));
  Status done = fill_and_replace(temp, target, exists ? &st : nullptr, bytes, access);
  if (!done) {
    if (temp.fd >= 0) ::close(temp.fd);
    ::unlink(temp.path.c_str());
    return done;
  }
  // In a batch the folder is synced once, when the batch ends.
  if (!batch) sync_folder(folder);
  return {};
}

}  // namespace

std::string atomic_temp_name(std::string_view file_name, std::uint64_t n) {
  return fmt::format(".{}.{}-{}.tmp", to_valid_utf8(file_name), ::getpid(), n);
}

std::uint64_t next_atomic_temp_number() { return temp_counter.load(); }

Status write_atomically(const fs::path& path, std::string_view bytes) {
  return write_one(path, bytes, nullptr, FileAccess::as_before);
}

Status write_atomically(const fs::path& path, std::string_view bytes, FileAccess access) {
  return write_one(path, bytes, nullptr, access);
}

Status write_atomically(const fs::path& path, std::string_view bytes, AtomicWriteBatch& batch) {
  return write_one(path, bytes, &batch, FileAccess::as_before);
}

AtomicWriteBatch::~AtomicWriteBatch() {
  for (const fs::path& folder : swept) sync_folder(folder);
}

Status write_atomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return write_atomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace velk
