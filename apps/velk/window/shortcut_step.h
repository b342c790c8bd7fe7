#pragma once
// The keyboard shortcuts of one frame: the actions whose combinations this frame's presses hold.
#include <optional>

#include "app/any_intent.h"
#include "ui/window/keys.h"

namespace velk {

struct App;

// The command modifier is held in this frame's input: Ctrl, or Cmd where the toolkit follows
// macOS; a pick then adds or removes a part.
bool command_modifier_held();

// Nothing runs while the Settings window waits for a new key; while a text field has the focus
// only combinations with Ctrl or Alt do. `keys` may be none (no keyboard).
void run_shortcuts(const App& app, ui::KeyInput* keys, Outbox& out);
// While the Settings window waits for a new key: this frame's first key press, with every key
// event of the frame taken from the input so nothing else reacts to it; none otherwise.
std::optional<KeyPress> take_capture_key(const App& app, ui::KeyInput* keys);

}  // namespace velk
