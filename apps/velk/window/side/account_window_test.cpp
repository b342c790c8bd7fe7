/*
 * Drives the account window through the UI harness and checks what it draws and which intents it
 * sends. The fixture holds one fake App, records each intent in `sent` and applies only field
 * edits and the terms tick, so the form fills in while account actions and opening a project stay
 * mere records. Tests set the account state directly, draw frames, then click or type. Widgets are
 * found by probe paths that follow the nesting, such as `Account/cloud 0/Open`.
 */
#include "velk/window/side/account_window.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "account/secret_store.h"
#include "app/account/account_intents.h"
#include "app/account/account_state.h"
#include "app/testing/fake_platform.h"
#include "core/json/json.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

// The account window alone on an App with the fake platform: what its clicks and typing send. The
// form's own intents are applied; the requests are only recorded (the App's tests run them against
// a server).
struct AccountWindow {
  test::FakeApp fake;
  ui::test::Harness ui;
  std::vector<Intent> sent;
  // Refers into `fake`, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  AccountState& s = *fake.app.account;

  AccountWindow() { fake.app.open_windows.set(Window::Account, true); }
  void frame() {
    ui.frame([&] {
      // A fresh Outbox for each frame, read only after drawing, so the state does not change while
      // the window is being drawn.
      Outbox out;
      show_account_window(fake.app, out);
      for (const Intent& i : out) {
        sent.push_back(i);
        // Without applying these two, typed text would never reach `s` and the terms would stay
        // unaccepted.
        if (i.holds<intent::EditAccountField>() || i.holds<intent::AcceptTerms>())
          apply(fake.app, i);
      }
    });
  }
  // The frame drawn first gives the widget a place to click after a test has changed the state.
  void click(std::string_view path) {
    frame();
    ui.click(path, [&] { frame(); });
    frame();  // drawn with what the click changed
  }
  // The click gives the field the focus. Of the two frames after typing, the second is drawn with
  // whatever the first one's edits changed.
  void type_into(std::string_view path, std::string_view text) {
    click(path);
    ui.type(text);
    frame();
    frame();
  }
  bool drawn(std::string_view path) const { return ui.find(path) != nullptr; }
  bool enabled(std::string_view path) const { return ui.widget(path).enabled; }
  bool was_sent(const Intent& intent) const { return std::ranges::find(sent, intent) != sent.end(); }
};

TEST(AccountWindowForm, TypingFillsTheFormAndRegisteringWaitsForTheTerms) {
  AccountWindow w;
  w.frame();
  // An auto-sized window is measured in its first frame, so the checks look at the second.
  w.frame();
  EXPECT_EQ(w.ui.widget("Account/email label").value, "Email");
  EXPECT_EQ(w.ui.widget("Account/password label").value, "Password");
  EXPECT_FALSE(w.drawn("Account/code"));
  EXPECT_TRUE(w.enabled("Account/Log in"));
  // Register waits for the terms even though Log in is already enabled with empty fields.
  EXPECT_FALSE(w.enabled("Account/Register"));
  EXPECT_EQ(w.ui.widget("Account/Forgot the password?").tooltip, "A code goes to the email; with it you set a new password");

  w.type_into("Account/email", "a@b.uz");
  w.type_into("Account/password", "secret");
  EXPECT_EQ(w.s.login.email, "a@b.uz");
  EXPECT_EQ(w.s.password, "secret");
  // An edit intent carries the field's whole text, not the last key, so the full word can be
  // looked for.
  EXPECT_TRUE(w.was_sent(intent::EditAccountField{AccountField::Password, "secret"}));

  w.click("Account/I accept the terms of use (needed to register)");
  EXPECT_TRUE(w.s.terms_accepted);
  EXPECT_TRUE(w.enabled("Account/Register"));
  w.click("Account/read");
  EXPECT_TRUE(w.was_sent(intent::OpenTermsPage{}));
  w.click("Account/Register");
  EXPECT_TRUE(w.was_sent(intent::RunAccountAction{AccountAction::Register}));
}

// Reset mode uses the same form: the code row comes in, the password label changes, and the terms
// and Log in go away.
TEST(AccountWindowForm, TheNewPasswordFormHasTheCodeAndNoTerms) {
  AccountWindow w;
  w.s.reset_mode = true;
  w.s.info = "If the account exists, a code was sent to the email: enter it and a new password";
  w.frame();
  w.frame();
  EXPECT_TRUE(w.drawn("Account/email"));
  EXPECT_EQ(w.ui.widget("Account/code label").value, "Code sent to the email");
  EXPECT_EQ(w.ui.widget("Account/password label").value, "New password");
  EXPECT_FALSE(w.drawn("Account/I accept the terms of use (needed to register)"));
  EXPECT_FALSE(w.drawn("Account/Log in"));
  EXPECT_TRUE(w.drawn("Account/Set the new password"));
  EXPECT_EQ(w.ui.widget("Account/info").value, w.s.info);
  w.click("Account/Cancel");
  // Only the sending is checked: the fixture does not apply this intent, so `reset_mode` is still
  // true here.
  EXPECT_TRUE(w.was_sent(intent::RunAccountAction{AccountAction::CancelReset}));
}

TEST(AccountWindowLoggedIn, TheCodeSectionTheCloudListAndBusy) {
  AccountWindow w;
  w.s.login = {"https://a.uz", "a@b.uz", "tok"};
  w.s.email_unconfirmed = true;
  w.s.error = "server error";
  // Three entries give two rows: the fractional id 5.5 is left out while the negative id stays. So
  // `cloud 1` below is the third entry, and `cloud 2` is not drawn.
  w.s.cloud_projects = json::parse(R"([{"id":5,"name":"Kitchen","updated":1700000000},{"id":5.5,"name":"x"},
                                       {"id":-1,"name":"Kitchen"}])").value().as_array();
  w.frame();
  w.frame();
  EXPECT_EQ(w.ui.widget("Account/email").value, "a@b.uz");
  EXPECT_EQ(w.ui.widget("Account/code sent").value, "A six-digit code was sent to a@b.uz: enter it here.");
  EXPECT_EQ(w.ui.widget("Account/error").value, "server error");
  EXPECT_FALSE(w.enabled("Account/Confirm"));
  // The spaces around the six digits do not keep Confirm disabled.
  w.type_into("Account/code", " 123456 ");
  EXPECT_TRUE(w.enabled("Account/Confirm"));
  EXPECT_EQ(w.ui.widget("Account/cloud 0/name").value, "Kitchen");
  // 1700000000 seconds falls at 22:13 UTC, so in a zone two hours ahead the day would already be
  // the next one.
  EXPECT_EQ(w.ui.widget("Account/cloud 0/updated").value, "2023-11-14");
  EXPECT_EQ(w.ui.widget("Account/cloud 1/name").value, "Kitchen");
  EXPECT_FALSE(w.drawn("Account/cloud 2/name"));
  w.click("Account/cloud 1/Open");
  // Both rows are called Kitchen, so the id -1 is what proves that the second one was opened.
  EXPECT_TRUE(w.was_sent(intent::OpenCloudProject{-1, "Kitchen"}));

  // While a request waits only Log out answers.
  w.s.pending = std::make_shared<AccountChannel>();
  // The channel has no request behind it; that `pending` is set is enough to make the account
  // busy.
  w.frame();
  for (const char* path : {"Account/Confirm", "Account/Send the code again", "Account/Refresh",
                           "Account/Save the open project to the cloud", "Account/cloud 0/Open"})
    EXPECT_FALSE(w.enabled(path)) << path;
  EXPECT_TRUE(w.drawn("Account/busy"));
  w.click("Account/Log out");
  EXPECT_TRUE(w.was_sent(intent::RunAccountAction{AccountAction::Logout}));
}

TEST(AccountWindowLoggedIn, AnEmptyListAndAReadOnlyTab) {
  AccountWindow w;
  w.s.login = {"https://a.uz", "a@b.uz", "tok"};
  // A document without a history stands for the read-only tab: saving is disabled, refreshing is
  // not.
  active_document(w.fake.app).history.reset();
  w.frame();
  EXPECT_EQ(w.ui.widget("Account/empty").value, "No projects in the cloud yet.");
  EXPECT_FALSE(w.drawn("Account/code sent"));
  EXPECT_TRUE(w.enabled("Account/Refresh"));
  EXPECT_FALSE(w.enabled("Account/Save the open project to the cloud"));
  EXPECT_FALSE(w.drawn("Account/busy"));
}

TEST(AccountWindowLoggedIn, ALoginKeptForThisRunOnlyIsSaidUnderTheEmail) {
  AccountWindow w;
  w.s.login = {"https://a.uz", "a@b.uz", "tok"};
  // The flag decides the note: with true the login counts as remembered and nothing is said, with
  // false the note appears.
  set_secret_store(std::make_shared<MemorySecretStore>(true));
  w.frame();
  EXPECT_FALSE(w.drawn("Account/login-note"));
  set_secret_store(std::make_shared<MemorySecretStore>(false));
  w.frame();
  EXPECT_EQ(w.ui.widget("Account/login-note").value, "the login is not remembered on this computer");
  // y grows downwards, so a greater value means the note is below the email.
  EXPECT_GT(w.ui.widget("Account/login-note").rect.y, w.ui.widget("Account/email").rect.y);
  // The store is set through a free function, not on the fixture, so it would otherwise outlive
  // this test.
  set_secret_store(nullptr);
}

TEST(AccountWindowForm, NothingIsDrawnWhileTheWindowIsClosed) {
  AccountWindow w;
  w.fake.app.open_windows.set(Window::Account, false);
  w.frame();
  EXPECT_TRUE(w.ui.find("Account/Log in") == nullptr);
}

// The toolbar, the menu bar and the document tabs take the top 85 points of the window: the
// account window opens below them, not over the tabs.
TEST(AccountWindowForm, OpensBelowTheWindowsStrips) {
  AccountWindow w;
  w.frame();
  w.frame();
  // ImGui takes a window's id from `###` onwards, so the window is found without its translated
  // title.
  const ImGuiWindow* window = ImGui::FindWindowByName("###account");
  ASSERT_TRUE(window);
  // The window asks for 120 points; 100 leaves some slack and still clears the 85 of the strips.
  EXPECT_GE(window->Pos.y, 100.f);
}

}  // namespace
}  // namespace velk
