#include "ui/window/keys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <array>
#include <string>

namespace velk::ui {

namespace {
struct KeyRow {
  Key key;
  std::string_view name;
  int glfw_key;  // -1: GLFW has none
  bool shifted;
};

constexpr int none = -1;

// Every key once, in the enumeration's order.
constexpr KeyRow key_rows[] = {
    {Key::Down, "Down", GLFW_KEY_DOWN, false}, {Key::Left, "Left", GLFW_KEY_LEFT, false},
    {Key::Right, "Right", GLFW_KEY_RIGHT, false}, {Key::Up, "Up", GLFW_KEY_UP, false},
    {Key::Escape, "Escape", GLFW_KEY_ESCAPE, false}, {Key::Tab, "Tab", GLFW_KEY_TAB, false},
    {Key::Backspace, "Backspace", GLFW_KEY_BACKSPACE, false}, {Key::Enter, "Enter", GLFW_KEY_ENTER, false},
    {Key::Space, "Space", GLFW_KEY_SPACE, false}, {Key::Insert, "Insert", GLFW_KEY_INSERT, false},
    {Key::Delete, "Delete", GLFW_KEY_DELETE, false}, {Key::Home, "Home", GLFW_KEY_HOME, false},
    {Key::End, "End", GLFW_KEY_END, false}, {Key::PageUp, "PageUp", GLFW_KEY_PAGE_UP, false},
    {Key::PageDown, "PageDown", GLFW_KEY_PAGE_DOWN, false}, {Key::Copy, "Copy", none, false},
    {Key::Cut, "Cut", none, false}, {Key::Paste, "Paste", none, false},
    {Key::Colon, "Colon", GLFW_KEY_SEMICOLON, true}, {Key::Comma, "Comma", GLFW_KEY_COMMA, false},
    {Key::Backslash, "Backslash", GLFW_KEY_BACKSLASH, false}, {Key::Slash, "Slash", GLFW_KEY_SLASH, false},
    {Key::Pipe, "Pipe", GLFW_KEY_BACKSLASH, true}, {Key::Questionmark, "Questionmark", GLFW_KEY_SLASH, true},
    {Key::Exclamationmark, "Exclamationmark", GLFW_KEY_1, true},
    {Key::OpenBracket, "OpenBracket", GLFW_KEY_LEFT_BRACKET, false},
    {Key::CloseBracket, "CloseBracket", GLFW_KEY_RIGHT_BRACKET, false},
    {Key::OpenCurlyBracket, "OpenCurlyBracket", GLFW_KEY_LEFT_BRACKET, true},
    {Key::CloseCurlyBracket, "CloseCurlyBracket", GLFW_KEY_RIGHT_BRACKET, true},
    {Key::Backtick, "Backtick", GLFW_KEY_GRAVE_ACCENT, false}, {Key::Minus, "Minus", GLFW_KEY_MINUS, false},
    {Key::Period, "Period", GLFW_KEY_PERIOD, false}, {Key::Plus, "Plus", GLFW_KEY_EQUAL, true},
    {Key::Equals, "Equals", GLFW_KEY_EQUAL, false}, {Key::Semicolon, "Semicolon", GLFW_KEY_SEMICOLON, false},
    {Key::Quote, "Quote", GLFW_KEY_APOSTROPHE, false},
    {Key::Num0, "0", GLFW_KEY_0, false}, {Key::Num1, "1", GLFW_KEY_1, false}, {Key::Num2, "2", GLFW_KEY_2, false},
    {Key::Num3, "3", GLFW_KEY_3, false}, {Key::Num4, "4", GLFW_KEY_4, false}, {Key::Num5, "5", GLFW_KEY_5, false},
    {Key::Num6, "6", GLFW_KEY_6, false}, {Key::Num7, "7", GLFW_KEY_7, false}, {Key::Num8, "8", GLFW_KEY_8, false},
    {Key::Num9, "9", GLFW_KEY_9, false},
    {Key::A, "A", GLFW_KEY_A, false}, {Key::B, "B", GLFW_KEY_B, false}, {Key::C, "C", GLFW_KEY_C, false},
    {Key::D, "D", GLFW_KEY_D, false}, {Key::E, "E", GLFW_KEY_E, false}, {Key::F, "F", GLFW_KEY_F, false},
    {Key::G, "G", GLFW_KEY_G, false}, {Key::H, "H", GLFW_KEY_H, false}, {Key::I, "I", GLFW_KEY_I, false},
    {Key::J, "J", GLFW_KEY_J, false}, {Key::K, "K", GLFW_KEY_K, false}, {Key::L, "L", GLFW_KEY_L, false},
    {Key::M, "M", GLFW_KEY_M, false}, {Key::N, "N", GLFW_KEY_N, false}, {Key::O, "O", GLFW_KEY_O, false},
    {Key::P, "P", GLFW_KEY_P, false}, {Key::Q, "Q", GLFW_KEY_Q, false}, {Key::R, "R", GLFW_KEY_R, false},
    {Key::S, "S", GLFW_KEY_S, false}, {Key::T, "T", GLFW_KEY_T, false}, {Key::U, "U", GLFW_KEY_U, false},
    {Key::V, "V", GLFW_KEY_V, false}, {Key::W, "W", GLFW_KEY_W, false}, {Key::X, "X", GLFW_KEY_X, false},
    {Key::Y, "Y", GLFW_KEY_Y, false}, {Key::Z, "Z", GLFW_KEY_Z, false},
    {Key::F1, "F1", GLFW_KEY_F1, false}, {Key::F2, "F2", GLFW_KEY_F2, false}, {Key::F3, "F3", GLFW_KEY_F3, false},
    {Key::F4, "F4", GLFW_KEY_F4, false}, {Key::F5, "F5", GLFW_KEY_F5, false}, {Key::F6, "F6", GLFW_KEY_F6, false},
    {Key::F7, "F7", GLFW_KEY_F7, false}, {Key::F8, "F8", GLFW_KEY_F8, false}, {Key::F9, "F9", GLFW_KEY_F9, false},
    {Key::F10, "F10", GLFW_KEY_F10, false}, {Key::F11, "F11", GLFW_KEY_F11, false},
    {Key::F12, "F12", GLFW_KEY_F12, false}, {Key::F13, "F13", GLFW_KEY_F13, false},
    {Key::F14, "F14", GLFW_KEY_F14, false}, {Key::F15, "F15", GLFW_KEY_F15, false},
    {Key::F16, "F16", GLFW_KEY_F16, false}, {Key::F17, "F17", GLFW_KEY_F17, false},
    {Key::F18, "F18", GLFW_KEY_F18, false}, {Key::F19, "F19", GLFW_KEY_F19, false},
    {Key::F20, "F20", GLFW_KEY_F20, false}, {Key::F21, "F21", GLFW_KEY_F21, false},
    {Key::F22, "F22", GLFW_KEY_F22, false}, {Key::F23, "F23", GLFW_KEY_F23, false},
    {Key::F24, "F24", GLFW_KEY_F24, false}, {Key::F25, "F25", GLFW_KEY_F25, false},
    {Key::F26, "F26", none, false}, {Key::F27, "F27", none, false}, {Key::F28, "F28", none, false},
    {Key::F29, "F29", none, false}, {Key::F30, "F30", none, false}, {Key::F31, "F31", none, false},
    {Key::F32, "F32", none, false}, {Key::F33, "F33", none, false}, {Key::F34, "F34", none, false},
    {Key::F35, "F35", none, false}, {Key::BrowserBack, "BrowserBack", none, false},
    {Key::ShiftLeft, "ShiftLeft", GLFW_KEY_LEFT_SHIFT, false},
    {Key::ShiftRight, "ShiftRight", GLFW_KEY_RIGHT_SHIFT, false},
    {Key::ControlLeft, "ControlLeft", GLFW_KEY_LEFT_CONTROL, false},
    {Key::ControlRight, "ControlRight", GLFW_KEY_RIGHT_CONTROL, false},
    {Key::AltLeft, "AltLeft", GLFW_KEY_LEFT_ALT, false}, {Key::AltRight, "AltRight", GLFW_KEY_RIGHT_ALT, false},
    {Key::SuperLeft, "SuperLeft", GLFW_KEY_LEFT_SUPER, false},
    {Key::SuperRight, "SuperRight", GLFW_KEY_RIGHT_SUPER, false},
    {Key::IntlBackslash, "IntlBackslash", GLFW_KEY_WORLD_1, false},
};

constexpr bool rows_follow_the_keys() {
  for (std::size_t i = 0; i < std::size(key_rows); ++i) {
    if (static_cast<std::size_t>(key_rows[i].key) != i) return false;
  }
  return std::size(key_rows) == static_cast<std::size_t>(Key::IntlBackslash) + 1;
}
static_assert(rows_follow_the_keys(), "one row per key, in the enumeration's order");

const KeyRow& row(Key key) { return key_rows[static_cast<std::size_t>(key)]; }

// The key a GLFW code gives, unshifted.
std::optional<Key> key_of_glfw(int glfw_key) {
  for (const KeyRow& r : key_rows) {
    if (r.glfw_key == glfw_key && !r.shifted) return r.key;
  }
  return std::nullopt;
}

Modifiers modifiers_of(int mods) {
  Modifiers m;
  m.alt = mods & GLFW_MOD_ALT;
  m.ctrl = mods & GLFW_MOD_CONTROL;
  m.shift = mods & GLFW_MOD_SHIFT;
  m.mac_cmd = false;
  m.command = m.ctrl;  // the platform's main modifier off Apple systems
  return m;
}
}  // namespace

std::string_view key_name(Key key) { return row(key).name; }

std::optional<Key> key_from_name(std::string_view name) {
  std::string wanted(name);
  if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'z') wanted[0] = static_cast<char>(wanted[0] - 'a' + 'A');
  for (const KeyRow& r : key_rows) {
    if (r.name == wanted) return r.key;
  }
  return std::nullopt;
}

std::optional<PhysicalKey> physical_key(Key key) {
  const KeyRow& r = row(key);
  if (r.glfw_key == none) return std::nullopt;
  return PhysicalKey{r.glfw_key, r.shifted};
}

bool is_modifier_key(int glfw_key) {
  return glfw_key == GLFW_KEY_LEFT_SHIFT || glfw_key == GLFW_KEY_RIGHT_SHIFT || glfw_key == GLFW_KEY_LEFT_CONTROL ||
         glfw_key == GLFW_KEY_RIGHT_CONTROL || glfw_key == GLFW_KEY_LEFT_ALT || glfw_key == GLFW_KEY_RIGHT_ALT ||
         glfw_key == GLFW_KEY_LEFT_SUPER || glfw_key == GLFW_KEY_RIGHT_SUPER;
}

void KeyInput::record(int glfw_key, int mods) { pending_.push_back({glfw_key, modifiers_of(mods)}); }

void KeyInput::start_frame() {
  frame_ = std::move(pending_);
  pending_.clear();
}

bool KeyInput::consume(const KeyPress& combo) {
  const std::optional<PhysicalKey> physical = physical_key(combo.key);
  if (!physical) return false;
  Modifiers wanted = combo.modifiers;
  if (physical->shifted) wanted.shift = true;
  for (Event& e : frame_) {
    if (e.taken || e.glfw_key != physical->glfw_key || e.modifiers != wanted) continue;
    e.taken = true;
    hide_key_from_imgui(e.glfw_key);
    return true;
  }
  return false;
}

std::optional<KeyPress> KeyInput::take_pressed_key() {
  std::optional<KeyPress> first;
  for (Event& e : frame_) {
    if (!first && !e.taken && !is_modifier_key(e.glfw_key)) {
      if (std::optional<Key> key = key_of_glfw(e.glfw_key)) first = KeyPress{*key, e.modifiers};
    }
    e.taken = true;
    hide_key_from_imgui(e.glfw_key);
  }
  return first;
}

void hide_key_from_imgui(int glfw_key) {
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  if (glfw_key < 0 || glfw_key >= IM_ARRAYSIZE(io.KeysDown)) return;
  io.KeysDown[glfw_key] = false;
  io.KeysDownDuration[glfw_key] = -1.0f;
}

}  // namespace velk::ui
