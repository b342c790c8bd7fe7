/*
 * Draws the account window from the App's state and turns presses and edits into intents, changing
 * nothing itself. show_account_window shows the logged-in view or the login form, depending on the
 * stored login, then puts the info and error texts under either one. Edited text takes a round
 * trip: the stored value is copied, the widget edits the copy, and a changed copy goes to the
 * Outbox, so it lasts only once that intent is applied. Whether a request is in flight is read
 * once per frame and handed to the view, while the button lists arrive with their enabling already
 * decided.
 */
#include "velk/window/side/account_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include "app/account/account_intents.h"
#include "app/account/account_state.h"
#include "app/account/account_window.h"
#include "app/app.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"

namespace velk {

namespace {
constexpr float window_width = 440, code_width = 90, list_height_limit = 320;
// The top of the window when it opens, as the other side windows open: below the window's strips.
constexpr float side_window_top = 120;

// The id goes after `##` in a button's label: ImGui hides that part but counts it into the
// widget's id, so two buttons whose translations read alike stay distinct.
const char* action_id(AccountAction action) {
  switch (action) {
    case AccountAction::Login: return "login";
    case AccountAction::Register: return "register";
    case AccountAction::Reset: return "reset";
    case AccountAction::Forgot: return "forgot";
    case AccountAction::Verify: return "verify";
    case AccountAction::Resend: return "resend";
    case AccountAction::Refresh: return "refresh";
    case AccountAction::Save: return "save";
    case AccountAction::Logout: return "logout";
    case AccountAction::CancelReset: return "cancel";
  }
  // Reached only for a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new action lacks an id.
  return "";
}

// With `first_in_row` true the row starts on its own line; false continues the line already begun,
// as the code section does. An empty list draws nothing.
void button_row(const std::vector<AccountButton>& buttons, Outbox& out, bool first_in_row = true) {
  for (const AccountButton& b : buttons) {
    // std::exchange hands back the old flag and leaves false behind, so three buttons drawn with
    // true get SameLine before the second and the third only.
    if (!std::exchange(first_in_row, false)) ImGui::SameLine();
    const std::string label = translate(b.label) + "##" + action_id(b.action);
    // An empty tooltip skips the translation and reaches the button as nullptr. The string is a
    // local because the button gets only its pointer.
    const std::string tooltip = b.tooltip.empty() ? std::string() : translate(b.tooltip);
    if (ui::button(label.c_str(), b.enabled, tooltip.empty() ? nullptr : tooltip.c_str()))
      out.push_back(intent::RunAccountAction{b.action});
  }
}

// A field edited in place: the App's text goes in, a change goes out as an intent.
void field(std::string_view name, const std::string& stored, AccountField which, Outbox& out, bool masked,
           const char* hint = "", float width = -1) {
  // The stored text is const, so the widget works on a copy; without the intent below, a change
  // would be lost when this call returns.
  std::string text = stored;
  // A masked field has no hint: `hint` is ignored when `masked` is true.
  const ui::TextFieldEvent e = masked ? ui::masked_field(name, text, width) : ui::hinted_field(name, text, hint, width);
  if (e.changed) out.push_back(intent::EditAccountField{which, std::move(text)});
}

void cloud_list(const App& app, bool busy, Outbox& out) {
  const std::vector<CloudRow> rows = cloud_rows(app.account->cloud_projects);
  const float row_height = ImGui::GetFrameHeightWithSpacing();
  // Counted from the rows, since stored entries can be left out of them, with one row's height
  // kept for the label when nothing is stored. At a row height of 30 and a padding of 8, three
  // rows ask for 98; past the limit the child scrolls.
  const float wanted = app.account->cloud_projects.empty() ? row_height : row_height * static_cast<float>(rows.size());
  ImGui::BeginChild("cloud_list", {0, std::min(wanted + ImGui::GetStyle().WindowPadding.y, ui::pt(list_height_limit))});
  if (app.account->cloud_projects.empty())
    ui::label("empty", translate(msg("No projects in the cloud yet.")), ui::LabelStyle::Dimmed);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Each row has the same Open button, so the index keeps their ids apart, even for two projects
    // of the same name.
    ImGui::PushID(static_cast<int>(i));
    ui::ProbeScope scope(fmt::format("cloud {}", i));
    if (ui::button((translate(msg("Open")) + "##open").c_str(), !busy))
      out.push_back(intent::OpenCloudProject{rows[i].id, rows[i].name});
    ImGui::SameLine();
    // Lowers the text to the baseline of the framed button on the same line.
    ImGui::AlignTextToFramePadding();
    ui::label("name", rows[i].name, ui::LabelStyle::Plain, false);
    ImGui::SameLine();
    ui::label("updated", rows[i].updated, ui::LabelStyle::Dimmed, false);
    ImGui::PopID();
  }
  // ImGui wants EndChild after every BeginChild, whatever that returned, so its result is not
  // checked.
  ImGui::EndChild();
}

// Here `busy` turns off just the Open buttons and shows the spinner; the other buttons carry their
// own enabled flag.
void logged_in_view(const App& app, bool busy, Outbox& out) {
  const AccountState& s = *app.account;
  ImGui::AlignTextToFramePadding();
  ui::label("email", s.login.email, ui::LabelStyle::Plain, false);
  ImGui::SameLine();
  // Logging out never waits for a request in flight.
  button_row({{msg("Log out"), AccountAction::Logout, true}}, out);
  if (const std::optional<std::string_view> note = login_note(s)) ui::label("login-note", translate(*note), ui::LabelStyle::Error);
  ImGui::Separator();
  if (s.email_unconfirmed) {
    ui::label("code sent", translate(fmt::format(msg("A six-digit code was sent to {}: enter it here."), s.login.email)));
    ui::label("spam", translate(msg("No letter? Look in the Spam folder, or press «Send the code again».")),
              ui::LabelStyle::Dimmed);
    ImGui::AlignTextToFramePadding();
    ui::label("code label", translate(msg("Code sent to the email")), ui::LabelStyle::Plain, false);
    ImGui::SameLine();
    field("code", s.code, AccountField::Code, out, false, "000000", code_width);
    ImGui::SameLine();
    // False keeps these buttons beside the code field: the row then calls SameLine before its
    // first button too.
    button_row(code_buttons(s), out, false);
    ImGui::Separator();
  }
  button_row(cloud_buttons(app), out);
  cloud_list(app, busy, out);
  if (busy) ui::spinner("busy");
}

// Call it between BeginTable and EndTable. It leaves the cursor in the second column, so the
// caller draws the row's field right after it.
void grid_row(std::string_view name, const std::string& text) {
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  ImGui::AlignTextToFramePadding();
  ui::label(name, text, ui::LabelStyle::Plain, false);
  ImGui::TableNextColumn();
}

void login_form(const App& app, bool busy, Outbox& out) {
  const AccountState& s = *app.account;
  if (ImGui::BeginTable("cloud_login", 2)) {
    // The label column is as wide as its longest label, which changes with the language; the field
    // column takes the rest.
    ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch);
    grid_row("email label", "Email");
    field("email", s.login.email, AccountField::Email, out, false);
    if (s.reset_mode) {
      grid_row("code label", translate(msg("Code sent to the email")));
      field("code", s.code, AccountField::Code, out, false);
    }
    // Both modes edit the same stored password; only the label tells a new one from the current
    // one.
    grid_row("password label", translate(s.reset_mode ? msg("New password") : msg("Password")));
    field("password", s.password, AccountField::Password, out, true);
    ImGui::EndTable();
  }
  if (!s.reset_mode) {
    bool accepted = s.terms_accepted;
    if (ui::checkbox((translate(msg("I accept the terms of use (needed to register)")) + "##terms").c_str(), accepted))
      out.push_back(intent::AcceptTerms{accepted});
    ImGui::SameLine();
    if (ui::link((translate(msg("read")) + "##terms_link").c_str())) out.push_back(intent::OpenTermsPage{});
  }
  button_row(form_buttons(s), out);
  if (busy) ui::spinner("busy");
}
}  // namespace

void show_account_window(const App& app, Outbox& out) {
  if (!app.open_windows.contains(Window::Account)) return;
  const AccountState& s = *app.account;
  const bool busy = account_busy(s);  // one answer for everything drawn in this frame
  // The window fits what it shows, at least 440 wide: long lines wrap at that width, and a row of
  // buttons in a longer language widens it.
  ImGui::SetNextWindowSizeConstraints({ui::pt(window_width), 0}, {FLT_MAX, FLT_MAX});
  // Below the menu bar, the toolbar and the document tabs, never over them.
  ImGui::SetNextWindowPos({ImGui::GetIO().DisplaySize.x / 2, ui::pt(side_window_top)}, ImGuiCond_Appearing, {0.5f, 0});
  // The close button makes Begin set this to false. The contents are still drawn in that frame,
  // and the intent goes out after End.
  bool open = true;
  // The title is translated, so the fixed id is what keeps this the same window when the language
  // changes.
  const std::string title = ui::window_id(translate(msg("VELK account")), "account");
  constexpr ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  if (ImGui::Begin(title.c_str(), &open, flags)) {
    ui::ProbeScope scope("Account");
    if (is_logged_in(s.login))
      logged_in_view(app, busy, out);
    else
      login_form(app, busy, out);
    if (s.info) ui::label("info", *s.info);
    if (s.error) ui::label("error", *s.error, ui::LabelStyle::Error);
  }
  // Outside the if, because ImGui needs End even when Begin returns false.
  ImGui::End();
  if (!open) out.push_back(intent::CloseAccountWindow{});
}

}  // namespace velk
