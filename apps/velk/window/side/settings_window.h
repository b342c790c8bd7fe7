#pragma once
// The Settings window: the language, the interface scale, the grid and the keyboard shortcuts.
// Every change leaves as one intent with the whole new settings, saved at once.
#include <optional>

#include "app/any_intent.h"
#include "input/keys.h"

namespace velk {

struct App;

// Drawn while its open flag is set. `capture_press` is this frame's first key press, taken from
// the input while a capture runs (none otherwise).
void show_settings_window(const App& app, const std::optional<KeyPress>& capture_press, Outbox& out);

}  // namespace velk
