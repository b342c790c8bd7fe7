#include "app/account/account_reply.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "account/cloud_copies.h"
#include "app/account/account_state.h"
#include "app/account/account_workers.h"
#include "app/app.h"
#include "app/document_files.h"
#include "app/recent_files.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {
using namespace account_reply;

void fetch_list(App& app) {
  start_account_worker(*app.account, app.wake_frame, [login = app.account->login] { return fetch_cloud_projects(login); });
}

void logged_in(App& app, LoggedIn reply) {
  AccountState& s = *app.account;
  s.login = std::move(reply.login);
  s.password.clear();
  // A code sent with the log-in is the server's word that the address is not confirmed yet.
  s.email_unconfirmed = reply.code_sent;
  if (reply.code_sent) s.info = translate(msg("A code was sent to your email: enter it below."));
  const Status saved = save_login(s.login);
  // The list of the account's projects comes at once; starting it clears the error, so the save's
  // failure is set after it.
  fetch_list(app);
  if (!saved) s.error = translate(saved.error());
}

void downloaded(App& app, const std::filesystem::path& path) {
  open_file(app, path);
  if (active_document(app).file_path == absolute_file_path(path)) {
    app.open_windows.set(Window::Account, false);
    return;
  }
  // The copy did not open: the window stays with the reason, where the user is looking.
  if (app.window_message) app.account->error = translate(*app.window_message);
}

void uploaded(App& app, const Uploaded& reply, std::optional<UploadOrigin> origin) {
  (void)save_cloud_copy_info(reply.path, reply.id, reply.version);
  add_recent_file(app, reply.path);
  // The document the upload started from, wherever its tab is now.
  const auto d = std::ranges::find_if(app.documents, [&](const Document& doc) {
    return origin && doc.serial == origin->document_serial;
  });
  if (d != app.documents.end()) {
    d->file_path = reply.path;
    d->file_stamp = reply.stamp;
    if (d->history) d->history->file = reply.path.string();
    // Edits made while the upload ran are not in the cloud copy: they stay unsaved, with their
    // recovery copy.
    if (d->history && d->history->project == origin->project) {
      d->changed = false;
      remove_recovery_copy(app, std::exchange(d->recovery_id, 0));
    }
    if (app.chat_hooks.sync_documents) app.chat_hooks.sync_documents(app);
  }
  app.status_text = fmt::format(msg("Saved to the cloud (version {})"), reply.version);
  fetch_list(app);
}
}  // namespace

void take_account_reply(App& app) {
  AccountState& s = *app.account;
  if (!s.pending) return;
  std::optional<AccountReply> reply = s.pending->try_receive();
  if (!reply) return;
  s.pending.reset();
  std::optional<UploadOrigin> origin = std::exchange(s.upload, std::nullopt);
  std::visit(
      [&](auto&& result) {
        using T = std::remove_cvref_t<decltype(*result)>;
        if (!result) {
          s.error = std::move(result.error());
        } else if constexpr (std::is_same_v<T, LoggedIn>) {
          logged_in(app, std::move(*result));
        } else if constexpr (std::is_same_v<T, Confirmed>) {
          s.code.clear();
          s.email_unconfirmed = false;
          s.info = translate(msg("Email confirmed."));
        } else if constexpr (std::is_same_v<T, CodeSent>) {
          // After "Forgot the password?" the form's own text stays.
          if (!s.reset_mode) s.info = translate(msg("A new code was sent."));
        } else if constexpr (std::is_same_v<T, ProjectList>) {
          s.cloud_projects = std::move(result->projects);
        } else if constexpr (std::is_same_v<T, Downloaded>) {
          downloaded(app, result->path);
        } else if constexpr (std::is_same_v<T, Uploaded>) {
          uploaded(app, *result, std::move(origin));
        }
      },
      std::move(*reply));
}

}  // namespace velk
