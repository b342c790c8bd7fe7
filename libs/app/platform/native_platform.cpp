/*
 * Answers the window's requests by running zenity for file dialogs and xdg-open for links, and by
 * asking the X server for the clipboard and the V key. A dialog call builds an argument vector,
 * runs it to its end with run_capturing, and hands the exit status and printed text to
 * zenity_answer or zenity_files_answer. Building and parsing are free functions without state, so
 * they can be tested without showing a dialog. What lasts between calls is the clipboard object.
 */
#include "app/platform/native_platform.h"
#include "app/platform/x11_clipboard.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>

#include "account/config_dir.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
// "Models | *.velk *.VELK …": GTK matches the patterns with case.
std::string zenity_filter(const FileFilter& filter) {
  // The part before the bar is the name shown; the patterns after it are separated by spaces.
  std::string text = translate(filter.name) + " |";
  for (const std::string& extension : filter.extensions) {
    // Both cases are listed, so "png" gives " *.png *.PNG", while a file ending in ".Png" matches
    // neither. Bytes other than a to z pass unchanged, whatever the locale.
    std::string upper = extension;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    text += " *." + extension + " *." + upper;
  }
  return text;
}

// The dialog methods block their caller until zenity ends, because run_capturing waits for it;
// open_link does not wait.
class NativePlatform final : public Platform {
 public:
  DialogAnswer open_file_dialog(const FileFilter& filter) override {
    return zenity_answer(run_capturing(zenity_open_arguments(filter, translate(msg("Open")))));
  }
  DialogFilesAnswer open_files_dialog(const FileFilter& filter) override {
    return zenity_files_answer(run_capturing(zenity_open_files_arguments(filter, translate(msg("Open")))));
  }
  DialogAnswer save_file_dialog(const FileFilter& filter, std::string_view suggested_name) override {
    return zenity_answer(run_capturing(zenity_save_arguments(filter, suggested_name, translate(msg("Save as")))));
  }
  DialogAnswer choose_folder_dialog() override {
    return zenity_answer(run_capturing(zenity_folder_arguments(translate(msg("Choose a folder")))));
  }
  std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
  std::optional<std::filesystem::path> config_folder() override { return config_dir(); }
  // Qualified, since the bare name would find this method and call itself.
  Login load_login() override { return velk::load_login(); }
  Status open_link(std::string_view url) override { return start_program(xdg_open_arguments(url)); }
  void diagnostic(std::string_view line) override { std::cerr << line << '\n'; }
  ClipboardContent read_clipboard() override { return clipboard_.read(); }
  bool v_key_held() override { return clipboard_.v_key_held(); }

 private:
  X11Clipboard clipboard_;
};
}  // namespace

std::vector<std::string> zenity_open_arguments(const FileFilter& filter, std::string_view title) {
  return {"zenity", "--file-selection", fmt::format("--title={}", title), "--file-filter=" + zenity_filter(filter)};
}

std::vector<std::string> zenity_open_files_arguments(const FileFilter& filter, std::string_view title) {
  // The insertion below counts on the program and --file-selection being the first two arguments
  // here.
  std::vector<std::string> args = zenity_open_arguments(filter, title);
  // A line break cannot be in a path the dialog offers, while "|", zenity's own, can.
  args.insert(args.begin() + 2, {"--multiple", "--separator=\n"});
  return args;
}

std::vector<std::string> zenity_save_arguments(const FileFilter& filter, std::string_view suggested_name,
                                               std::string_view title) {
  return {"zenity", "--file-selection", "--save", "--confirm-overwrite", fmt::format("--title={}", title),
          fmt::format("--filename={}", suggested_name), "--file-filter=" + zenity_filter(filter)};
}

std::vector<std::string> zenity_folder_arguments(std::string_view title) {
  return {"zenity", "--file-selection", "--directory", fmt::format("--title={}", title)};
}

std::vector<std::string> xdg_open_arguments(std::string_view url) { return {"xdg-open", std::string(url)}; }

DialogAnswer zenity_answer(const Result<ProcessOutput>& ran) {
  if (!ran) return std::unexpected(ran.error());
  if (ran->exit_status == 1) return std::nullopt;
  // A program ended by a signal has status -1 and is reported here too.
  if (ran->exit_status != 0) return std::unexpected(fmt::format("zenity ended with status {}", ran->exit_status));
  std::string path = ran->out;
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  // Status 0 with nothing printed counts as a cancel.
  if (path.empty()) return std::nullopt;
  return std::filesystem::path(path);
}

DialogFilesAnswer zenity_files_answer(const Result<ProcessOutput>& ran) {
  if (!ran) return std::unexpected(ran.error());
  if (ran->exit_status == 1) return std::vector<std::filesystem::path>{};
  if (ran->exit_status != 0) return std::unexpected(fmt::format("zenity ended with status {}", ran->exit_status));
  std::vector<std::filesystem::path> paths;
  std::string_view rest = ran->out;
  while (!rest.empty()) {
    // A last line without a break ends where the text ends. For "a\nb" the first pass has end 1
    // and drops two bytes; the second has end 1 again and drops the one byte left.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) paths.emplace_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return paths;
}

std::shared_ptr<Platform> make_native_platform() { return std::make_shared<NativePlatform>(); }

}  // namespace velk
