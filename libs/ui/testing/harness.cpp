/*
 * Runs ImGui frames without a window. Input calls either change ImGui's state at once (pointer,
 * buttons, modifiers) or queue up (text, key codes); frame() feeds in the queue, runs the body
 * with this harness's probe installed, then lets the keys go. Tests find widgets by path in the
 * records of the last frame and aim the next input at their rectangles, so a frame must have run
 * before a widget can be clicked.
 */
#include "ui/testing/harness.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>

#include "ui/fonts.h"

namespace velk::ui::test {

namespace {
// ImGui's own keys on the codes the GLFW back end gives them, as in the window.
void map_keys(ImGuiIO& io) {
  struct Mapping {
    ImGuiKey_ imgui;
    Key key;
  };
  static constexpr Mapping mappings[] = {
      {ImGuiKey_Tab, Key::Tab},         {ImGuiKey_LeftArrow, Key::Left},   {ImGuiKey_RightArrow, Key::Right},
      {ImGuiKey_UpArrow, Key::Up},      {ImGuiKey_DownArrow, Key::Down},   {ImGuiKey_PageUp, Key::PageUp},
      {ImGuiKey_PageDown, Key::PageDown}, {ImGuiKey_Home, Key::Home},      {ImGuiKey_End, Key::End},
      {ImGuiKey_Insert, Key::Insert},   {ImGuiKey_Delete, Key::Delete},    {ImGuiKey_Backspace, Key::Backspace},
      {ImGuiKey_Space, Key::Space},     {ImGuiKey_Enter, Key::Enter},      {ImGuiKey_Escape, Key::Escape},
      {ImGuiKey_A, Key::A},             {ImGuiKey_C, Key::C},              {ImGuiKey_V, Key::V},
      {ImGuiKey_X, Key::X},             {ImGuiKey_Y, Key::Y},              {ImGuiKey_Z, Key::Z},
  };
  // ImGui looks up its own keys in KeysDown through this map, and frame() sets KeysDown by GLFW
  // code, so both must use the same codes.
  for (const Mapping& m : mappings)
    if (auto physical = physical_key(m.key)) io.KeyMap[m.imgui] = physical->glfw_key;
}

// GLFW's modifier bits, as the key callback reports them.
int glfw_mods(const Modifiers& m) { return (m.shift ? 1 : 0) | (m.ctrl ? 2 : 0) | (m.alt ? 4 : 0) | (m.mac_cmd ? 8 : 0); }
}  // namespace

Harness::Harness(HarnessOptions options) : options_(options) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from reading or writing settings and log files, so no test inherits the
  // window layout of another.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = {options.width, options.height};
  io.DeltaTime = static_cast<float>(options.frame_seconds);
  map_keys(io);
  add_font_set(*io.Fonts, FontSources{}, options.font_size);
  // The atlas is built as the window builds it; its texture is never uploaded.
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // Asking for the pixels builds the atlas, which must be done before the first NewFrame.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
}

Harness::~Harness() { ImGui::DestroyContext(context_); }

void Harness::move(float x, float y) {
  // Several harnesses may live at once, so each input call first makes its own context current.
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().MousePos = {x, y};
}

void Harness::move_to(const WidgetRecord& widget) { move(widget.rect.x + widget.rect.w / 2, widget.rect.y + widget.rect.h / 2); }

void Harness::press(int button) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().MouseDown[button] = true;
}

void Harness::release(int button) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().MouseDown[button] = false;
}

// The button needs a step down and a step up because ImGui sees a click as a change between
// frames. `step` must run a frame of this harness, or the press is never seen.
void Harness::click(std::string_view path, const std::function<void()>& step, int button) {
  move_to(widget(path));
  press(button);
  step();
  release(button);
  step();
}

// Calls before one frame add up: "ab" then "c" arrive as "abc".
void Harness::type(std::string_view utf8) { typed_ += utf8; }

void Harness::key(Key key, Modifiers modifiers) {
  const std::optional<PhysicalKey> physical = physical_key(key);
  if (!physical) return;  // a key the window can never receive
  // A key that its layout reaches only with Shift is sent with Shift down, as a real keyboard
  // would.
  if (physical->shifted) modifiers.shift = true;
  ImGui::SetCurrentContext(context_);
  // The press goes two ways: to the shortcut input here, and through keys_down_ to ImGui's own key
  // state in the next frame.
  keys_.record(physical->glfw_key, glfw_mods(modifiers));
  keys_down_.push_back(physical->glfw_key);
  ImGuiIO& io = ImGui::GetIO();
  // These are overwritten, not merged, so with two keys before one frame ImGui sees the modifiers
  // of the last.
  io.KeyShift = modifiers.shift;
  io.KeyCtrl = modifiers.ctrl;
  io.KeyAlt = modifiers.alt;
  io.KeySuper = modifiers.mac_cmd;
}

const WidgetProbe& Harness::frame(const std::function<void()>& body) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  for (int code : keys_down_)
    if (code >= 0 && code < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[code] = true;
  if (!typed_.empty()) io.AddInputCharactersUTF8(typed_.c_str());
  // Cleared before the body runs, so text typed from inside the body waits for the next frame.
  typed_.clear();
  keys_.start_frame();
  // Empties the records of the last frame; references got from widget() or find() end here, so
  // copy a record to keep it.
  probe_.start_frame();
  // Put back after Render, so a frame run inside another harness's body leaves the outer one
  // recording.
  WidgetProbe* outer_probe = current_probe();
  set_probe(&probe_);
  ImGui::NewFrame();
  body();
  ImGui::Render();
  set_probe(outer_probe);
  // Keys are pressed for one frame: released before the next.
  for (int code : keys_down_)
    if (code >= 0 && code < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[code] = false;
  keys_down_.clear();
  io.KeyShift = io.KeyCtrl = io.KeyAlt = io.KeySuper = false;
  return probe_;
}

const WidgetProbe& Harness::frames(int count, const std::function<void()>& body) {
  // With a count of 0 the records of the earlier frame are returned untouched.
  for (int i = 0; i < count; ++i) frame(body);
  return probe_;
}

const WidgetRecord& Harness::widget(std::string_view path) const {
  if (const WidgetRecord* found = probe_.find(path)) return *found;
  ADD_FAILURE() << "no widget \"" << path << "\" in the last frame";
  // Static, so the returned reference stays valid; the failure does not stop the test, which goes
  // on with this blank record.
  static const WidgetRecord none;
  return none;
}

}  // namespace velk::ui::test
