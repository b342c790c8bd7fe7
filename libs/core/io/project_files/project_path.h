#pragma once
// Telling project files and the other files of a user's work from documents by their extension.
#include <filesystem>
#include <string_view>

namespace velk {

// True when the file name's extension is "velk" or "sornel" in any ASCII case. A name whose only
// dot is its first character ("/x/.velk") has no extension.
bool is_project_path(const std::filesystem::path& path);

// True when the file name's extension is `extension` (without its dot) in any ASCII case; an
// empty `extension` matches a name without one.
bool has_extension(const std::filesystem::path& path, std::string_view extension);

// A project, a Bazis model or hardware model (b3d, fr3d), a script (js) or a settings or
// catalogue file (json): files a document made by the server never replaces.
bool is_work_file_path(const std::filesystem::path& path);

}  // namespace velk
