/*
 * Turns this frame's key presses into shortcut intents, or hands the first press to a waiting key
 * capture.
 */
#include "velk/window/shortcut_step.h"

#include <imgui.h>

#include "app/app.h"
#include "app/shortcuts.h"
#include "app/window_intents.h"

namespace velk {

bool command_modifier_held() {
  const ImGuiIO& io = ImGui::GetIO();
  return io.ConfigMacOSXBehaviors ? io.KeySuper : io.KeyCtrl;
}

void run_shortcuts(const App& app, ui::KeyInput* keys, Outbox& out) {
  if (!keys) return;
  const bool text_focus = ImGui::GetIO().WantTextInput;
  // The callback takes a matching press out of the input, so one press cannot serve a second
  // combination.
  for (std::string_view action : pressed_shortcuts(app.settings, app.shortcut_capture.has_value(), text_focus,
                                                   [&](const KeyCombo& combo) { return keys->consume(combo); })) {
    out.emplace_back(intent::RunShortcut{std::string(action)});
  }
}

std::optional<KeyPress> take_capture_key(const App& app, ui::KeyInput* keys) {
  // Without a capture under way this returns before touching `keys`, leaving the presses for
  // others.
  if (!keys || !app.open_windows.contains(Window::Settings) || !app.shortcut_capture) return std::nullopt;
  return keys->take_pressed_key();
}

}  // namespace velk
