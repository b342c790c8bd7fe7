/*
 * Maps the program's keys to GLFW's key codes and lets shortcuts claim key presses frame by frame.
 * KeyInput::record gathers events, start_frame makes them the current frame's, and consume or
 * take_pressed_key then marks them taken and hides the key from ImGui. Events recorded after
 * start_frame wait for the next one.
 */
#include "ui/window/keys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <array>
#include <string>

namespace velk::ui {

namespace {
// Several keys may share one physical key and differ only in `shifted`: Slash and Questionmark
// both use GLFW_KEY_SLASH.
struct KeyRow {
  Key key;
  int glfw_key;  // -1: GLFW has none
  bool shifted;
};

constexpr int none = -1;

// Every key once, in the enumeration's order.
constexpr KeyRow key_rows[] = {
    {Key::Down, GLFW_KEY_DOWN, false}, {Key::Left, GLFW_KEY_LEFT, false},
    {Key::Right, GLFW_KEY_RIGHT, false}, {Key::Up, GLFW_KEY_UP, false},
    {Key::Escape, GLFW_KEY_ESCAPE, false}, {Key::Tab, GLFW_KEY_TAB, false},
    {Key::Backspace, GLFW_KEY_BACKSPACE, false}, {Key::Enter, GLFW_KEY_ENTER, false},
    {Key::Space, GLFW_KEY_SPACE, false}, {Key::Insert, GLFW_KEY_INSERT, false},
    {Key::Delete, GLFW_KEY_DELETE, false}, {Key::Home, GLFW_KEY_HOME, false},
    {Key::End, GLFW_KEY_END, false}, {Key::PageUp, GLFW_KEY_PAGE_UP, false},
    {Key::PageDown, GLFW_KEY_PAGE_DOWN, false}, {Key::Copy, none, false},
    {Key::Cut, none, false}, {Key::Paste, none, false},
    {Key::Colon, GLFW_KEY_SEMICOLON, true}, {Key::Comma, GLFW_KEY_COMMA, false},
    {Key::Backslash, GLFW_KEY_BACKSLASH, false}, {Key::Slash, GLFW_KEY_SLASH, false},
    {Key::Pipe, GLFW_KEY_BACKSLASH, true}, {Key::Questionmark, GLFW_KEY_SLASH, true},
    {Key::Exclamationmark, GLFW_KEY_1, true},
    {Key::OpenBracket, GLFW_KEY_LEFT_BRACKET, false},
    {Key::CloseBracket, GLFW_KEY_RIGHT_BRACKET, false},
    {Key::OpenCurlyBracket, GLFW_KEY_LEFT_BRACKET, true},
    {Key::CloseCurlyBracket, GLFW_KEY_RIGHT_BRACKET, true},
    {Key::Backtick, GLFW_KEY_GRAVE_ACCENT, false}, {Key::Minus, GLFW_KEY_MINUS, false},
    {Key::Period, GLFW_KEY_PERIOD, false}, {Key::Plus, GLFW_KEY_EQUAL, true},
    {Key::Equals, GLFW_KEY_EQUAL, false}, {Key::Semicolon, GLFW_KEY_SEMICOLON, false},
    {Key::Quote, GLFW_KEY_APOSTROPHE, false},
    {Key::Num0, GLFW_KEY_0, false}, {Key::Num1, GLFW_KEY_1, false}, {Key::Num2, GLFW_KEY_2, false},
    {Key::Num3, GLFW_KEY_3, false}, {Key::Num4, GLFW_KEY_4, false}, {Key::Num5, GLFW_KEY_5, false},
    {Key::Num6, GLFW_KEY_6, false}, {Key::Num7, GLFW_KEY_7, false}, {Key::Num8, GLFW_KEY_8, false},
    {Key::Num9, GLFW_KEY_9, false},
    {Key::A, GLFW_KEY_A, false}, {Key::B, GLFW_KEY_B, false}, {Key::C, GLFW_KEY_C, false},
    {Key::D, GLFW_KEY_D, false}, {Key::E, GLFW_KEY_E, false}, {Key::F, GLFW_KEY_F, false},
    {Key::G, GLFW_KEY_G, false}, {Key::H, GLFW_KEY_H, false}, {Key::I, GLFW_KEY_I, false},
    {Key::J, GLFW_KEY_J, false}, {Key::K, GLFW_KEY_K, false}, {Key::L, GLFW_KEY_L, false},
    {Key::M, GLFW_KEY_M, false}, {Key::N, GLFW_KEY_N, false}, {Key::O, GLFW_KEY_O, false},
    {Key::P, GLFW_KEY_P, false}, {Key::Q, GLFW_KEY_Q, false}, {Key::R, GLFW_KEY_R, false},
    {Key::S, GLFW_KEY_S, false}, {Key::T, GLFW_KEY_T, false}, {Key::U, GLFW_KEY_U, false},
    {Key::V, GLFW_KEY_V, false}, {Key::W, GLFW_KEY_W, false}, {Key::X, GLFW_KEY_X, false},
    {Key::Y, GLFW_KEY_Y, false}, {Key::Z, GLFW_KEY_Z, false},
    {Key::F1, GLFW_KEY_F1, false}, {Key::F2, GLFW_KEY_F2, false}, {Key::F3, GLFW_KEY_F3, false},
    {Key::F4, GLFW_KEY_F4, false}, {Key::F5, GLFW_KEY_F5, false}, {Key::F6, GLFW_KEY_F6, false},
    {Key::F7, GLFW_KEY_F7, false}, {Key::F8, GLFW_KEY_F8, false}, {Key::F9, GLFW_KEY_F9, false},
    {Key::F10, GLFW_KEY_F10, false}, {Key::F11, GLFW_KEY_F11, false},
    {Key::F12, GLFW_KEY_F12, false}, {Key::F13, GLFW_KEY_F13, false},
    {Key::F14, GLFW_KEY_F14, false}, {Key::F15, GLFW_KEY_F15, false},
    {Key::F16, GLFW_KEY_F16, false}, {Key::F17, GLFW_KEY_F17, false},
    {Key::F18, GLFW_KEY_F18, false}, {Key::F19, GLFW_KEY_F19, false},
    {Key::F20, GLFW_KEY_F20, false}, {Key::F21, GLFW_KEY_F21, false},
    {Key::F22, GLFW_KEY_F22, false}, {Key::F23, GLFW_KEY_F23, false},
    {Key::F24, GLFW_KEY_F24, false}, {Key::F25, GLFW_KEY_F25, false},
    {Key::F26, none, false}, {Key::F27, none, false}, {Key::F28, none, false},
    {Key::F29, none, false}, {Key::F30, none, false}, {Key::F31, none, false},
    {Key::F32, none, false}, {Key::F33, none, false}, {Key::F34, none, false},
    {Key::F35, none, false}, {Key::BrowserBack, none, false},
    {Key::ShiftLeft, GLFW_KEY_LEFT_SHIFT, false},
    {Key::ShiftRight, GLFW_KEY_RIGHT_SHIFT, false},
    {Key::ControlLeft, GLFW_KEY_LEFT_CONTROL, false},
    {Key::ControlRight, GLFW_KEY_RIGHT_CONTROL, false},
    {Key::AltLeft, GLFW_KEY_LEFT_ALT, false}, {Key::AltRight, GLFW_KEY_RIGHT_ALT, false},
    {Key::SuperLeft, GLFW_KEY_LEFT_SUPER, false},
    {Key::SuperRight, GLFW_KEY_RIGHT_SUPER, false},
    {Key::IntlBackslash, GLFW_KEY_WORLD_1, false},
};

// row() uses a key's value as an index, so a row out of place would silently give another key's
// code. The loop checks the order, and the size check catches rows missing at the end; it relies
// on IntlBackslash being the last enumerator, so a key added after it needs this line changed too.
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
  // Shifted rows are skipped, because Colon comes before Semicolon with the same code:
  // GLFW_KEY_SEMICOLON must give Semicolon, with Shift reported in the modifiers instead.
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
  // A recorded Ctrl press therefore carries both ctrl and command, which matters when consume
  // compares modifiers.
  m.command = m.ctrl;  // the platform's main modifier off Apple systems
  return m;
}
}  // namespace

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

// The modifiers are those at the time of the press, so releasing Ctrl before the frame starts does
// not lose a Ctrl shortcut.
void KeyInput::record(int glfw_key, int mods) { pending_.push_back({glfw_key, modifiers_of(mods)}); }

void KeyInput::start_frame() {
  // Replaces the previous frame's events, so a press nobody consumed is dropped and not carried
  // over. The clear afterwards is needed because a moved-from vector has no guaranteed contents.
  frame_ = std::move(pending_);
  pending_.clear();
}

bool KeyInput::consume(const KeyPress& combo) {
  const std::optional<PhysicalKey> physical = physical_key(combo.key);
  if (!physical) return false;
  Modifiers wanted = combo.modifiers;
  // Colon is typed as Shift and the semicolon key, so the event arrives with shift set. Adding it
  // here lets a combination written as plain Colon match.
  if (physical->shifted) wanted.shift = true;
  for (Event& e : frame_) {
    // The modifiers must be equal, not merely included. One call takes one event, so a second
    // press of the same combination in this frame is left for another call.
    if (e.taken || e.glfw_key != physical->glfw_key || e.modifiers != wanted) continue;
    e.taken = true;
    hide_key_from_imgui(e.glfw_key);
    return true;
  }
  return false;
}

// Drains the frame: whatever is returned, later consume calls find nothing. Shift followed by A
// gives A with shift, since the press of Shift itself is passed over.
std::optional<KeyPress> KeyInput::take_pressed_key() {
  std::optional<KeyPress> first;
  for (Event& e : frame_) {
    // Events already consumed do not count, and a code without an unshifted row leaves `first`
    // empty, so the next event gets its chance.
    if (!first && !e.taken && !is_modifier_key(e.glfw_key)) {
      if (std::optional<Key> key = key_of_glfw(e.glfw_key)) first = KeyPress{*key, e.modifiers};
    }
    // Runs for every event, also after the first key is found and for modifiers, so that no press
    // reaches a text field.
    e.taken = true;
    hide_key_from_imgui(e.glfw_key);
  }
  return first;
}

void hide_key_from_imgui(int glfw_key) {
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  // GLFW reports keys it does not know as -1, which must not index the table.
  if (glfw_key < 0 || glfw_key >= IM_ARRAYSIZE(io.KeysDown)) return;
  // Both tables are needed: NewFrame works out the durations from KeysDown, while key tests after
  // NewFrame read the duration, where a negative value means not held. If the key is still down,
  // only a later write to KeysDown brings it back.
  io.KeysDown[glfw_key] = false;
  io.KeysDownDuration[glfw_key] = -1.0f;
}

}  // namespace velk::ui
