#pragma once
// The guide "How to use VELK" in the interface language, and the About window.
#include "app/any_intent.h"

namespace velk {

struct App;

// Drawn while the guide is open: the guide, wrapped to its column once per width and language.
void show_help_window(const App& app, Outbox& out);
// Drawn while About is open: the name, version, what the program does and the credits.
void show_about_window(const App& app, Outbox& out);

}  // namespace velk
