#pragma once
// An advisory lock that serialises the processes working on one file (load, change, save), so
// that parallel runs queue instead of overwriting each other's changes.
#include <chrono>
#include <filesystem>

#include "core/util/result.h"

namespace velk {

// Held while alive; released when destroyed or when the process ends, however it ends.
class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }

 private:
  friend Result<FileLock> lock_file(const std::filesystem::path&, std::chrono::milliseconds);
  int fd_ = -1;
};

// Locks the file through the folder that holds it (once links are followed): the file itself is
// replaced by every save, so it cannot carry the lock, and a lock file would be left behind in the
// user's folder. Other runs in that folder wait too, which costs a few milliseconds. Waits at most
// `wait`; then fails with "the file is in use by another program". A path that is not a regular
// file and not missing (a device, a pipe), or whose folder cannot be opened, needs no lock: an
// unheld lock is returned.
Result<FileLock> lock_file(const std::filesystem::path& path, std::chrono::milliseconds wait);

}  // namespace velk
