#pragma once
// The account window's decisions: what each button does and when it is enabled, the cloud list's
// rows, the terms page's address, and the actions its buttons start. The drawing reads these and
// sends intents; nothing here waits for the server.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/language.h"
#include "app/account/account_state.h"

namespace velk {

struct App;

enum class AccountAction : std::uint8_t {
  Login, Register, Reset, Forgot, Verify, Resend, Refresh, Save, Logout,
  CancelReset,  // back from the new-password form to the ordinary one; nothing is sent
};

// The form's text fields.
enum class AccountField : std::uint8_t { Email, Password, Code };

struct AccountButton {
  std::string_view label;  // English, translated when drawn
  AccountAction action;
  bool enabled = true;
  std::string_view tooltip = {};
  bool operator==(const AccountButton&) const = default;
};

// One listed cloud project: entries without a usable id or name are not listed.
struct CloudRow {
  std::int64_t id = 0;
  std::string name;
  std::string updated;  // the date of the last change, 1970-01-01 when the server gave none
  bool operator==(const CloudRow&) const = default;
};

// A worker's reply is awaited: every button but "Log out" waits for it.
bool account_busy(const AccountState& state);
// The code field holds six bytes once white space at its ends is removed.
bool code_complete(std::string_view code);
// The active tab holds a project of its own (not a Bazis model shown read-only).
bool can_save_to_cloud(const App& app);

// The note under the logged-in e-mail: where no secret store outlives the run, the login lasts for
// this run only, and the user is told so; none otherwise.
std::optional<std::string_view> login_note(const AccountState& state);

// The login form's buttons: Log in, Register, Forgot the password? — or, while a new password is
// set with an emailed code, Set the new password and Cancel.
std::vector<AccountButton> form_buttons(const AccountState& state);
// The unconfirmed e-mail's Confirm and Send the code again.
std::vector<AccountButton> code_buttons(const AccountState& state);
// Refresh and Save the open project to the cloud.
std::vector<AccountButton> cloud_buttons(const App& app);

std::vector<CloudRow> cloud_rows(const json::Array& projects);

// The server's terms page in the interface's language: Russian asks for it, the others get the
// page as it is.
std::string terms_link(std::string_view server, Language language);

// What a button does, at the click. A button that is disabled in the App's present state does
// nothing, so an intent that arrives late cannot start a second request.
void run_account_action(App& app, AccountAction action);
// A cloud row's "Open": the project is downloaded into the cloud folder and opened in a tab.
void open_cloud_project(App& app, std::int64_t id, const std::string& name);
// The terms page in the browser; only an https:// address is opened.
void open_terms_page(App& app);
void edit_account_field(App& app, AccountField field, std::string text);

}  // namespace velk
