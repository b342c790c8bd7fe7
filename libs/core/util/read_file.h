#pragma once
// Reading a whole file: the counterpart of write_atomically.
#include <optional>
#include <string>

#include "core/util/result.h"

namespace velk {

// The file's bytes; none when it does not exist; the system's message (without the path) when it
// cannot be opened or read.
Result<std::optional<std::string>> read_file_if_present(const std::string& path);

// The same, a missing file being an error like any other.
Result<std::string> read_file(const std::string& path);

}  // namespace velk
