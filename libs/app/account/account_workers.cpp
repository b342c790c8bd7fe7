/*
 * Runs the account requests off the interface thread. start_account_worker puts a new channel into
 * the state and gives the same channel to a detached thread, which does the work, sends its reply
 * and wakes the frame. The request functions make their call and wrap success and failure alike in
 * the Result of their own kind, so the receiver can tell from the type which request has failed.
 * An upload reads the side file before its call and writes the local copy only after the server
 * has accepted the project. Logging out bypasses the channel, since nobody waits for its answer.
 */
#include "app/account/account_workers.h"

#include <fmt/format.h>

#include <thread>
#include <utility>

#include "account/api_request.h"
#include "account/cloud_copies.h"
#include "account/secret_memory.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/json/json.h"
#include "core/util/atomic_write.h"
#include "app/account/account_state.h"

namespace velk {

namespace {
using namespace account_reply;

// A generic object keeps its keys in byte order, which is the order the server is sent them in.
json::Value body_of(std::initializer_list<std::pair<const char*, json::Value>> entries) {
  json::Object object;
  for (const auto& [key, value] : entries) object.insert(key, value);
  return object;
}

// The message of a failed call is passed on as it came, without the translation that own_error
// gives.
std::unexpected<std::string> request_failed(const ApiError& e) { return std::unexpected(e.message); }

// A worker's own texts are shown as they are set: translated here.
std::unexpected<std::string> own_error(std::string_view english) { return fail(translate(english)); }

Result<std::optional<FileStamp>> write_copy(const std::filesystem::path& target, const json::Value& project) {
  // The same text is written and then used for the stamp, so both speak of the same bytes.
  const std::string text = json::compact_text(project);
  if (auto done = write_atomically(target, text); !done)
    return fail(fmt::format("{}: {}", target.string(), done.error()));
  // By now the file is written, so a stamp that cannot be had is no error: the result is a success
  // without a stamp.
  const Result<FileStamp> stamp = written_file_stamp(target.string(), text);
  return stamp ? std::optional(*stamp) : std::nullopt;
}

std::string project_path(std::int64_t id) { return fmt::format("/api/projects/{}", id); }
}  // namespace

AccountReply send_account_form(Login login, std::string password, std::string code, std::string path,
                               std::string action) {
  const json::Value body = body_of({{"code", code}, {"email", login.email}, {"password", password},
                                    {"terms", action == "register"}});
  auto answer = api_call(login, "POST", path, body);
  if (!answer) return Result<LoggedIn>(request_failed(answer.error()));
  const json::Value* token = answer->find("token");
  // An answer without a token, or with one that is not text such as {"token":7}, does not log in,
  // even though the request itself succeeded.
  if (!token || !token->is_string()) return Result<LoggedIn>(own_error(msg("no token")));
  keep_secrets_out_of_core_dumps();
  const json::Value* email = answer->find("email");
  const json::Value* code_sent = answer->find("code_sent");
  // The server's address is taken from the request, not from the answer. A missing or non-text
  // e-mail becomes an empty one, and code_sent counts only as the JSON value true: the text "true"
  // gives false.
  return Result<LoggedIn>(LoggedIn{
      .login = {.server = login.server, .email = email && email->is_string() ? email->as_string() : std::string(),
                .token = token->as_string()},
      .code_sent = code_sent && *code_sent == json::Value(true)});
}

AccountReply request_password_reset(Login login) {
  auto answer = api_call(login, "POST", "/api/password/forgot", body_of({{"email", login.email}}));
  if (!answer) return Result<CodeSent>(request_failed(answer.error()));
  return Result<CodeSent>(CodeSent{});
}

AccountReply verify_email_code(Login login, std::string code) {
  auto answer = api_call(login, "POST", "/api/verify", body_of({{"code", code}}));
  if (!answer) return Result<Confirmed>(request_failed(answer.error()));
  return Result<Confirmed>(Confirmed{std::move(*answer)});
}

AccountReply resend_email_code(Login login) {
  auto answer = api_call(login, "POST", "/api/verify/resend", std::nullopt);
  if (!answer) return Result<CodeSent>(request_failed(answer.error()));
  return Result<CodeSent>(CodeSent{});
}

AccountReply fetch_cloud_projects(Login login) {
  auto answer = api_call(login, "GET", "/api/projects", std::nullopt);
  if (!answer) return Result<ProjectList>(request_failed(answer.error()));
  const json::Value* projects = answer->find("projects");
  // Stays empty when the answer has no array under "projects"; that is an empty list, not an
  // error.
  ProjectList list;
  if (projects && projects->is_array()) list.projects = projects->as_array();
  return Result<ProjectList>(std::move(list));
}

AccountReply download_cloud_project(Login login, std::string name, std::int64_t id) {
  auto answer = api_call(login, "GET", project_path(id), std::nullopt);
  if (!answer) return Result<Downloaded>(request_failed(answer.error()));
  auto folder = cloud_folder();
  if (!folder) return Result<Downloaded>(own_error(folder.error()));
  auto stored = store_cloud_download(*folder, name, id, *answer);
  if (!stored) return Result<Downloaded>(own_error(stored.error()));
  return Result<Downloaded>(Downloaded{std::move(*stored)});
}

AccountReply upload_cloud_project(Login login, std::string name, std::optional<std::filesystem::path> known_path,
                                  json::Value project) {
  // A path alone is not enough: without a readable side file beside it, the project is sent as a
  // new one.
  const std::optional<CloudCopyInfo> known = known_path ? load_cloud_copy_info(*known_path) : std::nullopt;
  auto answer = known ? api_call(login, "PUT", project_path(known->id),
                                 body_of({{"name", name}, {"project", project}, {"version", known->version}}))
                      : api_call(login, "POST", "/api/projects", body_of({{"name", name}, {"project", project}}));
  if (!answer) return Result<Uploaded>(request_failed(answer.error()));
  const std::optional<std::int64_t> id = answer_whole_number(answer->find("id"));
  std::filesystem::path target;
  if (known) {
    // A known copy is written over where it lies, which need not be in the cloud folder.
    target = *known_path;
  } else {
    // A new cloud project's copy is named after it, so without its id there is no copy to write.
    if (!id) return Result<Uploaded>(own_error(msg("no id")));
    auto folder = cloud_folder();
    if (!folder) return Result<Uploaded>(own_error(folder.error()));
    target = free_cloud_copy_path(*folder, name, *id);
  }
  Result<std::optional<FileStamp>> written = write_copy(target, project);
  if (!written) return Result<Uploaded>(own_error(written.error()));
  // Reached without an id only for a known copy, whose file has been rewritten by then; a new
  // project was turned back above.
  if (!id) return Result<Uploaded>(own_error(msg("no id")));
  const std::optional<std::int64_t> version = answer_whole_number(answer->find("version"));
  if (!version) return Result<Uploaded>(own_error(msg("no version")));
  // The side file is not updated here: the path, id and version go back in the reply for that.
  return Result<Uploaded>(Uploaded{.path = std::move(target), .id = *id, .version = *version, .stamp = *written});
}

void logout_on_server(Login login) { (void)api_call(login, "POST", "/api/logout", std::nullopt); }

void start_account_worker(AccountState& state, std::function<void()> wake, std::function<AccountReply()> work) {
  // The earlier worker still runs to its end; its reply goes nowhere.
  if (state.pending) state.pending->close();
  // Shared between the state and the thread, so it lives until both have let go of it. The thread
  // holds the channel and never touches the state itself.
  auto channel = std::make_shared<AccountChannel>();
  state.pending = channel;
  // Whatever upload held is lost here, so a caller that wants to set it for this request must do
  // so after this call.
  state.upload.reset();
  state.error.reset();
  // The reply is sent before the wake: a frame woken first could find the channel empty, with
  // nothing to wake it again.
  std::thread([channel, wake = std::move(wake), work = std::move(work)] {
    (void)channel->send(work());
    wake();
  }).detach();
}

// Leaves pending alone, so a reply that the window awaits is still taken.
void start_logout_on_server(Login login) { std::thread([login = std::move(login)] { logout_on_server(login); }).detach(); }

}  // namespace velk
