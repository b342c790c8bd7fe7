#pragma once
// The platform of the program: zenity's dialogs, xdg-open for web pages, the steady clock, the
// user's configuration folder, the stored login and standard error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/platform.h"
#include "app/platform/child_process.h"

namespace velk {

// The dialogs' argument vectors (the title given translated).
std::vector<std::string> zenity_open_arguments(const FileFilter& filter, std::string_view title);
// Several files, their paths printed one a line.
std::vector<std::string> zenity_open_files_arguments(const FileFilter& filter, std::string_view title);
std::vector<std::string> zenity_save_arguments(const FileFilter& filter, std::string_view suggested_name,
                                               std::string_view title);
std::vector<std::string> zenity_folder_arguments(std::string_view title);

// The browser's: the address is one argument, never read by a shell.
std::vector<std::string> xdg_open_arguments(std::string_view url);

// zenity's answer: status 0 gives the path it printed, 1 a cancel, anything else an error.
DialogAnswer zenity_answer(const Result<ProcessOutput>& ran);
// The same for several files: each printed line a path.
DialogFilesAnswer zenity_files_answer(const Result<ProcessOutput>& ran);

std::shared_ptr<Platform> make_native_platform();

}  // namespace velk
