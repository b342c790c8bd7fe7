#pragma once
// Keys by name and this frame's key presses, which a shortcut can consume so that nothing later in
// the frame reacts to them. ImGui 1.86 keeps only a table of keys held down, indexed by GLFW's
// key codes, and names none of them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "input/keys.h"

namespace velk::ui {

using velk::Key;
using velk::key_from_name;
using velk::key_name;
using velk::KeyPress;
using velk::Modifiers;

// The GLFW key that produces the key, and whether Shift makes it; none for keys GLFW cannot give.
struct PhysicalKey {
  int glfw_key = -1;
  bool shifted = false;
};
std::optional<PhysicalKey> physical_key(Key key);
bool is_modifier_key(int glfw_key);

// The key events of one frame.
class KeyInput {
 public:
  // A key went down (repeats included), as GLFW reports it; `mods` are GLFW's modifier bits.
  void record(int glfw_key, int mods);
  // The recorded events become this frame's; the next frame's start empty.
  void start_frame();

  // True, once, when this frame holds a press of the combination: the press is taken so that no
  // later combination, ImGui key test or text field sees it. A logical key such as Colon matches
  // Shift with its physical key.
  bool consume(const KeyPress& combo);
  // The first press of a key that is not a modifier, and every key event of the frame removed.
  std::optional<KeyPress> take_pressed_key();

 private:
  struct Event {
    int glfw_key;
    Modifiers modifiers;
    bool taken = false;
  };
  std::vector<Event> pending_, frame_;
};

// Removes a key from ImGui's held-keys table for this frame, so IsKeyPressed and text fields do not
// react to it (needs a current ImGui context; no-op for codes outside the table).
void hide_key_from_imgui(int glfw_key);

}  // namespace velk::ui
