/*
 * Takes access away from group and others. create_private_folder walks up to the nearest existing
 * ancestor, makes the missing folders from the top down, then checks the folder itself;
 * make_owner_only works on a file through an open descriptor.
 */
#include "core/util/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace velk {

namespace fs = std::filesystem;

namespace {

std::unexpected<std::string> system_error_text(int err) { return fail(std::generic_category().message(err)); }

constexpr mode_t others_bits = 077;

}  // namespace

Status create_private_folder(const fs::path& folder) {
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) break;
    if (errno != ENOENT) return system_error_text(errno);
    missing.push_back(p);
    // The root is its own parent, so without this stop the walk would not end.
    if (p == p.parent_path()) break;
  }
  // Another process may make a folder after the walk, so EEXIST is accepted and the stat below
  // decides.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return system_error_text(errno);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return system_error_text(errno);
  if (!S_ISDIR(st.st_mode)) return system_error_text(ENOTDIR);
  if ((st.st_mode & others_bits) != 0) (void)::chmod(folder.c_str(), st.st_mode & 07700);
  return {};
}

Status make_owner_only(const fs::path& file) {
  // One descriptor keeps the check and the change on the same file; O_NONBLOCK avoids waiting on a
  // FIFO.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Status{} : system_error_text(errno);
  struct stat st {};
  Status done;
  if (::fstat(fd, &st) != 0)
    done = system_error_text(errno);
  else if (S_ISREG(st.st_mode) && (st.st_mode & others_bits) != 0 && ::fchmod(fd, st.st_mode & 07700) != 0)
    done = system_error_text(errno);
  ::close(fd);
  return done;
}

}  // namespace velk
