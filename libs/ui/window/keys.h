#pragma once
// Keys by name and this frame's key presses, which a shortcut can consume so that nothing later in
// the frame reacts to them. ImGui 1.86 keeps only a table of keys held down, indexed by GLFW's
// key codes, and names none of them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velk::ui {

// The toolkit's key set. Some keys are characters typed with Shift on the keyboard (Colon is
// Shift+Semicolon); some GLFW cannot report at all (F26–F35, Copy, Cut, Paste, BrowserBack):
// they have names but are never pressed.
enum class Key : std::uint8_t {
  Down, Left, Right, Up, Escape, Tab, Backspace, Enter, Space, Insert, Delete, Home, End, PageUp, PageDown,
  Copy, Cut, Paste, Colon, Comma, Backslash, Slash, Pipe, Questionmark, Exclamationmark, OpenBracket,
  CloseBracket, OpenCurlyBracket, CloseCurlyBracket, Backtick, Minus, Period, Plus, Equals, Semicolon, Quote,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18, F19, F20,
  F21, F22, F23, F24, F25, F26, F27, F28, F29, F30, F31, F32, F33, F34, F35,
  BrowserBack, ShiftLeft, ShiftRight, ControlLeft, ControlRight, AltLeft, AltRight, SuperLeft, SuperRight,
  IntlBackslash,
};

// "Down", "Questionmark", "0", "A", "F12", …
std::string_view key_name(Key key);
// The key of a name; a single letter in either case.
std::optional<Key> key_from_name(std::string_view name);

// The GLFW key that produces the key, and whether Shift makes it; none for keys GLFW cannot give.
struct PhysicalKey {
  int glfw_key = -1;
  bool shifted = false;
};
std::optional<PhysicalKey> physical_key(Key key);
bool is_modifier_key(int glfw_key);

struct Modifiers {
  bool alt = false, ctrl = false, shift = false, mac_cmd = false, command = false;
  bool operator==(const Modifiers&) const = default;
};

struct KeyPress {
  Key key;
  Modifiers modifiers;
  bool operator==(const KeyPress&) const = default;
};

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
