// The menu bar: ImGui's own menu bar in a child of the menu panel, so that moving over the titles
// while a menu is open switches menus. What each entry says and does comes
// from the App's menu rows, built only for the open menu.
#include <imgui.h>

#include "app/menu_bar.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "velk/window/chrome/chrome.h"
#include "velk/window/shared_rows/menu_rows.h"

namespace velk {

void draw_menu_bar(const App& app, Outbox& out) {
  ImGui::PushStyleColor(ImGuiCol_MenuBarBg, ImVec4(0, 0, 0, 0));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground;
  if (ImGui::BeginChild("menu_bar", {0, 0}, false, flags)) {
    if (ImGui::BeginMenuBar()) {
      ui::ProbeScope bar("menu");
      const std::span<const std::string_view> titles = menu_bar_titles();
      for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string title = translate(titles[i]);
        const bool open = ImGui::BeginMenu(title.c_str());
        ui::record_last_item(titles[i], true, false, {});
        if (open) {
          ui::ProbeScope scope(titles[i]);
          draw_menu_entries(menu_bar_entries(app, i), out);
          ImGui::EndMenu();
        }
      }
      ImGui::EndMenuBar();
    }
  }
  ImGui::EndChild();
  ImGui::PopStyleColor();
}

}  // namespace velk
