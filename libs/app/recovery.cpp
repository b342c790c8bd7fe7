/*
 * Writes, finds, reads and removes the recovery copies of documents. Writing builds the whole text
 * in memory before touching the file. Scanning takes the folder entry by entry through the name,
 * the file's age and the content, and skips whatever fails one of these. The id links the two
 * sides: the same id gives the same file name, so a later write replaces the earlier copy and a
 * removal finds it.
 */
#include "app/recovery.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <system_error>

#include "app/app.h"
#include "app/platform/platform.h"
#include "core/io/project_json.h"
#include "core/json/json.h"
#include "core/util/atomic_write.h"
#include "core/util/private_files.h"
#include "core/util/read_file.h"

namespace velk {

namespace {

// Atomic so that two threads asking at once still get different values.
std::atomic<std::uint64_t> recovery_id_counter{0};

// Compact text that refuses a number that is not finite: a copy holding null there would not
// load again.
class CheckedCompactWriter final : public json::TextWriter {
 public:
  CheckedCompactWriter() : TextWriter(false, true) {}
};


}  // namespace

std::uint64_t unix_seconds(std::chrono::system_clock::time_point t) {
  const auto since = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  // A time before 1970 would turn into a huge number in the unsigned cast, so it becomes 0.
  return since > 0 ? static_cast<std::uint64_t>(since) : 0;
}

std::uint64_t new_recovery_id() {
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  const std::uint64_t nanos = since > 0 ? static_cast<std::uint64_t>(since) : 0;
  const std::uint64_t pid = static_cast<std::uint64_t>(::getpid());
  // The process id sits in the upper half and sets apart two processes that read the same time;
  // within one process the counter does so for equal times.
  return nanos ^ (pid << 32) ^ recovery_id_counter.fetch_add(1);
}

// Padding to 16 digits gives names of equal length: id 255 becomes "00000000000000ff.json".
std::string recovery_file_name(std::uint64_t id) { return fmt::format("{:016x}.json", id); }

std::optional<std::uint64_t> recovery_id_of(std::string_view file_name) {
  constexpr std::string_view suffix = ".json";
  if (file_name.size() <= suffix.size() || !file_name.ends_with(suffix)) return std::nullopt;
  std::string_view digits = file_name.substr(0, file_name.size() - suffix.size());
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t id = 0;
  // The whole text must be used up: "0x10" stops at the "x" after reading 0 and is refused, and so
  // is a number beyond 64 bits.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 16);
  // from_chars takes a "-" of its own; the name allows none.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.front() == '-') return std::nullopt;
  return id;
}

std::optional<std::filesystem::path> recovery_folder(App& app) {
  std::optional<std::filesystem::path> config = app.platform->config_folder();
  if (!config) return std::nullopt;
  return *config / "recovery";
}

Status write_recovery_copy(const std::filesystem::path& folder, std::uint64_t id,
                           const std::optional<std::filesystem::path>& file_path, const Project& project) {
  // A copy holds the customer's name, phone and address: the folder and its files are the user's alone.
  if (Status made = create_private_folder(folder); !made) return fail(fmt::format("{}: {}", folder.string(), made.error()));
  CheckedCompactWriter out;
  out.begin_object();
  out.key("format");
  out.string(recovery_format);
  out.key("path");
  if (file_path) {
    out.string(file_path->string());
  } else {
    out.null();
  }
  out.key("saved");
  out.unsigned_number(unix_seconds(std::chrono::system_clock::now()));
  out.key("project");
  json::Codec<Project>::write(out, project);
  out.end_object();
  // Checked before the file is touched: a project with a number that is not finite fails here and
  // the previous copy stays.
  if (out.failure()) return fail(*out.failure());
  const std::filesystem::path file = folder / recovery_file_name(id);
  if (Status written = write_atomically(file, out.text(), FileAccess::owner_only); !written)
    return fail(fmt::format("{}: {}", file.string(), written.error()));
  return {};
}

void delete_recovery_file(const std::filesystem::path& folder, std::uint64_t id) {
  std::error_code ignored;
  std::filesystem::remove(folder / recovery_file_name(id), ignored);
}

void remove_recovery_copy(App& app, std::uint64_t recovery_id) {
  if (recovery_id == 0) return;
  if (std::optional<std::filesystem::path> folder = recovery_folder(app)) delete_recovery_file(*folder, recovery_id);
}

// Checks the copy's own fields; the project is merely converted to a JSON value, so one that would
// not load as a project does not fail here.
Result<Copy> read_recovery_copy_fields(std::string_view text) {
  const json::Content content = VELK_TRY(json::parse_content(text));
  if (content.type() != json::Type::Object) return fail("a recovery copy is a JSON object");
  Copy copy;
  bool has_format = false, has_saved = false, has_project = false;
  std::vector<std::string_view> seen;
  for (const auto& [key, value] : content.as_object()) {
    // Comes before the key is matched, so a repeated unknown key is refused too.
    if (std::ranges::find(seen, std::string_view(key)) != seen.end()) return fail(fmt::format("“{}” is given twice", key));
    seen.push_back(key);
    if (key == "format") {
      if (value.type() != json::Type::String) return fail("“format” is not a text");
      copy.format = value.as_string();
      has_format = true;
    } else if (key == "path") {
      if (value.type() == json::Type::String) {
        copy.path = value.as_string();
      } else if (!value.is_null()) {
        return fail("“path” is neither a text nor null");
      }
    } else if (key == "saved") {
      if (value.type() != json::Type::Unsigned) return fail("“saved” is not a whole number");
      copy.saved = value.as_unsigned();
      has_saved = true;
    } else if (key == "project") {
      copy.project = json::to_value(value);
      has_project = true;
    }
  }
  // "path" is not asked for: without it the document counts as never saved.
  if (!has_format || !has_saved || !has_project) return fail("“format”, “saved” and “project” are required");
  return copy;
}

// The name and the file's time are checked before the content is read, so foreign or recent files
// cost no parsing.
std::optional<RecoveredCopy> read_recovery_copy(const std::filesystem::directory_entry& entry,
                                                std::chrono::system_clock::time_point now) {
  const std::optional<std::uint64_t> id = recovery_id_of(entry.path().filename().string());
  if (!id) return std::nullopt;
  std::error_code ec;
  const std::filesystem::file_time_type written = entry.last_write_time(ec);
  if (ec) return std::nullopt;
  // A copy rewritten in the last two minutes, or dated in the future, may be another window's.
  const auto written_at = std::chrono::file_clock::to_sys(written);
  // At 119 s the copy is still held back, at 120 s it can be offered. The file's own time decides,
  // not the "saved" field.
  if (written_at > now || now - written_at < recovery_offer_age) return std::nullopt;
  Result<std::string> text = read_file(entry.path().string());
  if (!text) return std::nullopt;
  Result<Copy> copy = read_recovery_copy_fields(*text);
  if (!copy || copy->format != recovery_format) return std::nullopt;
  // The listed path is kept because the id cannot give it back: "ABC.json" has id 2748, whose own
  // name is "0000000000000abc.json".
  return RecoveredCopy{*id, entry.path(), std::move(*copy)};
}

std::vector<RecoveredCopy> scan_recovery_folder(const std::filesystem::path& folder,
                                                std::chrono::system_clock::time_point now) {
  std::vector<RecoveredCopy> copies;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return copies;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // An error part way through keeps the copies found so far.
    if (ec) break;
    if (std::optional<RecoveredCopy> copy = read_recovery_copy(*it, now)) copies.push_back(std::move(*copy));
  }
  // Sorted by the "saved" field, highest first: 50, 70, 50 becomes 70, 50, 50, with the two equal
  // ones in listing order.
  std::ranges::stable_sort(copies, std::ranges::greater{}, [](const RecoveredCopy& c) { return c.copy.saved; });
  return copies;
}

}  // namespace velk
