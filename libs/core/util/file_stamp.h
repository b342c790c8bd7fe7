#pragma once
// What a file held when VELK last read or wrote it: which file it was and a hash of its bytes, so
// that a later save can tell whether someone else changed it meanwhile.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileStamp&) const = default;
};

// The file as it is now, read through the one reader; none when it does not exist.
Result<std::optional<FileStamp>> file_stamp(const std::string& path);

// The stamp of a file just written with these bytes (only its identity is asked of the system).
Result<FileStamp> written_file_stamp(const std::string& path, std::string_view bytes);

}  // namespace velk
