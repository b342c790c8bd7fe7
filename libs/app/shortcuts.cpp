/*
 * Resolves each keyboard action to its current key combination and picks the actions that a
 * frame's presses run. Key texts are parsed into a `KeyCombo` and written back in one fixed form,
 * which is also what the clash check compares. `shortcut_for` alone decides between the user's
 * entry and the built-in key, and the other lookups go through it. Nothing is cached, so an entry
 * stored by a capture counts from the next call on.
 */
#include "app/shortcuts.h"

#include <algorithm>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
// Each id has to match a string compared in `run_shortcut`; an id without a branch there would
// take its key press and do nothing.
constexpr Shortcut shortcut_rows[] = {
    {"save", msg("Save"), "Ctrl+S"},
    {"undo", msg("Undo"), "Ctrl+Z"},
    {"redo", msg("Redo"), "Ctrl+Y"},
    {"delete", msg("Delete selection"), "Delete"},
    {"grid", msg("Grid: show or hide"), "F7"},
    {"ruler", msg("Ruler"), "M"},
    {"guide", msg("Guide lines"), "G"},
    {"open", msg("Open doors and drawers"), "O"},
    {"cam.front", msg("Camera: front"), "1"},
    {"cam.left", msg("Camera: left"), "2"},
    {"cam.top", msg("Camera: top"), "3"},
    {"cam.iso", msg("Camera: axonometric"), "4"},
    {"cam.fit", msg("Zoom to fit"), "5"},
    {"view.3d", msg("Tab: 3D"), "Ctrl+1"},
    {"view.front", msg("Tab: front"), "Ctrl+2"},
    {"view.parts", msg("Tab: parts"), "Ctrl+3"},
    {"view.cut", msg("Tab: cutting"), "Ctrl+4"},
    {"mode.solid", msg("Display: hidden lines removed"), "Alt+1"},
    {"mode.hidden", msg("Display: hidden thin"), "Alt+2"},
    {"mode.wire", msg("Display: wireframe"), "Alt+3"},
    {"mode.xray", msg("Display: transparent"), "Alt+4"},
    {"mode.textured", msg("Display: textured"), "Alt+5"},
};

// Only `a` is lowered, and only its ASCII letters, so `b` must be given in lower case. The size
// check comes first because `std::equal` reads as many characters from `b` as `a` has.
bool same_word(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
         });
}

// Leaves out ctrl, which `parse_key_text` sets together with command. Counting both would give
// Ctrl+S a 2 and tie it with Alt+Shift+S.
int modifier_count(const Modifiers& m) { return int(m.alt) + int(m.shift) + int(m.command); }
}  // namespace

std::span<const Shortcut> shortcut_table() { return shortcut_rows; }

const Shortcut* find_shortcut(std::string_view action) {
  for (const Shortcut& s : shortcut_rows) {
    // Points into the static table, so the pointer stays valid.
    if (s.action == action) return &s;
  }
  return nullptr;
}

std::optional<KeyCombo> parse_key_text(std::string_view text) {
  Modifiers modifiers;
  std::optional<Key> key;
  // For "Ctrl+S" the parts start at 0 and 5; then `start` becomes 7, past the size of 6, and the
  // loop ends. An empty text makes one pass with an empty part.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t plus = text.find('+', start);
    if (plus == std::string_view::npos) plus = text.size();
    const std::string_view part = trim_white_space(text.substr(start, plus - start));
    start = plus + 1;
    // Stray plus signs are skipped, so "Ctrl++S" reads as Ctrl+S, while "Ctrl+" ends up without a
    // key and fails below.
    if (part.empty()) continue;
    if (same_word(part, "ctrl") || same_word(part, "cmd")) {
      modifiers.command = true;
    } else if (same_word(part, "alt")) {
      modifiers.alt = true;
    } else if (same_word(part, "shift")) {
      modifiers.shift = true;
    } else if (const std::optional<Key> named = key_from_name(part)) {
      key = named;
    } else {
      return std::nullopt;
    }
  }
  if (!key) return std::nullopt;
  // Off Apple systems the command modifier is Ctrl, and the toolkit reports both.
  modifiers.ctrl = modifiers.command;
  return KeyCombo{*key, modifiers};
}

std::string shortcut_text(const KeyCombo& combo) {
  std::string text;
  if (combo.modifiers.ctrl || combo.modifiers.command) text += "Ctrl+";
  if (combo.modifiers.alt) text += "Alt+";
  if (combo.modifiers.shift) text += "Shift+";
  text += key_name(combo.key);
  return text;
}

std::optional<KeyCombo> shortcut_for(const Settings& settings, std::string_view action) {
  // The user's entry settles the matter even when it gives no combination. Falling back to the
  // built-in key would bring back one the user had cleared.
  if (const auto user = settings.keys.find(std::string(action)); user != settings.keys.end()) return parse_key_text(user->second);
  if (const Shortcut* row = find_shortcut(action)) return parse_key_text(row->default_key);
  return std::nullopt;
}

std::string shortcut_key_text(const Settings& settings, std::string_view action) {
  const std::optional<KeyCombo> combo = shortcut_for(settings, action);
  return combo ? shortcut_text(*combo) : std::string();
}

std::vector<ActiveShortcut> active_shortcuts(const Settings& settings) {
  std::vector<ActiveShortcut> list;
  for (const Shortcut& row : shortcut_rows) {
    if (const std::optional<KeyCombo> combo = shortcut_for(settings, row.action)) list.push_back({row.action, *combo});
  }
  // Has to be stable: Ctrl+S and Alt+1 both count 1 and must keep their table order, ahead of F7,
  // which counts 0.
  std::ranges::stable_sort(list, [](const ActiveShortcut& a, const ActiveShortcut& b) {
    return modifier_count(a.combo.modifiers) > modifier_count(b.combo.modifiers);
  });
  return list;
}

std::vector<std::string_view> pressed_shortcuts(const Settings& settings, bool capturing, bool text_focus,
                                                const std::function<bool(const KeyCombo&)>& consume) {
  std::vector<std::string_view> actions;
  // Returns before `consume` is called, so no press is taken from the frame's input.
  if (capturing) return actions;
  for (const ActiveShortcut& s : active_shortcuts(settings)) {
    // Skipped before `consume`, which leaves the press in the input. Shift alone does not lift the
    // limit.
    if (text_focus && !s.combo.modifiers.command && !s.combo.modifiers.alt) continue;
    if (consume(s.combo)) actions.push_back(s.action);
  }
  return actions;
}

CaptureStep capture_shortcut(Settings& settings, std::string_view action, const std::optional<KeyCombo>& pressed) {
  if (!pressed) return {};
  if (pressed->key == Key::Escape) return {.ended = true};
  // Clearing stores an empty text instead of erasing the entry, since a missing entry means the
  // built-in key. Only the key is compared, so Ctrl+Backspace clears as well and cannot itself be
  // captured.
  settings.keys[std::string(action)] = pressed->key == Key::Backspace ? std::string() : shortcut_text(*pressed);
  return {.ended = true, .changed = true};
}

std::optional<std::string_view> shortcut_clash(const Settings& settings, std::string_view action) {
  const std::string text = shortcut_key_text(settings, action);
  if (text.empty()) return std::nullopt;
  for (const Shortcut& row : shortcut_rows) {
    if (row.action != action && shortcut_key_text(settings, row.action) == text) return row.label;
  }
  return std::nullopt;
}

}  // namespace velk
