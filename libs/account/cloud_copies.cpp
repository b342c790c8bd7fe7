/*
 * Keeps downloaded cloud projects as local files, each with a small JSON side file that holds the
 * server's id and version. store_cloud_download ties the parts together: it checks the answer,
 * turns the project name into a file stem, looks for a free path, writes the project and then the
 * side file. The id in the side file decides whether a later download replaces a file or takes a
 * numbered name. Both files are written atomically, but as two separate steps.
 */
#include "account/cloud_copies.h"

#include <stdlib.h>
#include <unicode/uchar.h>

#include <system_error>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/atomic_write.h"
#include "core/util/read_file.h"
#include "core/util/utf8.h"

VELK_JSON_RECORD(velk::CloudCopyInfo, "CloudCopyInfo",
    field<&CloudCopyInfo::id>("id", Req::Both),
    field<&CloudCopyInfo::version>("version", Req::Both));

namespace velk {

namespace {

constexpr std::string_view side_suffix = ".cloud.json";
constexpr std::size_t file_name_limit = 255;

// Goes by Unicode properties, so Cyrillic letters and signs such as "½" (an other number) stay,
// while "№", a symbol, does not. An ill-formed byte is refused before its code point is looked at.
bool keeps(char32_t c, bool valid) {
  if (!valid) return false;
  if (c == ' ' || c == '-' || c == '_') return true;
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

}  // namespace

std::optional<std::int64_t> answer_whole_number(const json::Value* v) {
  if (!v) return std::nullopt;
  if (v->type() == json::Type::Signed) return v->as_signed();
  // The parser may hold a number as unsigned, so the range is checked before the cast:
  // 9223372036854775807 passes, one more gives none.
  if (v->type() == json::Type::Unsigned && v->as_unsigned() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(v->as_unsigned());
  return std::nullopt;
}

Result<std::filesystem::path> cloud_folder() {
  const char* home = ::getenv("HOME");
  if (!home) home = ::getenv("USERPROFILE");
  if (!home) return fail(std::string(msg("no home folder")));
  std::filesystem::path folder = std::filesystem::path(home) / "Documents" / "VELK" / "Cloud";
  std::error_code ec;
  // A folder that already exists is no error here, which lets every call repeat this.
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail(fmt::format("{}: {}", folder.string(), ec.message()));
  return folder;
}

std::string cloud_file_stem(std::string_view name) {
  std::string mapped;
  bool kept_any = false;  // a letter or digit of the name
  for (std::size_t at = 0; at < name.size();) {
    const Utf8Char ch = decode_utf8(name, at);
    if (keeps(ch.cp, ch.valid)) {
      mapped.append(name.substr(at, ch.length));
      // Space, "-" and "_" are kept but do not count, so "__ - __" ends up as "project".
      kept_any = kept_any || (ch.cp != ' ' && ch.cp != '-' && ch.cp != '_');
    } else {
      mapped += '_';
    }
    at += ch.length;
  }
  // A name of marks and spaces alone would make a file name of underscores.
  std::string stem(trim_white_space(mapped));
  if (stem.empty() || !kept_any) return "project";
  // Every character kept is whole, so cutting before a lead byte keeps the text valid.
  const std::size_t room = file_name_limit - side_suffix.size();
  if (stem.size() > room) {
    // Room is 255 - 11 = 244 bytes. For "a" and 200 two-byte letters, byte 244 is the second half
    // of a letter, so the cut steps back to 243 and leaves "a" with 121 whole letters.
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.resize(cut);
    // The cut may fall right after a space, which would then end the name.
    stem = std::string(trim_white_space(stem));
  }
  return stem;
}

std::filesystem::path cloud_side_file(const std::filesystem::path& project_file) {
  std::filesystem::path side = project_file;
  return side.replace_extension("cloud.json");
}

std::optional<CloudCopyInfo> load_cloud_copy_info(const std::filesystem::path& project_file) {
  auto text = read_file(cloud_side_file(project_file).string());
  if (!text) return std::nullopt;
  // A damaged side file counts as a missing one; the caller gets no reason.
  auto info = json::from_text<CloudCopyInfo>(*text);
  if (!info) return std::nullopt;
  return *info;
}

Status save_cloud_copy_info(const std::filesystem::path& project_file, std::int64_t id, std::int64_t version) {
  const std::filesystem::path side = cloud_side_file(project_file);
  if (auto done = write_atomically(side, json::compact_text(CloudCopyInfo{id, version})); !done)
    return fail(fmt::format("{}: {}", side.string(), done.error()));
  return {};
}

std::filesystem::path free_cloud_copy_path(const std::filesystem::path& folder, std::string_view name,
                                           std::int64_t id) {
  const std::string stem = cloud_file_stem(name);
  std::filesystem::path target = folder / (stem + ".velk");
  // A file of this name that is another cloud project's copy stays; this copy takes a free name.
  for (int n = 2;; ++n) {
    // A path is taken only while its side file can be read and names another id. The same id gives
    // the path back, so a repeated download replaces its own copy.
    const auto info = load_cloud_copy_info(target);
    if (!info || info->id == id) return target;
    target = folder / fmt::format("{} ({}).velk", stem, n);
  }
}

Result<std::filesystem::path> store_cloud_download(const std::filesystem::path& folder, std::string_view name,
                                                   std::int64_t id, const json::Value& answer) {
  const json::Value* project = answer.find("project");
  if (!project || !project->is_object()) return fail(std::string(msg("the server's answer holds no project")));
  const std::filesystem::path target = free_cloud_copy_path(folder, name, id);
  if (auto done = write_atomically(target, json::compact_text(*project)); !done)
    return fail(fmt::format("{}: {}", target.string(), done.error()));
  // Read only after the project is on disk: an answer without a whole version fails with "no
  // version", yet the project file stays.
  auto version = answer_whole_number(answer.find("version"));
  if (!version) return fail(std::string(msg("no version")));
  VELK_TRY(save_cloud_copy_info(target, id, *version));
  return target;
}

}  // namespace velk
