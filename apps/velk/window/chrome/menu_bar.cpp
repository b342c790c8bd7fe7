// The menu bar: ImGui's own menu bar in a child of the menu panel, so that moving over the titles
// while a menu is open switches menus. What each entry says and does comes from menu_bar_menus.
#include <imgui.h>

#include "app/menu_bar.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"
#include "velk/window/chrome/chrome.h"

namespace velk {

namespace {
void record_item(std::string_view label, bool enabled, bool clicked, std::string_view hover) {
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    probe->record({.path = probe->path_of(label), .rect = {min.x, min.y, max.x - min.x, max.y - min.y},
                   .enabled = enabled, .clicked = clicked, .tooltip = std::string(hover)});
  }
}

std::string shown_text(const MenuEntry& entry, const std::string& text) { return entry.verbatim ? text : translate(text); }

void draw_entries(const std::vector<MenuEntry>& entries, Outbox& out) {
  for (const MenuEntry& entry : entries) {
    // The label is the ImGui id as well: two recent files of the same name differ in their path.
    const std::string label = shown_text(entry, entry.label) + "##" + entry.hover;
    switch (entry.kind) {
      case MenuEntryKind::Separator: ImGui::Separator(); break;
      case MenuEntryKind::Label: ImGui::TextDisabled("%s", shown_text(entry, entry.label).c_str()); break;
      case MenuEntryKind::Submenu: {
        const bool open = ImGui::BeginMenu(label.c_str(), entry.enabled);
        record_item(entry.label, entry.enabled, false, {});
        if (open) {
          ui::ProbeScope scope(entry.label);
          draw_entries(entry.entries, out);
          ImGui::EndMenu();
        }
        break;
      }
      case MenuEntryKind::Button: {
        const bool clicked = ImGui::MenuItem(label.c_str(), entry.shortcut.empty() ? nullptr : entry.shortcut.c_str(),
                                             entry.checked.value_or(false), entry.enabled) &&
                             entry.enabled;
        const std::string hover = entry.hover.empty() ? std::string() : shown_text(entry, entry.hover);
        if (!hover.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
          ImGui::SetTooltip("%s", hover.c_str());
        record_item(entry.label, entry.enabled, clicked, hover);
        if (clicked) out.insert(out.end(), entry.intents.begin(), entry.intents.end());
        break;
      }
    }
  }
}
}  // namespace

void draw_menu_bar(const App& app, Outbox& out) {
  ImGui::PushStyleColor(ImGuiCol_MenuBarBg, ImVec4(0, 0, 0, 0));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground;
  if (ImGui::BeginChild("menu_bar", {0, 0}, false, flags)) {
    if (ImGui::BeginMenuBar()) {
      ui::ProbeScope bar("menu");
      for (const Menu& menu : menu_bar_menus(app)) {
        const std::string title = translate(menu.title);
        const bool open = ImGui::BeginMenu(title.c_str());
        record_item(menu.title, true, false, {});
        if (open) {
          ui::ProbeScope scope(menu.title);
          draw_entries(menu.entries, out);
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
