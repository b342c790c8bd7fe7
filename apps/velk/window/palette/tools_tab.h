#pragma once
// The Tools dock tab: the notice, the 24 buttons in their five sections, this frame's action, and
// the panel of the tool that is armed after it. Everything it changes leaves as intents.
#include "app/any_intent.h"

namespace velk {

struct App;

void draw_tools_tab(const App& app, Outbox& out);

}  // namespace velk
