/*
 * Turns the account window's clicks and edits into state changes and background requests. A click
 * reaches run_account_action, which tests again what the button lists showed as enabled, then
 * gives a worker its own copies of the login and other inputs. The reply is awaited through the
 * state's pending channel, which take_account_reply empties on a later frame; until then
 * account_busy holds back further requests.
 */
#include "app/account/account_window.h"

#include <fmt/format.h>

#include <utility>

#include "account/cloud_copies.h"
#include "account/secret_store.h"
#include "account/server_address.h"
#include "app/account/account_state.h"
#include "app/account/account_workers.h"
#include "app/app.h"
#include "app/platform/platform.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_path.h"
#include "core/json/json.h"
#include "core/util/dates.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
// Trims as code_complete does, so the code that is sent is the one that was measured.
std::string trimmed_code(const AccountState& state) { return std::string(trim_white_space(state.code)); }

void start(App& app, std::function<AccountReply()> work) {
  start_account_worker(*app.account, app.wake_frame, std::move(work));
}

// The form's values are copied into the work, so edits made while it runs do not reach the
// request. Reset mode ends at the click, before the server has answered.
void send_form(App& app, std::string path, std::string action) {
  AccountState& s = *app.account;
  s.info.reset();
  s.reset_mode = false;
  start(app, [login = s.login, password = s.password, code = trimmed_code(s), path = std::move(path),
              action = std::move(action)] { return send_account_form(login, password, code, path, action); });
}

// The project as the server keeps it: the project file's text read back as JSON.
json::Value project_json(const Project& project) {
  Result<std::string> text = save_project(project);
  if (!text) return json::Value();
  Result<json::Value> value = json::parse(*text);
  return value ? std::move(*value) : json::Value();
}

// The guard comes before the history is dereferenced. A known path is passed only when the
// document has a file, that file is a project file and cloud copy details load for it; otherwise
// the upload gets no path.
void save_to_cloud(App& app) {
  if (!can_save_to_cloud(app)) return;
  Document& d = active_document(app);
  const Project& project = d.history->project;
  std::optional<std::filesystem::path> known;
  if (d.file_path && is_project_path(*d.file_path) && load_cloud_copy_info(*d.file_path)) known = d.file_path;
  const std::uint64_t serial = active_document_serial(app);
  start(app, [login = app.account->login, name = project.name, known, json = project_json(project)] {
    return upload_cloud_project(login, name, known, json);
  });
  // Setting this after the start is in time, because the reply is taken on this same thread in a
  // later frame. The project is a full copy to compare with: a part renamed during the upload
  // makes the two differ, and the document stays unsaved.
  app.account->upload = UploadOrigin{.document_serial = serial, .project = project};
}

// The server call comes first because it is given the login while the token is still in it. Only
// the token is cleared from the login, so the email stays in the form.
void log_out(App& app) {
  AccountState& s = *app.account;
  start_logout_on_server(s.login);
  s.login.token.clear();
  s.cloud_projects.clear();
  s.email_unconfirmed = false;
  s.info.reset();
  // The token leaves the secret store first; when it cannot, the user is told so.
  if (Status saved = save_login(s.login); !saved) s.error = translate(saved.error());
}
}  // namespace

bool account_busy(const AccountState& state) { return state.pending != nullptr; }

// Counts bytes, not characters: " 123456 " passes with six, while six Cyrillic letters in UTF-8
// make twelve and fail.
bool code_complete(std::string_view code) { return trim_white_space(code).size() == 6; }

bool can_save_to_cloud(const App& app) { return active_project(app) != nullptr; }

// Reset mode replaces the whole list. The enabled flags only shape the drawing; run_account_action
// makes the same checks at the click, so a condition changed here must change there too.
std::vector<AccountButton> form_buttons(const AccountState& state) {
  const bool idle = !account_busy(state);
  if (state.reset_mode)
    return {{msg("Set the new password"), AccountAction::Reset, idle},
            {msg("Cancel"), AccountAction::CancelReset, idle}};
  return {{msg("Log in"), AccountAction::Login, idle},
          {msg("Register"), AccountAction::Register, idle && state.terms_accepted},
          {msg("Forgot the password?"), AccountAction::Forgot, idle,
           msg("A code goes to the email; with it you set a new password")}};
}

std::optional<std::string_view> login_note(const AccountState& state) {
  // The store was chosen when the login was read, so asking costs no look for a service.
  if (!is_logged_in(state.login) || secret_store()->persistent()) return std::nullopt;
  return msg("the login is not remembered on this computer");
}

// Sending the code again needs no typed code, so it waits only for the worker.
std::vector<AccountButton> code_buttons(const AccountState& state) {
  const bool idle = !account_busy(state);
  return {{msg("Confirm"), AccountAction::Verify, idle && code_complete(state.code)},
          {msg("Send the code again"), AccountAction::Resend, idle}};
}

std::vector<AccountButton> cloud_buttons(const App& app) {
  const bool idle = !account_busy(*app.account);
  return {{msg("Refresh"), AccountAction::Refresh, idle},
          {msg("Save the open project to the cloud"), AccountAction::Save, idle && can_save_to_cloud(app)}};
}

// Rows keep the server's order but can be fewer than the entries, so a row's index is no index
// into the projects; the id is what identifies one.
std::vector<CloudRow> cloud_rows(const json::Array& projects) {
  std::vector<CloudRow> rows;
  for (const json::Value& entry : projects) {
    const std::optional<std::int64_t> id = answer_whole_number(entry.find("id"));
    const json::Value* name = entry.find("name");
    if (!id || !name || !name->is_string()) continue;
    // A time before 1970 has no date here; it shows as the first day, as a missing one does.
    const std::int64_t updated = answer_whole_number(entry.find("updated")).value_or(0);
    rows.push_back({*id, name->as_string(), format_date(static_cast<std::uint64_t>(std::max<std::int64_t>(updated, 0)))});
  }
  return rows;
}

std::string terms_link(std::string_view server, Language language) {
  return base_address(server) + "/terms" + (language == Language::Ru ? "?lang=ru" : "");
}

void run_account_action(App& app, AccountAction action) {
  AccountState& s = *app.account;
  // Logout passes while a reply is awaited; the other actions, CancelReset included, are dropped
  // without a message.
  if (action != AccountAction::Logout && account_busy(s)) return;
  switch (action) {
    case AccountAction::Login:
      return send_form(app, "/api/login", "login");
    case AccountAction::Register:
      if (s.terms_accepted) send_form(app, "/api/register", "register");
      return;
    case AccountAction::Reset:
      return send_form(app, "/api/password/reset", "reset");
    case AccountAction::Forgot:
      // The form switches before the server answers, and the reply to the request leaves its text
      // alone while this mode is on. The password is cleared because the same field now takes the
      // new one.
      s.reset_mode = true;
      s.code.clear();
      s.password.clear();
      s.info = translate(msg("If the account exists, a code was sent to the email: enter it and a new password"));
      return start(app, [login = s.login] { return request_password_reset(login); });
    case AccountAction::Verify:
      // Tested again because an intent can come from a frame in which the code was still complete.
      if (code_complete(s.code)) start(app, [login = s.login, code = trimmed_code(s)] { return verify_email_code(login, code); });
      return;
    case AccountAction::Resend:
      return start(app, [login = s.login] { return resend_email_code(login); });
    case AccountAction::Refresh:
      return start(app, [login = s.login] { return fetch_cloud_projects(login); });
    case AccountAction::Save:
      return save_to_cloud(app);
    case AccountAction::Logout:
      return log_out(app);
    case AccountAction::CancelReset:
      s.reset_mode = false;
      return;
  }
}

void open_cloud_project(App& app, std::int64_t id, const std::string& name) {
  // This click does not go through run_account_action, so it needs its own check to keep to one
  // awaited worker.
  if (account_busy(*app.account)) return;
  start(app, [login = app.account->login, name, id] { return download_cloud_project(login, name, id); });
}

void open_terms_page(App& app) {
  const std::string url = terms_link(app.account->login.server, language());
  // Only a web page goes to the browser: xdg-open would also run a file or another scheme's handler.
  if (!url.starts_with("https://")) {
    app.account->error = translate(fmt::format(msg("the terms page opens only at an https:// address: “{}”"), url));
    return;
  }
  if (Status opened = app.platform->open_link(url); !opened)
    app.account->error = translate(fmt::format(msg("the browser cannot be started: {}"), opened.error()));
}

// Text is stored as typed, and the code is trimmed only when used. Email changes the login itself,
// so the next request carries the new address; nothing is saved to the store here.
void edit_account_field(App& app, AccountField field, std::string text) {
  AccountState& s = *app.account;
  switch (field) {
    case AccountField::Email:
      s.login.email = std::move(text);
      return;
    case AccountField::Password:
      s.password = std::move(text);
      return;
    case AccountField::Code:
      s.code = std::move(text);
      return;
  }
}

}  // namespace velk
