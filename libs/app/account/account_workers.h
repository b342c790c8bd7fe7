#pragma once
// The account window's requests. Each worker runs on a thread of its own with copies of what it
// needs, makes one request to the account server and its local file work, and gives one reply;
// the interface thread never waits for it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "account/stored_login.h"
#include "app/account/account_state.h"
#include "core/json/value.h"

namespace velk {

// "/api/login", "/api/register" or "/api/password/reset" with the form's e-mail, password and
// code; "terms" is true for "register" alone. The answer's token logs in.
AccountReply send_account_form(Login login, std::string password, std::string code, std::string path,
                               std::string action);
AccountReply request_password_reset(Login login);
AccountReply verify_email_code(Login login, std::string code);
AccountReply resend_email_code(Login login);
AccountReply fetch_cloud_projects(Login login);
// Writes the project into the cloud folder (under a free name) with its side file.
AccountReply download_cloud_project(Login login, std::string name, std::int64_t id);
// PUT over the known copy's cloud project when its side file names one, else POST a new one;
// then writes what was sent as the local copy.
AccountReply upload_cloud_project(Login login, std::string name, std::optional<std::filesystem::path> known_path,
                                  json::Value project);
// Tells the server the token is no longer used; whatever it answers is dropped.
void logout_on_server(Login login);

// Runs `work` on a new thread that is never joined; its reply is the one the window now awaits
// (an earlier worker's reply is dropped) and `error` is cleared. The thread calls `wake` after it
// has answered.
void start_account_worker(AccountState& state, std::function<void()> wake, std::function<AccountReply()> work);
// The log-out request, on a thread of its own that nobody waits for.
void start_logout_on_server(Login login);

}  // namespace velk
