/*
 * Gives the frame loop its account work through two hooks: a step that loads the stored login once
 * and then takes any finished worker reply, and a test for an awaited reply.
 */
#include "app/account/account_install.h"

#include <utility>

#include "app/account/account_reply.h"
#include "app/account/account_state.h"
#include "app/account/secrets_notice.h"
#include "app/app.h"
#include "app/platform/platform.h"

namespace velk {

namespace {

void account_step(App& app) {
  // The flag is set before the load, so an empty login also counts as loaded.
  if (!app.account->login_loaded) {
    app.account->login_loaded = true;
    app.account->login = app.platform->load_login();
    // The login and the assistant's settings were read by now.
    if (auto folder = app.platform->config_folder()) {
      if (auto notice = secrets_in_the_clear_notice(*folder, app.chat_hooks.settings_hold_keys)) app.window_message = std::move(*notice);
    }
  }
  take_account_reply(app);
}

}  // namespace

void install_account(App& app) {
  app.account_hooks.frame_step = account_step;
  app.account_hooks.pending = [](const App& a) { return a.account->pending != nullptr; };
}

}  // namespace velk
