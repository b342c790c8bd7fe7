#include "account/render.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "account/api_request.h"
#include "account/stored_login.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_path.h"
#include "core/util/atomic_write.h"
#include "core/util/paths.h"

namespace velk {

namespace {

constexpr long render_timeout_seconds = 300;

bool is_bad_file_name(std::string_view name) {
  return name.size() > 255 || name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos ||
         name.front() == '.';
}

// Whether a named file may go where something is already: only a regular file (a link is never
// followed) that is none of the user's work files and that belongs to the document asked for:
// inside the folder the user chose, or beside the chosen file under its stem (out.mtl beside
// out.obj), as an earlier export of it left them.
bool may_replace(const std::filesystem::path& path, const std::filesystem::path& target, bool folder_mode) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) || is_work_file_path(path)) return false;
  return folder_mode || path.filename().string().starts_with(target.stem().string() + ".");
}

// A failure after some files were written names them: they stay on disk.
std::string with_written(std::string error, const std::vector<std::filesystem::path>& written) {
  if (written.empty()) return error;
  std::string list;
  for (const std::filesystem::path& p : written) list += (list.empty() ? "" : ", ") + p.string();
  // One line: the window shows it in its status bar.
  return error + " (" + translate(fmt::format(msg("files written before it: {}"), list)) + ")";
}

}  // namespace

Result<Output> render_on_server(const Model& model, const RenderRequest& request) {
  const Login login = load_login();
  auto answer = api_exchange(login, "POST", "/api/render", render_body(model, request), render_timeout_seconds);
  if (!answer) return fail(std::move(answer).error().message);
  if (auto error = answer_error(*answer)) return fail(std::move(error->message));
  auto output = answer->body ? read_output(*answer->body) : fail("");
  if (!output) return fail(translate(msg("the server's answer could not be read")));
  return output;
}

Result<std::vector<std::filesystem::path>> save_server_files(const std::vector<File>& files,
                                                             const std::filesystem::path& target,
                                                             std::span<const std::filesystem::path> keep) {
  const bool folder_mode = !files.empty() && std::ranges::none_of(files, [](const File& f) { return f.name.empty(); });
  // The chosen output is never what was sent to make it: a document over the model loses it.
  if (!folder_mode && !files.empty() &&
      std::ranges::any_of(keep, [&](const std::filesystem::path& k) { return is_same_file(target, k); }))
    return fail(translate(fmt::format(msg("the document would replace “{}”, which was sent to make it: choose another file"),
                                      target.string())));
  if (folder_mode) {
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (ec) return fail(fmt::format("{}: {}", target.string(), ec.message()));
  }
  std::vector<std::filesystem::path> written;
  std::set<std::string_view> names;
  AtomicWriteBatch batch;
  for (const File& f : files) {
    const auto bad_name = [&] {
      return fail(with_written(translate(fmt::format(msg("the server sent a bad file name “{}”"), f.name)), written));
    };
    // A second file of one name (two nameless ones too) would silently replace the first.
    if (!names.insert(f.name).second) return bad_name();
    std::filesystem::path path = target;
    if (!f.name.empty()) {
      if (is_bad_file_name(f.name)) return bad_name();
      path = folder_mode ? target / f.name : target.parent_path() / f.name;
      // A named file goes only where the request made room: never over the output the user chose
      // nor over the model that was sent.
      if ((!folder_mode && is_same_file(path, target)) ||
          std::ranges::any_of(keep, [&](const std::filesystem::path& k) { return is_same_file(path, k); }) ||
          !may_replace(path, target, folder_mode))
        return bad_name();
    }
    if (auto done = write_atomically(path, f.data, batch); !done)
      return fail(with_written(fmt::format("{}: {}", path.string(), done.error()), written));
    written.push_back(std::move(path));
  }
  return written;
}

void render_document_job(RenderRequest request, Model model, std::shared_ptr<Channel<Result<Output>>> reply) {
  reply->send(render_on_server(model, request));
}

}  // namespace velk
