/*
 * Exercises the account window from its helper functions up to whole request flows. The first
 * tests compare button states, code checks, cloud rows and links on hand-made input, or apply
 * intents to a fake app. The AccountFlow tests queue replies on a local server, run an action that
 * starts a worker, and call settle() so that the reply is taken before they look at the state.
 * Replies go out in the order they were queued, so a log-in or an upload, which is followed by a
 * fetch of the project list, has its own reply queued first and the list's second.
 */
#include "app/account/account_window.h"

#include <gtest/gtest.h>

#include <atomic>

#include "account/cloud_copies.h"
#include "app/account/account_intents.h"
#include "app/account/account_reply.h"
#include "app/account/account_state.h"
#include "app/command.h"
#include "app/intent.h"
#include "app/tabs.h"
#include "app/account/testing/account_session.h"
#include "core/io/project_files/project_file.h"
#include "core/json/json.h"

namespace velk {
namespace {

using Action = AccountAction;

// Keeps the order of the buttons, so one comparison covers which buttons there are, how they are
// arranged and whether each can be pressed.
std::vector<std::pair<Action, bool>> enabled(const std::vector<AccountButton>& buttons) {
  std::vector<std::pair<Action, bool>> out;
  for (const AccountButton& b : buttons) out.emplace_back(b.action, b.enabled);
  return out;
}

TEST(AccountButtons, BusyDisablesAllButLogOutAndEachButtonHasItsOwnCondition) {
  test::FakeApp f;
  AccountState& s = *f.app.account;
  using Want = std::vector<std::pair<Action, bool>>;
  EXPECT_EQ(enabled(form_buttons(s)), (Want{{Action::Login, true}, {Action::Register, false}, {Action::Forgot, true}}));
  // Registering is the one button here that waits for the terms; logging in and the forgotten
  // password are enabled even while the fields are empty.
  s.terms_accepted = true;
  EXPECT_EQ(enabled(form_buttons(s)), (Want{{Action::Login, true}, {Action::Register, true}, {Action::Forgot, true}}));
  // Reset mode swaps the whole set of buttons. Reset is enabled although the code and the password
  // are still empty.
  s.reset_mode = true;
  EXPECT_EQ(enabled(form_buttons(s)), (Want{{Action::Reset, true}, {Action::CancelReset, true}}));
  // The spaces do not count: eight bytes are trimmed to the six that Verify needs.
  s.code = " 123456 ";
  EXPECT_EQ(enabled(code_buttons(s)), (Want{{Action::Verify, true}, {Action::Resend, true}}));
  EXPECT_EQ(enabled(cloud_buttons(f.app)), (Want{{Action::Refresh, true}, {Action::Save, true}}));

  // A channel in pending is what makes the window busy. No worker stands behind this one, so the
  // state stays busy until the reset below.
  s.pending = std::make_shared<AccountChannel>();
  for (const auto& [action, on] : enabled(form_buttons(s))) EXPECT_FALSE(on);
  for (const auto& [action, on] : enabled(code_buttons(s))) EXPECT_FALSE(on);
  for (const auto& [action, on] : enabled(cloud_buttons(f.app))) EXPECT_FALSE(on);
  s.pending.reset();

  // A Bazis model shown read-only has no project to send.
  active_document(f.app).history.reset();
  // Refresh stays enabled because the list of cloud projects does not depend on the open document.
  EXPECT_EQ(enabled(cloud_buttons(f.app)), (Want{{Action::Refresh, true}, {Action::Save, false}}));
}

// White space is trimmed at the ends only and the rest is counted in bytes, not checked for
// digits: " 123456\t" comes down to six and passes, and "12 456" passes as well because its inner
// space is one of the six.
TEST(AccountButtons, TheCodeIsSixBytesBetweenWhiteSpace) {
  for (const auto& [code, complete] : std::vector<std::pair<std::string, bool>>{
           {"123456", true}, {" 123456\t", true}, {"12345", false}, {"1234567", false}, {"", false}, {"12 456", true}}) {
    EXPECT_EQ(code_complete(code), complete) << "“" << code << "”";
  }
}

TEST(CloudRows, OnlyEntriesWithAWholeIdAndATextNameAreListed) {
  const json::Value list = json::parse(R"([
    {"id": 5, "name": "Kitchen", "updated": 1700000000},
    {"id": -2, "name": "Hall"},
    {"id": 5.5, "name": "half"},
    {"id": "5", "name": "text"},
    {"id": 6},
    {"id": 7, "name": 7},
    {"id": 8, "name": "Bath", "updated": "yesterday"},
    {"id": 9, "name": "Old", "updated": -5},
    "not an object"
  ])").value();
  // A bad date does not cost an entry its row, but a bad id or name does. 1700000000 seconds after
  // the epoch falls on 2023-11-14; a date that is missing, is text or is negative is shown as the
  // epoch's own day. Negative ids are valid, and the rows keep the order of the list.
  EXPECT_EQ(cloud_rows(list.as_array()), (std::vector<CloudRow>{{5, "Kitchen", "2023-11-14"},
                                                               {-2, "Hall", "1970-01-01"},
                                                               {8, "Bath", "1970-01-01"},
                                                               {9, "Old", "1970-01-01"}}));
}

TEST(TermsLink, TheServersPageAskedForInRussianOnly) {
  struct Case {
    const char* server;
    Language language;
    const char* want;
  };
  for (const Case& c : {Case{"https://a.uz", Language::En, "https://a.uz/terms"},
                        Case{" https://a.uz// ", Language::Ru, "https://a.uz/terms?lang=ru"},
                        Case{"https://a.uz/", Language::Uz, "https://a.uz/terms"}}) {
    EXPECT_EQ(terms_link(c.server, c.language), c.want) << c.server;
  }
}

TEST(TermsLink, OnlyAnHttpsPageGoesToTheBrowser) {
  test::FakeApp f;
  f.app.account->login.server = "https://a.uz/";
  apply(f.app, intent::OpenTermsPage{});
  EXPECT_EQ(f.platform->links, std::vector<std::string>{"https://a.uz/terms"});
  EXPECT_FALSE(f.app.account->error);

  // This answer stays in place for the rest of the test, so a later call that reached the platform
  // would report the browser's failure again.
  f.platform->link_answer = fail("xdg-open: No such file or directory");
  apply(f.app, intent::OpenTermsPage{});
  EXPECT_EQ(f.app.account->error, "the browser cannot be started: xdg-open: No such file or directory");

  // The expected error is the one about https, not the browser failure still set above, which
  // shows that the address is checked before the platform is asked. Even the plain http address of
  // a local server is refused here, although requests may go to such a server.
  for (const char* server : {"http://127.0.0.1:8080", "file:///etc", "", "javascript:alert(1)//"}) {
    f.platform->links.clear();
    f.app.account->login.server = server;
    apply(f.app, intent::OpenTermsPage{});
    EXPECT_TRUE(f.platform->links.empty()) << server;
    EXPECT_TRUE(f.app.account->error && f.app.account->error->starts_with("the terms page opens only at an https://"));
  }
}

TEST(AccountForm, FieldsTermsAndTheResetFormChangeOnlyThroughIntents) {
  test::FakeApp f;
  AccountState& s = *f.app.account;
  apply(f.app, intent::OpenAccountWindow{});
  EXPECT_TRUE(f.app.open_windows.contains(Window::Account));
  // The e-mail belongs to the login and is stored with it, while the password and the code stay
  // beside it in the state and are never part of a Login.
  apply(f.app, intent::EditAccountField{AccountField::Email, "a@b"});
  apply(f.app, intent::EditAccountField{AccountField::Password, "pw"});
  apply(f.app, intent::EditAccountField{AccountField::Code, "1"});
  apply(f.app, intent::AcceptTerms{true});
  EXPECT_EQ(s.login.email, "a@b");
  EXPECT_EQ(s.password, "pw");
  EXPECT_EQ(s.code, "1");
  EXPECT_TRUE(s.terms_accepted);
  apply(f.app, intent::CloseAccountWindow{});
  EXPECT_FALSE(f.app.open_windows.contains(Window::Account));
}

// The account window against a real server on 127.0.0.1.
struct AccountFlow : ::testing::Test {
  // Has to stay the first member: app and s are references taken from it, and members are
  // initialised in the order of their declaration.
  test::AccountSession session;
  App& app = session.app();
  AccountState& s = *app.account;
  // Takes the same way as a press of the button, including the check that the button is enabled,
  // and returns while the request may still be running.
  void act(Action a) { apply(app, intent::RunAccountAction{a}); }
  // The project list that follows a log-in or an upload.
  void list_reply(const char* projects = "[]") { session.server.reply({200, std::string(R"({"projects":)") + projects + "}"}); }
};

TEST_F(AccountFlow, LogInLogOut) {
  apply(app, intent::EditAccountField{AccountField::Email, "a@b.uz"});
  apply(app, intent::EditAccountField{AccountField::Password, "wrong"});
  session.server.reply({401, R"({"error":"wrong e-mail or password"})"});
  act(Action::Login);
  // start_account_worker sets pending before it returns, and the reply is taken no earlier than in
  // settle(), so this check does not race with the worker.
  EXPECT_TRUE(account_busy(s));
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(s.error, "wrong e-mail or password");
  EXPECT_FALSE(is_logged_in(s.login));

  apply(app, intent::EditAccountField{AccountField::Password, "right"});
  // Answers the log-in; the list reply queued next answers the fetch that a successful log-in
  // starts by itself. code_sent is what leads to the unconfirmed e-mail and the hint below.
  session.server.reply({200, R"({"token":"tok","email":"a@b.uz","code_sent":true})"});
  list_reply(R"([{"id":1,"name":"Kitchen"}])");
  act(Action::Login);
  EXPECT_FALSE(s.error);  // a new request clears the last one's error
  ASSERT_TRUE(session.settle());
  EXPECT_TRUE(is_logged_in(s.login));
  EXPECT_EQ(s.login.email, "a@b.uz");
  // The password is dropped as soon as the token has taken its place.
  EXPECT_EQ(s.password, "");
  EXPECT_TRUE(s.email_unconfirmed);
  EXPECT_EQ(s.info, "A code was sent to your email: enter it below.");
  EXPECT_EQ(s.cloud_projects.size(), 1u);  // fetched once after logging in
  EXPECT_EQ(session.store->token(), "tok");
  // The token went into the secret store, so the login file keeps the field but leaves it empty.
  EXPECT_EQ(test::read_file(session.login_file()),
            "{\n  \"server\": \"" + session.server.address() + "\",\n  \"email\": \"a@b.uz\",\n  \"token\": \"\"\n}");

  session.server.reply({200, R"({"ok":true})"});
  apply(app, intent::EditAccountField{AccountField::Code, " 123456 "});
  act(Action::Verify);
  ASSERT_TRUE(session.settle());
  // The code was typed with spaces around it and is sent without them.
  EXPECT_EQ(session.server.seen().back().body, R"({"code":"123456"})");
  EXPECT_FALSE(s.email_unconfirmed);
  EXPECT_EQ(s.code, "");
  EXPECT_EQ(s.info, "Email confirmed.");

  // Logging out takes effect at once, with no settle() in between: the state, the store and the
  // file are checked before the server is known to have heard of it.
  act(Action::Logout);
  EXPECT_FALSE(is_logged_in(s.login));
  EXPECT_EQ(s.login.email, "a@b.uz");
  EXPECT_TRUE(s.cloud_projects.empty());
  EXPECT_FALSE(s.info);
  EXPECT_EQ(session.store->token(), std::nullopt);
  EXPECT_NE(test::read_file(session.login_file()).find("\"token\": \"\""), std::string::npos);
  EXPECT_EQ(load_login().token, "");
  // The request runs on a thread of its own, so the test has to wait for it. It still carries
  // "tok" although the state has already dropped the token, because that thread works with its own
  // copy of the login.
  ASSERT_TRUE(session.wait_for("/api/logout"));
  EXPECT_EQ(session.server.seen().back().header("authorization"), "Bearer tok");
}

TEST_F(AccountFlow, LogOutSaysSoWhenTheTokenCannotLeaveTheStore) {
  s.login.token = "tok";
  // A token that cannot be removed does not keep the user logged in: the state is logged out, the
  // error says what was left behind, and the server is still told.
  session.store->fail_removals = true;
  act(Action::Logout);
  EXPECT_FALSE(is_logged_in(s.login));
  EXPECT_EQ(s.error, "the login could not be removed from the secret store: the store is locked");
  ASSERT_TRUE(session.wait_for("/api/logout"));
}

TEST_F(AccountFlow, LogOutWhileARequestWaitsLeavesThatRequestToAnswer) {
  s.login.token = "tok";
  s.error = "earlier";
  // The delay keeps the list request open while the log-out below is made.
  session.server.reply({200, R"({"projects":[{"id":1,"name":"A"}]})", {}, std::chrono::milliseconds(300)});
  act(Action::Refresh);
  ASSERT_TRUE(session.wait_for("/api/projects"));  // the log-out's request comes second
  // Set a second time because starting the Refresh cleared the error; now it can show that logging
  // out leaves an error alone while it clears the info text.
  s.error = "earlier";
  s.info = "something";
  act(Action::Logout);
  // The log-out request does not go through pending, so the window still waits for the list, and
  // the reply is taken when it comes: its one project is in the list afterwards.
  EXPECT_TRUE(account_busy(s));
  EXPECT_FALSE(s.info);
  EXPECT_EQ(s.error, "earlier");
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(s.cloud_projects.size(), 1u);
  ASSERT_TRUE(session.wait_for("/api/logout"));
}

TEST_F(AccountFlow, ForgottenPasswordAndCodesSentAgain) {
  s.password = "old";
  s.code = "1";
  act(Action::Forgot);
  // The form changes before the reply is there. The old password and code are emptied, since the
  // same fields now take the new ones.
  EXPECT_TRUE(s.reset_mode);
  EXPECT_EQ(s.password, "");
  EXPECT_EQ(s.code, "");
  const std::string forgot_text = "If the account exists, a code was sent to the email: enter it and a new password";
  EXPECT_EQ(s.info, forgot_text);
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(s.info, forgot_text);  // the reply leaves the form's own text
  EXPECT_EQ(session.server.seen().back().path, "/api/password/forgot");

  act(Action::CancelReset);
  EXPECT_FALSE(s.reset_mode);
  // Cancelling is a local step: the one request seen is still the one for the forgotten password.
  EXPECT_EQ(session.server.seen().size(), 1u);

  act(Action::Resend);
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(s.info, "A new code was sent.");

  // Setting the new password sends the code and logs in with the answer's token.
  act(Action::Forgot);
  ASSERT_TRUE(session.settle());
  apply(app, intent::EditAccountField{AccountField::Code, "654321 "});
  apply(app, intent::EditAccountField{AccountField::Password, "new"});
  session.server.reply({200, R"({"token":"t2","email":"a@b"})"});
  act(Action::Reset);
  EXPECT_FALSE(s.reset_mode);
  EXPECT_FALSE(s.info);
  ASSERT_TRUE(session.settle());
  // The list is fetched after the log-in that the reset brings, so the reset is the last request
  // but one.
  const auto seen = session.server.seen();
  EXPECT_EQ(seen[seen.size() - 2].path, "/api/password/reset");
  // The e-mail is empty because this test never filled the field in, and the terms are false
  // because the action is not "register".
  EXPECT_EQ(seen[seen.size() - 2].body, R"({"code":"654321","email":"","password":"new","terms":false})");
  EXPECT_TRUE(is_logged_in(s.login));
}

TEST_F(AccountFlow, AButtonThatIsDisabledStartsNothing) {
  s.login.token = "tok";
  act(Action::Register);  // the terms are not accepted
  act(Action::Verify);    // no code
  EXPECT_FALSE(account_busy(s));
  // The first Refresh makes the window busy, so the second one and the opening of a project are
  // dropped: of five attempts in this test, one reaches the server.
  session.server.reply({200, "{}", {}, std::chrono::milliseconds(200)});
  act(Action::Refresh);
  act(Action::Refresh);
  apply(app, intent::OpenCloudProject{1, "A"});
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(session.server.seen().size(), 1u);
}

TEST_F(AccountFlow, SavingToTheCloudRecordsTheCopyOnTheDocument) {
  s.login.token = "tok";
  // Renaming gives the document both an unsaved change and the name that its cloud copy's file is
  // going to have.
  ASSERT_TRUE(run_document_command(app, "project.rename", json::parse(R"({"name":"Kitchen"})").value()));
  active_document(app).recovery_id = 0;
  session.server.reply({200, R"({"id":41,"version":1})"});
  list_reply(R"([{"id":41,"name":"Kitchen"}])");
  act(Action::Save);
  ASSERT_TRUE(session.settle());
  const auto copy = session.cloud_folder() / "Kitchen.velk";
  EXPECT_FALSE(s.error) << *s.error;
  EXPECT_EQ(app.status_text, "Saved to the cloud (version 1)");
  // The upload worker writes the project's copy but not this side file, which is there once the
  // reply has been taken. The next save finds the id and the version in it.
  EXPECT_EQ(test::read_file(session.cloud_folder() / "Kitchen.cloud.json"), R"({"id":41,"version":1})");
  EXPECT_EQ(active_document(app).file_path, copy);
  EXPECT_FALSE(active_document(app).changed);
  EXPECT_EQ(s.cloud_projects.size(), 1u);  // the list is fetched again
  EXPECT_EQ(json::parse(test::read_file(copy)).value().find("name")->as_string(), "Kitchen");

  // The next save of the same document puts a new version over the same cloud project.
  ASSERT_TRUE(run_document_command(app, "project.rename", json::parse(R"({"name":"Kitchen 2"})").value()));
  // The document now has the path of its copy, and the side file there names project 41 at version
  // 1. That makes this save a PUT, and the file stays Kitchen.velk although the project is now
  // called "Kitchen 2".
  session.server.reply({200, R"({"id":41,"version":2})"});
  list_reply();
  act(Action::Save);
  ASSERT_TRUE(session.settle());
  const auto seen = session.server.seen();
  EXPECT_EQ(seen[seen.size() - 2].method, "PUT");
  EXPECT_EQ(seen[seen.size() - 2].path, "/api/projects/41");
  // The version sent is the one the side file held before this save; the 2 from the answer then
  // replaces it.
  EXPECT_NE(seen[seen.size() - 2].body.find(R"("version":1})"), std::string::npos);
  EXPECT_EQ(app.status_text, "Saved to the cloud (version 2)");
  EXPECT_EQ(test::read_file(session.cloud_folder() / "Kitchen.cloud.json"), R"({"id":41,"version":2})");
}

TEST_F(AccountFlow, AnUploadMarksSavedOnlyTheDocumentItCameFromAndOnlyWhenItIsUnchanged) {
  s.login.token = "tok";
  ASSERT_TRUE(run_document_command(app, "project.rename", json::parse(R"({"name":"First"})").value()));
  // The delay leaves time to change tabs before the answer arrives.
  session.server.reply({200, R"({"id":1,"version":1})", {}, std::chrono::milliseconds(200)});
  list_reply();
  act(Action::Save);
  // The user goes to another tab, which is changed too, while the upload runs.
  open_document_tab(app, new_document());
  active_document(app).changed = true;
  ASSERT_TRUE(session.settle());
  // The result belongs to the document that was sent, not to the active one: tab 0 is saved and
  // gets the path, while tab 1 keeps its change and has no file.
  EXPECT_FALSE(app.documents[0].changed);
  EXPECT_EQ(app.documents[0].file_path, session.cloud_folder() / "First.velk");
  EXPECT_TRUE(app.documents[1].changed);
  EXPECT_FALSE(app.documents[1].file_path);

  // Edits made while the upload runs are not in the cloud: the document stays changed.
  switch_document(app, 0);
  session.server.reply({200, R"({"id":1,"version":2})", {}, std::chrono::milliseconds(200)});
  list_reply();
  act(Action::Save);
  // The worker already has its own copy of the project, so this new name is not in what it sends.
  // The upload still counts as version 2, but the document may not be marked as saved.
  ASSERT_TRUE(run_document_command(app, "project.rename", json::parse(R"({"name":"First edited"})").value()));
  ASSERT_TRUE(session.settle());
  EXPECT_TRUE(app.documents[0].changed);
  EXPECT_EQ(app.documents[0].file_path, session.cloud_folder() / "First.velk");
  EXPECT_EQ(app.status_text, "Saved to the cloud (version 2)");
}

TEST_F(AccountFlow, OpeningACloudProjectDownloadsItIntoANewTabAndClosesTheWindow) {
  s.login.token = "tok";
  app.open_windows.set(Window::Account, true);
  ASSERT_TRUE(run_document_command(app, "project.rename", json::parse(R"({"name":"Open one"})").value()));
  Result<std::string> text = save_project(new_project("Kitchen"));
  ASSERT_TRUE(text);
  // Two cloud projects with the same name but different ids: the second gets a file name of its
  // own, "Kitchen (2).velk", while the name shown still comes from the project itself.
  for (int id : {7, 8}) {
    session.server.reply({200, R"({"version":3,"project":)" + *text + "}"});
    apply(app, intent::OpenCloudProject{id, "Kitchen"});
    ASSERT_TRUE(session.settle());
    EXPECT_FALSE(s.error) << *s.error;
    EXPECT_FALSE(app.open_windows.contains(Window::Account));
    // Opened again so that the next pass also proves that the window closes.
    app.open_windows.set(Window::Account, true);
  }
  ASSERT_EQ(app.documents.size(), 3u);
  EXPECT_EQ(app.documents[1].file_path, session.cloud_folder() / "Kitchen.velk");
  EXPECT_EQ(app.documents[2].file_path, session.cloud_folder() / "Kitchen (2).velk");
  EXPECT_EQ(app.active_index, 2u);
  EXPECT_EQ(document_name(app.documents[2]), "Kitchen");
  EXPECT_EQ(session.server.seen().back().path, "/api/projects/8");
}

TEST_F(AccountFlow, ACopyThatDoesNotOpenKeepsTheWindowWithTheReason) {
  s.login.token = "tok";
  app.open_windows.set(Window::Account, true);
  // The answer has a project and a version, so the download itself succeeds. It is the opening
  // that fails, because "cabinets" is not an array.
  session.server.reply({200, R"({"version":1,"project":{"cabinets":"not a list"}})"});
  apply(app, intent::OpenCloudProject{3, "Broken"});
  ASSERT_TRUE(session.settle());
  EXPECT_TRUE(app.open_windows.contains(Window::Account));
  EXPECT_EQ(app.documents.size(), 1u);
  ASSERT_TRUE(app.window_message);
  EXPECT_EQ(s.error, app.window_message);
}

TEST_F(AccountFlow, AReplyIsTakenWithTheWindowClosedAndTheWorkerWakesTheFrame) {
  // Shared and atomic because the callback runs on the worker's detached thread, which keeps its
  // own copy of it and may outlive this test's scope.
  auto wakes = std::make_shared<std::atomic<int>>(0);
  app.wake_frame = [wakes] { ++*wakes; };
  s.login.token = "tok";
  app.open_windows.set(Window::Account, false);
  list_reply(R"([{"id":1,"name":"A"}])");
  act(Action::Refresh);
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(s.cloud_projects.size(), 1u);
  // The wake follows the send, so it may come a moment after the reply was taken.
  for (int i = 0; i < 1000 && *wakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(*wakes, 1);
}

}  // namespace
}  // namespace velk
