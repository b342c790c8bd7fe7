#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/io/project_files/migrate_project.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_format.h"
#include "core/io/project_json.h"
#include "core/json/json.h"

namespace velk {

namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// Through the value tree: the rules of the file for every document, errors and repeated keys
// included (the later of two equal keys counts).
Result<Project> read_through_tree(std::string_view text) {
  auto document = json::parse(text);
  if (!document) return fail(fmt::format(msg("project: {}"), document.error()));
  VELK_TRY(check_project_format(*document));
  auto read = json::from_json<Project>(std::move(*document));
  if (!read) return fail(fmt::format(msg("project: {}"), read.error()));
  return std::move(*read);
}

}  // namespace

Result<Project> read_project_text(std::string_view text) {
  // Some editors begin a UTF-8 file with a byte-order mark; JSON has no place for it.
  if (text.starts_with(utf8_byte_order_mark)) text.remove_prefix(utf8_byte_order_mark.size());
  // A file of the current format reads straight from its text into the records, with no tree in
  // between. Whatever does not read so (a syntax or record error, a repeated key, an older format)
  // goes through the tree, which gives the same project or the file's error text.
  json::TextSource source(text);
  Result<Project> direct = json::read_from<Project>(source);
  if (direct) {
    if (Status end = source.finish(); !end) direct = fail(std::move(end).error());
  }
  const bool read_directly = direct && direct->format == current_project_format;
  Project project = read_directly ? std::move(*direct) : VELK_TRY(read_through_tree(text));
  project.format = current_project_format;
  // Former names are not ASCII: a file read straight whose texts all were has none to rename.
  if (!read_directly || source.met_wide_text() || a_former_name_is_ascii()) migrate_project(project);
  return project;
}

}  // namespace velk
