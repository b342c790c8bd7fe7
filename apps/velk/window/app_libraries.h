#pragma once
// The libraries above the App that a window's App is made with: the account, the assistant's
// chat and the production, each reached through the hooks it installs. The window and the test
// harness both make their App through here, so that neither runs without a part the other has.
namespace velk {

struct App;

void install_app_libraries(App& app);

}  // namespace velk
