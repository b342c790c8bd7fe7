#pragma once
// Reading a Bazis file whole, as outside programs made it.
#include <cstdint>
#include <string>

#include "core/util/result.h"

namespace velk {

// Bazis files bigger than this are refused before they are read.
inline constexpr std::uint64_t max_model_file_size = 1ull << 30;

// The bytes of a regular file of at most 1 GiB. Fails with "{path}: not a regular file" for a
// FIFO, device or folder (a FIFO is never waited on), "{path}: the file is larger than 1 GiB", or
// "{path}: {system message}".
Result<std::string> read_model_file(const std::string& path);

}  // namespace velk
