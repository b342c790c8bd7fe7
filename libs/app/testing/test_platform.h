#pragma once
// A platform for tests: dialogs answer from a script and are recorded, the clock is set by hand,
// diagnostics are kept as lines, opened pages are recorded. The App on it is fake_platform.h's, so
// that a test of the platform's users alone does not parse the App.
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/platform.h"

namespace velk::test {

struct DialogCall {
  std::string kind;  // "open", "open files", "save" or "folder"
  FileFilter filter;
  std::string suggested_name;
  bool operator==(const DialogCall&) const = default;
};

class FakePlatform final : public Platform {
 public:
  // The answers the next dialogs give, in order; with none left a dialog is cancelled.
  std::deque<DialogAnswer> dialog_answers;
  // The answers of the dialogs of several files; with none left one is cancelled.
  std::deque<DialogFilesAnswer> files_answers;
  std::vector<DialogCall> dialogs;
  std::chrono::steady_clock::time_point clock{std::chrono::hours(1000)};
  std::optional<std::filesystem::path> folder;
  Login login;
  std::vector<std::string> lines;
  std::vector<std::string> links;  // the pages opened, in order
  Status link_answer;

  DialogAnswer open_file_dialog(const FileFilter& filter) override { return answer({"open", filter, ""}); }
  DialogFilesAnswer open_files_dialog(const FileFilter& filter) override {
    dialogs.push_back({"open files", filter, ""});
    if (files_answers.empty()) return std::vector<std::filesystem::path>{};
    DialogFilesAnswer next = std::move(files_answers.front());
    files_answers.pop_front();
    return next;
  }
  DialogAnswer save_file_dialog(const FileFilter& filter, std::string_view suggested_name) override {
    return answer({"save", filter, std::string(suggested_name)});
  }
  DialogAnswer choose_folder_dialog() override { return answer({"folder", {}, ""}); }
  std::chrono::steady_clock::time_point now() override { return clock; }
  std::optional<std::filesystem::path> config_folder() override { return folder; }
  Login load_login() override { return login; }
  Status open_link(std::string_view url) override {
    links.emplace_back(url);
    return link_answer;
  }
  void diagnostic(std::string_view line) override { lines.emplace_back(line); }
  ClipboardContent clipboard;
  bool v_held = false;
  ClipboardContent read_clipboard() override { return clipboard; }
  bool v_key_held() override { return v_held; }

 private:
  DialogAnswer answer(DialogCall call) {
    dialogs.push_back(std::move(call));
    if (dialog_answers.empty()) return std::nullopt;
    DialogAnswer next = std::move(dialog_answers.front());
    dialog_answers.pop_front();
    return next;
  }
};

}  // namespace velk::test
