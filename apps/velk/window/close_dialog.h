#pragma once
// The question before a changed tab closes: "Save", "Don't save" or "Cancel".
#include "app/any_intent.h"

namespace velk {

struct App;

// Drawn while the App holds a close request; a click answers it through the outbox.
void draw_close_dialog(const App& app, Outbox& out);

}  // namespace velk
