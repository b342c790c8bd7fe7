/*
 * Runs the account, chat and production installers on one App, in that order.
 */
#include "velk/window/app_libraries.h"

#include "app/account/account_install.h"
#include "app/chat/chat_install.h"
#include "app/production/production_install.h"

namespace velk {

void install_app_libraries(App& app) {
  install_account(app);
  install_chat(app);
  install_production(app);
}

}  // namespace velk
