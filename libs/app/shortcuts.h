#pragma once
// The window's 22 keyboard actions: their built-in keys, the key texts ("Ctrl+S") of the settings,
// the menus and the Settings window, an action's current combination, the list the frame checks
// each frame, and the capture of a new combination in the Settings window.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "input/keys.h"

namespace velk {

// A key with its modifiers, as written in a key text.
using KeyCombo = KeyPress;

struct Shortcut {
  std::string_view action;       // "save", "cam.front", …
  std::string_view label;        // English, translated when shown
  std::string_view default_key;  // a key text
};

// The built-in table, in its order: the order in which equal combinations win and rows are shown.
std::span<const Shortcut> shortcut_table();
// The row of an action id; none for an id that is not one of the 22.
const Shortcut* find_shortcut(std::string_view action);

// "Ctrl + s" and "cmd+S" read as Ctrl (the command modifier) with S; the last key name counts; a
// text of modifiers alone, an empty one or a name that is no key gives none.
std::optional<KeyCombo> parse_key_text(std::string_view text);
// "Ctrl+" (ctrl or command), "Alt+", "Shift+" in that order, then the key's name.
std::string shortcut_text(const KeyCombo& combo);

// The user's key when the settings hold one for the action (an empty or unreadable text: none),
// else the built-in key; none for an unknown action.
std::optional<KeyCombo> shortcut_for(const Settings& settings, std::string_view action);
// The action's current key text; empty when it has no key.
std::string shortcut_key_text(const Settings& settings, std::string_view action);

struct ActiveShortcut {
  std::string_view action;
  KeyCombo combo;
  bool operator==(const ActiveShortcut&) const = default;
};
// The actions that have a combination, those with more of alt, shift and command first, table
// order otherwise: so Ctrl+1 is tried before 1.
std::vector<ActiveShortcut> active_shortcuts(const Settings& settings);

// The actions this frame's presses run, in order. `consume` takes one press of the combination
// from the frame's input when there is one. While a widget holds the keyboard focus only
// combinations with command or alt are tried; while a capture runs nothing is.
std::vector<std::string_view> pressed_shortcuts(const Settings& settings, bool capturing, bool text_focus,
                                                const std::function<bool(const KeyCombo&)>& consume);

// One frame of a capture for `action`, given the frame's first key press: Escape cancels,
// Backspace clears the key, any other key becomes the action's key text. True when the capture
// ends (the settings then changed unless it was Escape); false without a press.
struct CaptureStep {
  bool ended = false;
  bool changed = false;
};
CaptureStep capture_shortcut(Settings& settings, std::string_view action, const std::optional<KeyCombo>& pressed);

// The label of the first other row, in table order, whose current key text equals this action's;
// none when the action has no key or no other row shares it.
std::optional<std::string_view> shortcut_clash(const Settings& settings, std::string_view action);

}  // namespace velk
