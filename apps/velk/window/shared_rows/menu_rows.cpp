/*
 * Draws menu entries, calling itself for submenus, and collects the intents of a clicked button in
 * an outbox. The selection menu goes through the same drawer with an outbox of its own, from which
 * it picks the action to return instead of queueing it.
 */
#include "velk/window/shared_rows/menu_rows.h"

#include <imgui.h>

#include <string>

#include "app/intent.h"
#include "app/selection_menu.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {
std::string shown_text(const MenuEntry& entry, const std::string& text) { return entry.verbatim ? text : translate(text); }
}  // namespace

void draw_menu_entries(const std::vector<MenuEntry>& entries, Outbox& out) {
  for (const MenuEntry& entry : entries) {
    // A hidden submenu is skipped with everything in it.
    if (!entry.shown) continue;
    // The label is the ImGui id as well: two recent files of the same name differ in their path.
    const std::string label = shown_text(entry, entry.label) + "##" + entry.hover;
    switch (entry.kind) {
      case MenuEntryKind::Separator: ImGui::Separator(); break;
      case MenuEntryKind::Label: ImGui::TextDisabled("%s", shown_text(entry, entry.label).c_str()); break;
      case MenuEntryKind::Submenu: {
        const bool open = ImGui::BeginMenu(label.c_str(), entry.enabled);
        // Recorded before the rows inside are drawn, while the submenu's own row is still the last
        // item.
        ui::record_last_item(entry.label, entry.enabled, false, {});
        if (open) {
          // Uses the untranslated label, so the probe's paths stay the same in every language.
          ui::ProbeScope scope(entry.label);
          draw_menu_entries(entry.entries, out);
          ImGui::EndMenu();
        }
        break;
      }
      case MenuEntryKind::Button: {
        const bool clicked = ImGui::MenuItem(label.c_str(), entry.shortcut.empty() ? nullptr : entry.shortcut.c_str(),
                                             entry.checked.value_or(false), entry.enabled) &&
                             entry.enabled;
        const std::string hover = entry.hover.empty() ? std::string() : shown_text(entry, entry.hover);
        // A disabled row shows its tooltip too, which ImGui leaves out without this flag.
        if (!hover.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
          ImGui::SetTooltip("%s", hover.c_str());
        ui::record_last_item(entry.label, entry.enabled, clicked, hover);
        if (clicked) out.insert(out.end(), entry.intents.begin(), entry.intents.end());
        break;
      }
    }
  }
}

std::optional<SelectionAction> draw_selection_menu(const App& app) {
  Outbox chosen;
  draw_menu_entries(selection_menu_rows(app), chosen);
  // The first selection action wins and any other intent is dropped. The action is returned by
  // value, as `chosen` ends with this call.
  for (const Intent& i : chosen)
    if (const auto* run = i.get_if<intent::RunSelectionAction>()) return run->action;
  return std::nullopt;
}

}  // namespace velk
