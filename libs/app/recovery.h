#pragma once
// Recovery copies: while the window runs, each changed document is copied into the folder
// `recovery` of the configuration folder, one "{:016x}.json" file per document, so that unsaved
// work outlives a crash; the copies still there at the next start are offered again.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

struct App;

inline constexpr std::string_view recovery_format = "velk-recovery/1";
// A copy younger than this may belong to a window that still runs: its passes rewrite every copy
// at most about 90 s apart.
inline constexpr std::chrono::seconds recovery_offer_age{120};

// One copy file's content.
struct Copy {
  std::string format;
  std::optional<std::string> path;  // the document's file; none when it was never saved
  std::uint64_t saved = 0;          // when the copy was written, seconds since 1970
  json::Value project;              // the project file's JSON form, not read yet
  bool operator==(const Copy&) const = default;
};

// A copy found at start: its id (from the file name), the file itself and its content.
struct RecoveredCopy {
  std::uint64_t id = 0;
  std::filesystem::path file;  // as listed: "ABC.json" stays "ABC.json"
  Copy copy;
  bool operator==(const RecoveredCopy&) const = default;
};

// The time in nanoseconds since 1970, XOR the process id shifted left by 32, XOR the previous
// value of a process-wide counter.
std::uint64_t new_recovery_id();

// "{:016x}.json".
std::string recovery_file_name(std::uint64_t id);
// The id a file name stands for: a hexadecimal number of at most 64 bits (an optional "+",
// either case) followed by ".json"; none for anything else.
std::optional<std::uint64_t> recovery_id_of(std::string_view file_name);

// The configuration folder's `recovery`; none without a configuration folder.
std::optional<std::filesystem::path> recovery_folder(App& app);

// Writes the copy of the project, stamped with the current time, atomically; the folder is made
// when missing. Errors name the folder or the file.
Status write_recovery_copy(const std::filesystem::path& folder, std::uint64_t id,
                           const std::optional<std::filesystem::path>& file_path, const Project& project);
// Removes the copy file of the id; a failure is ignored.
void delete_recovery_file(const std::filesystem::path& folder, std::uint64_t id);
// Removes the copy of a document that was saved or closed; nothing for id 0 or without a
// configuration folder.
void remove_recovery_copy(App& app, std::uint64_t recovery_id);

// A copy file's fields: "format", "saved" and "project" required, "path" a text or null (absent
// is null); a key given twice makes the file unreadable; other keys are ignored.
Result<Copy> read_recovery_copy_fields(std::string_view text);
// One entry of the folder as a copy to offer, when it is one: a copy name, written at least
// 120 s before `now`, readable, of the format "velk-recovery/1".
std::optional<RecoveredCopy> read_recovery_copy(const std::filesystem::directory_entry& entry,
                                                std::chrono::system_clock::time_point now);
// Every copy of the folder to offer, newest first (equal times in listing order); a folder that
// cannot be listed gives none.
std::vector<RecoveredCopy> scan_recovery_folder(const std::filesystem::path& folder,
                                                std::chrono::system_clock::time_point now);

// Whole seconds since 1970; 0 before.
std::uint64_t unix_seconds(std::chrono::system_clock::time_point t);

}  // namespace velk
