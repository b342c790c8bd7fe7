#pragma once
// Telling project files from other files by their extension.
#include <filesystem>

namespace velk {

// True when the file name's extension is "velk" or "sornel" in any ASCII case. A name whose only
// dot is its first character ("/x/.velk") has no extension.
bool is_project_path(const std::filesystem::path& path);

}  // namespace velk
