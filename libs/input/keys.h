#pragma once
// The toolkit's key set by name, and a key with its modifiers, as plain data: the shortcuts'
// table and texts (libs/app) read and write them without the toolkit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velk {

// Some keys are characters typed with Shift on the keyboard (Colon is Shift+Semicolon); some the
// window cannot report at all (F26–F35, Copy, Cut, Paste, BrowserBack): they have names but are
// never pressed.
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

// The modifiers as the toolkit reports them: `command` is the platform's main modifier (Ctrl, or
// the command key on Apple systems), `mac_cmd` the Apple command key itself.
struct Modifiers {
  bool alt = false, ctrl = false, shift = false, mac_cmd = false, command = false;
  bool operator==(const Modifiers&) const = default;
};

// A key with its modifiers: a press, or a shortcut's combination.
struct KeyPress {
  Key key;
  Modifiers modifiers;
  bool operator==(const KeyPress&) const = default;
};

}  // namespace velk
