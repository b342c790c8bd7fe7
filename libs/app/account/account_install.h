#pragma once
// The account joined to an App: the frame's account step and its awaited reply reach the account
// through the hooks this fills in.
namespace velk {

struct App;

void install_account(App& app);

}  // namespace velk
