#include "velk/window/escape_step.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/escape.h"
#include "app/intent.h"
#include "ui/window/keys.h"

namespace velk {

namespace {
// The topmost popup, unless it is a modal one, which has its own answers.
bool closable_popup_open() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  if (g.OpenPopupStack.empty()) return false;
  const ImGuiWindow* top = g.OpenPopupStack.back().Window;
  return !top || !(top->Flags & ImGuiWindowFlags_Modal);
}

EscapeFacts toolkit_facts() {
  return {.text_focus = ImGui::GetIO().WantTextInput,
          .widget_drag = ImGui::IsAnyItemActive() && ImGui::IsAnyMouseDown(),
          .popup_open = closable_popup_open()};
}
}  // namespace

bool run_escape(const App& app, Outbox& out) {
  if (!ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) return false;
  const EscapeStep step = escape_step(app, toolkit_facts());
  if (step == EscapeStep::None) return false;
  if (const auto escape = ui::physical_key(Key::Escape)) ui::hide_key_from_imgui(escape->glfw_key);
  if (step == EscapeStep::DropViewDrag) ImGui::ClearActiveID();  // the held view lets go until the next press
  if (step == EscapeStep::ClosePopup) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
  }
  out.push_back(intent::Escape{step});
  return true;
}

}  // namespace velk
