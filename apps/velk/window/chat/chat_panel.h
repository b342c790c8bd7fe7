#pragma once
// The chat panel of the "AI assistant" tab: the header with the chat chooser, the settings box,
// the transcript, the input box and the buttons under it. It reads the App and sends intents.
#include "app/any_intent.h"

namespace velk {

void show_chat_panel(const App& app, Outbox& out);
// The panel's content inside its frame.
void chat_panel_body(const App& app, Outbox& out);

}  // namespace velk
