#pragma once
// Reading a whole file: the counterpart of write_atomically, and the one reader of every file VELK
// opens (projects, catalogues, offcut stores, scripts, models, settings).
#include <cstdint>
#include <optional>
#include <string>

#include "core/util/result.h"

namespace velk {

// The largest file read whole: beyond it a file is refused rather than held in memory.
inline constexpr std::uint64_t max_read_file_size = std::uint64_t{1} << 30;

// The file's bytes; none when it does not exist. Only regular files are read: a FIFO or a device
// is refused without blocking ("not a regular file"), as is a file over the size limit ("the file
// is larger than 1 GiB"); otherwise the system's message (without the path) when it cannot be
// opened or read.
Result<std::optional<std::string>> read_file_if_present(const std::string& path);

// How a caller with a tighter rule reads: a smaller size limit (refused with "the file is larger
// than {} MiB" when it is not the usual one), and a link in place of the file refused ("Too many
// levels of symbolic links") rather than followed.
struct ReadRules {
  std::uint64_t max_size = max_read_file_size;
  bool follow_links = true;
};
Result<std::optional<std::string>> read_file_if_present(const std::string& path, const ReadRules& rules);

// The same, a missing file being an error like any other.
Result<std::string> read_file(const std::string& path);

}  // namespace velk
