#pragma once
// The account window: logging in, registering, the emailed code, a new password, logging out, and
// the projects kept in the cloud.
#include "app/any_intent.h"

namespace velk {

struct App;

// Drawn while the window is open; its buttons and fields write intents.
void show_account_window(const App& app, Outbox& out);

}  // namespace velk
