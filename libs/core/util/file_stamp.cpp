/*
 * Joins a file's device and inode numbers with a hash of its bytes; file_stamp reads the bytes
 * itself and then passes them to written_file_stamp, which hashes what the caller hands it without
 * opening the file.
 */
#include "core/util/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "core/util/read_file.h"

namespace velk {

namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t bytes_hash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

Result<FileStamp> written_file_stamp(const std::string& path, std::string_view bytes) {
  struct stat st {};
  // stat follows links, so the identity is that of the file a link names.
  if (::stat(path.c_str(), &st) != 0) return fail(std::generic_category().message(errno));
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), bytes_hash(bytes)};
}

Result<std::optional<FileStamp>> file_stamp(const std::string& path) {
  const std::optional<std::string> text = VELK_TRY(read_file_if_present(path));
  if (!text) return std::optional<FileStamp>();
  return std::optional<FileStamp>(VELK_TRY(written_file_stamp(path, *text)));
}

}  // namespace velk
