#pragma once
// Folders and files that their owner alone may open: the recovery copies, the chats, the stored
// login and the assistant's settings hold a customer's name, phone and address, or a login.
#include <filesystem>

#include "core/util/result.h"

namespace velk {

// Creates the folder and its missing parents, each new one 0700, and narrows the folder itself to
// 0700 when others could open it; parents that were there already stay as they are. A folder that
// cannot be narrowed (not the user's own) is used as it is. Errors: the system's text.
Status create_private_folder(const std::filesystem::path& folder);

// Narrows a regular file that is there to 0600 without touching its content; a link narrows the
// file it names, as the atomic writer replaces it. A missing file is no error. Errors: the
// system's text.
Status make_owner_only(const std::filesystem::path& file);

}  // namespace velk
