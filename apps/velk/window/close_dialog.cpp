/*
 * Shows the save question in the middle of the display on each frame while the App holds a close
 * request, and turns a clicked button into an AnswerCloseDialog intent. Nothing here clears the
 * request, so the window stays up until that happens elsewhere.
 */
#include "velk/window/close_dialog.h"

#include <fmt/format.h>
#include <imgui.h>

#include <utility>

#include "app/app.h"
#include "app/intent.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

void draw_close_dialog(const App& app, Outbox& out) {
  if (!app.close_request) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // The pivot of 0.5 puts the window's centre on that point, and setting it every frame keeps it
  // there when the window resizes itself.
  ImGui::SetNextWindowPos({display.x / 2, display.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  const std::string title = ui::window_id(translate(msg("Close project")), "close_project");
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin(title.c_str(), nullptr, flags)) {
    ui::ProbeScope scope("Close project");
    ImGui::TextUnformatted(translate(fmt::format(msg("Save changes to “{}”?"), app.close_request->name)).c_str());
    struct Choice {
      std::string_view label;
      const char* id;
      CloseChoice choice;
    };
    static constexpr Choice choices[] = {{msg("Save"), "##save", CloseChoice::Save},
                                         {msg("Don't save"), "##dont_save", CloseChoice::DontSave},
                                         {msg("Cancel"), "##cancel", CloseChoice::Cancel}};
    bool first = true;
    for (const Choice& c : choices) {
      // exchange yields true just once, so the first button starts a new line and the other two
      // join it.
      if (!std::exchange(first, false)) ImGui::SameLine();
      if (ui::button((translate(c.label) + c.id).c_str())) out.push_back(intent::AnswerCloseDialog{c.choice});
    }
  }
  // ImGui wants End after every Begin, even one that returned false.
  ImGui::End();
}

}  // namespace velk
