/*
 * Keeps programs that take the same lock from working in a folder at once: lock_file puts an
 * exclusive flock on the folder holding the file, and the FileLock it returns owns the descriptor,
 * whose closing lets go. Files in one folder share one lock, and it stays valid when a save
 * renames a new file over the old.
 */
#include "core/util/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "core/util/message.h"

namespace velk {

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

Result<FileLock> lock_file(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  struct stat st {};
  // A device, pipe or folder gets an empty FileLock, a success that holds nothing; a missing file
  // goes on to lock its folder.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return FileLock{};
  std::error_code ec;
  // Links are resolved so that a link and the file it names lead to the same folder.
  std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec).parent_path();
  if (ec || folder.empty()) return FileLock{};
  FileLock lock;
  lock.fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.fd_ < 0) return FileLock{};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Pauses double from 1 to 32 ms, then stay at 50. The try comes before the deadline check, so a
  // wait of 0 still tries once.
  for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno != EWOULDBLOCK && errno != EINTR) return fail(std::generic_category().message(errno));
    if (std::chrono::steady_clock::now() >= deadline) return fail(std::string(msg("the file is in use by another program")));
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace velk
