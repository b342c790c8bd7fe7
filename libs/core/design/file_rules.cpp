/*
 * Decides whether a path may be written, by its name, by the name it resolves to and by what
 * already stands there. `check_saved_file` does the common work, and the other checks hand it a
 * test for the kind of file they accept.
 */
#include "core/design/file_rules.h"

#include <sys/stat.h>

#include <system_error>

#include <fmt/format.h>

#include "core/design/command_list.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"

namespace velk {

Status check_saved_file(const std::string& path, const std::function<bool(const std::filesystem::path&)>& kind,
                        std::string_view refusal) {
  std::error_code ec;
  // `weakly_canonical` also resolves a path whose last parts do not exist yet, so new files can be
  // judged. If it fails, only the name as written counts.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  if (!kind(path) || (!ec && !kind(resolved))) return fail(translate(refusal));
  struct stat st {};
  // `stat` follows links, so a link to a folder is refused too; when it fails, as for a new file,
  // nothing is refused here.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return fail(fmt::format("{}: {}", path, translate(msg("not a regular file"))));
  return {};
}

Status check_saved_project(const std::string& path) {
  return check_saved_file(path, is_project_path, msg("a project is saved to a .velk file"));
}

Status check_document_file(const std::string& path, std::string_view extension, bool folder) {
  struct stat st {};
  const bool there = ::stat(path.c_str(), &st) == 0;
  // A folder of named files (DXF per part): the server's names are judged as they are written.
  if (there && folder && S_ISDIR(st.st_mode)) return {};
  // The second condition lets through a work file extension when it is the document's own.
  const auto document_name = [&](const std::filesystem::path& p) { return !is_work_file_path(p) || has_extension(p, extension); };
  VELK_TRY(check_saved_file(
      path, document_name,
      msg("a document is not saved as a project, a Bazis model, a script or a settings file: choose another name")));
  if (!there) return {};
  std::error_code ec;
  const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
  // Something is already there, so its resolved name must have the extension; here a failure to
  // resolve is a refusal.
  if (ec || !has_extension(resolved, extension))
    return fail(translate(
        fmt::format(msg("{} holds another kind of file: a document replaces only a document of its kind"), path)));
  return {};
}

Status check_command_file(std::string_view command, const json::Value& params) {
  const WrittenFile* writes = command_written_file(command);
  // A command without an entry for a written file passes unjudged.
  if (writes == nullptr) return {};
  const json::Value* path = params.find(writes->param);
  if (path == nullptr || !path->is_string()) return {};
  const auto of_kind = [&](const std::filesystem::path& p) { return has_extension(p, writes->extension); };
  return check_saved_file(path->as_string(), of_kind, writes->refusal);
}

}  // namespace velk
