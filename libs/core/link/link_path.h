#pragma once
// Where a window and `velk mcp` of one user meet: the link name and the socket it stands for.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

// "velk-{}.sock" with the user's login name: USERNAME, else USER (each when set, not empty and
// UTF-8), else the name the password database gives the effective user, else that user's number.
std::string link_name();

// The last path component of the link name, or the whole name when it has no separator.
std::string channel_name(std::string_view link_name);

// The user's runtime folder: XDG_RUNTIME_DIR when it is set to an absolute path, else the folder
// "velk-{uid}" under the temporary folder, made 0700 and used only while it is a real folder of
// this user that nobody else may enter.
Result<std::filesystem::path> link_runtime_folder();

// The socket file of the link name inside the runtime folder.
Result<std::filesystem::path> link_socket_path(std::string_view link_name);

}  // namespace velk
