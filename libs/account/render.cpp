#include "account/render.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "account/api_request.h"
#include "account/stored_login.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/atomic_write.h"
#include "core/util/paths.h"

namespace velk {

namespace {

constexpr long render_timeout_seconds = 300;

bool is_bad_file_name(std::string_view name) {
  return name.size() > 255 || name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos ||
         name.front() == '.';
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
    const auto bad_name = [&] { return fail(translate(fmt::format(msg("the server sent a bad file name “{}”"), f.name))); };
    // A second file of one name (two nameless ones too) would silently replace the first.
    if (!names.insert(f.name).second) return bad_name();
    std::filesystem::path path = target;
    if (!f.name.empty()) {
      if (is_bad_file_name(f.name)) return bad_name();
      path = folder_mode ? target / f.name : target.parent_path() / f.name;
      // A named file goes only where the request made room: never over the output the user chose
      // nor over the model that was sent.
      if ((!folder_mode && is_same_file(path, target)) ||
          std::ranges::any_of(keep, [&](const std::filesystem::path& k) { return is_same_file(path, k); }))
        return bad_name();
    }
    if (auto done = write_atomically(path, f.data, batch); !done)
      return fail(fmt::format("{}: {}", path.string(), done.error()));
    written.push_back(std::move(path));
  }
  return written;
}

void render_document_job(RenderRequest request, Model model, std::shared_ptr<Channel<Result<Output>>> reply) {
  reply->send(render_on_server(model, request));
}

}  // namespace velk
