#pragma once
// What the window asks of the machine it runs on: file dialogs, the clock, the configuration
// folder, the stored login, the browser and the diagnostics sink. The program uses the native services
// (native_platform.h); tests give a fake.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/stored_login.h"
#include "core/util/result.h"

namespace velk {

// One filter of a file dialog: its shown name and the extensions it lets through.
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
  bool operator==(const FileFilter&) const = default;
};

// "Models": the project files and the Bazis models a tab can open.
FileFilter models_filter();
// "VELK project": what a save writes.
FileFilter project_filter();

// A dialog's answer: the chosen path, none when the user cancelled, or why it could not be shown.
using DialogAnswer = Result<std::optional<std::filesystem::path>>;
// A dialog of several files: the chosen paths in order, none when the user cancelled.
using DialogFilesAnswer = Result<std::vector<std::filesystem::path>>;

// What the clipboard holds besides text: copied files, else a picture's PNG bytes.
struct ClipboardContent {
  std::vector<std::filesystem::path> files;
  std::optional<std::string> png;
  bool operator==(const ClipboardContent&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual DialogAnswer open_file_dialog(const FileFilter& filter) = 0;
  virtual DialogFilesAnswer open_files_dialog(const FileFilter& filter) = 0;
  // The native dialog asks before it lets an existing file be chosen.
  virtual DialogAnswer save_file_dialog(const FileFilter& filter, std::string_view suggested_name) = 0;
  virtual DialogAnswer choose_folder_dialog() = 0;
  virtual std::chrono::steady_clock::time_point now() = 0;
  // Where settings, recent files and recovery copies live; none when the user has no such folder.
  virtual std::optional<std::filesystem::path> config_folder() = 0;
  virtual Login load_login() = 0;
  // Shows the web page in the user's browser without waiting for it.
  virtual Status open_link(std::string_view url) = 0;
  // One diagnostic line (the program writes it to standard error).
  virtual void diagnostic(std::string_view line) = 0;
  // The clipboard's files or picture; empty when it holds neither or cannot be read.
  virtual ClipboardContent read_clipboard() { return {}; }
  // Whether the key V is down at this moment, asked of the system rather than of the window's
  // events (a held key sends no new press).
  virtual bool v_key_held() { return false; }
};

}  // namespace velk
