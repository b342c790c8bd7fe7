/*
 * Translates between keys and their names through a single table. A check at compile time ties
 * each row's position to its key's value, which lets key_name index the table directly.
 * key_from_name searches the same rows, so a name given out by key_name leads back to its key.
 */
#include "input/keys.h"

#include <array>
#include <string>

namespace velk {

namespace {
// The key is stored beside its name although the position already implies it: the compile-time
// check compares the two, and the search returns it.
struct KeyNameRow {
  Key key;
  std::string_view name;
};

// Every key once, in the enumeration's order.
constexpr KeyNameRow key_name_rows[] = {
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::Insert, "Insert"},
    {Key::Delete, "Delete"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::Copy, "Copy"},
    {Key::Cut, "Cut"},
    {Key::Paste, "Paste"},
    {Key::Colon, "Colon"},
    {Key::Comma, "Comma"},
    {Key::Backslash, "Backslash"},
    {Key::Slash, "Slash"},
    {Key::Pipe, "Pipe"},
    {Key::Questionmark, "Questionmark"},
    {Key::Exclamationmark, "Exclamationmark"},
    {Key::OpenBracket, "OpenBracket"},
    {Key::CloseBracket, "CloseBracket"},
    {Key::OpenCurlyBracket, "OpenCurlyBracket"},
    {Key::CloseCurlyBracket, "CloseCurlyBracket"},
    {Key::Backtick, "Backtick"},
    {Key::Minus, "Minus"},
    {Key::Period, "Period"},
    {Key::Plus, "Plus"},
    {Key::Equals, "Equals"},
    {Key::Semicolon, "Semicolon"},
    {Key::Quote, "Quote"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::F13, "F13"},
    {Key::F14, "F14"},
    {Key::F15, "F15"},
    {Key::F16, "F16"},
    {Key::F17, "F17"},
    {Key::F18, "F18"},
    {Key::F19, "F19"},
    {Key::F20, "F20"},
    {Key::F21, "F21"},
    {Key::F22, "F22"},
    {Key::F23, "F23"},
    {Key::F24, "F24"},
    {Key::F25, "F25"},
    {Key::F26, "F26"},
    {Key::F27, "F27"},
    {Key::F28, "F28"},
    {Key::F29, "F29"},
    {Key::F30, "F30"},
    {Key::F31, "F31"},
    {Key::F32, "F32"},
    {Key::F33, "F33"},
    {Key::F34, "F34"},
    {Key::F35, "F35"},
    {Key::BrowserBack, "BrowserBack"},
    {Key::ShiftLeft, "ShiftLeft"},
    {Key::ShiftRight, "ShiftRight"},
    {Key::ControlLeft, "ControlLeft"},
    {Key::ControlRight, "ControlRight"},
    {Key::AltLeft, "AltLeft"},
    {Key::AltRight, "AltRight"},
    {Key::SuperLeft, "SuperLeft"},
    {Key::SuperRight, "SuperRight"},
    {Key::IntlBackslash, "IntlBackslash"},
};

// The loop finds a row that is missing, repeated or out of place: without Left, for example, Right
// with value 2 would stand at index 1. A key added to the enumeration needs its row at the same
// position.
constexpr bool names_follow_the_keys() {
  for (std::size_t i = 0; i < std::size(key_name_rows); ++i) {
    if (static_cast<std::size_t>(key_name_rows[i].key) != i) return false;
  }
  // Rows missing at the very end would pass the loop, so the count is checked as well.
  // IntlBackslash stands for the last key, and a new key after it has to take its place here.
  return std::size(key_name_rows) == static_cast<std::size_t>(Key::IntlBackslash) + 1;
}
// A table out of step with the enumeration stops the build instead of giving wrong names at run
// time.
static_assert(names_follow_the_keys(), "one name per key, in the enumeration's order");
}  // namespace

// The key must be one of the enumeration's values, as the index is not checked. The returned text
// is a string literal, so it stays valid for the whole run.
std::string_view key_name(Key key) { return key_name_rows[static_cast<std::size_t>(key)].name; }

// Names match exactly, except that a single small letter also finds its key: "g" gives Key::G, but
// "escape" and "f1" give nothing. An empty name matches no row.
std::optional<Key> key_from_name(std::string_view name) {
  std::string wanted(name);
  // Works on the copy, as a string_view cannot be written through. The size is tested first, so an
  // empty name is never indexed.
  if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'z') wanted[0] = static_cast<char>(wanted[0] - 'a' + 'A');
  // The names are all different, so the first match is the only one.
  for (const KeyNameRow& r : key_name_rows) {
    if (r.name == wanted) return r.key;
  }
  return std::nullopt;
}

}  // namespace velk
