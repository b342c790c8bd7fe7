#include <imgui.h>

#include <string>
#include <vector>
#include <algorithm>

#include "app/export_kinds.h"
#include "app/window_intents.h"
#include "app/toolbar_rows.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/icon_buttons.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/chrome/chrome.h"

namespace velk {

namespace {
constexpr const char* export_menu_id = "export_menu";

// The export kinds below the Export button; a chosen one starts its export.
void export_menu(Outbox& out) {
  if (!ImGui::BeginPopup(export_menu_id)) return;
  ui::ProbeScope scope("Export");
  for (const ExportKind& kind : export_kinds()) {
    const std::string label = translate(kind.label);
    const bool clicked = ImGui::MenuItem(label.c_str());
    ui::record_last_item(kind.kind, true, clicked, {});
    if (clicked) out.push_back(intent::StartExport{std::string(kind.kind)});
  }
  ImGui::EndPopup();
}
}  // namespace

void draw_icon_toolbar(const App& app, Outbox& out) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ui::pt(2), ImGui::GetStyle().ItemSpacing.y});
  const float row_centre = ImGui::GetCursorPosY() + ImGui::GetContentRegionAvail().y / 2;
  const auto centre_next = [&](float height) { ImGui::SetCursorPosY(row_centre - height / 2); };
  const std::vector<ToolbarRow> rows = toolbar_rows(app);
  // A row of buttons wider than the strip (a high interface scale in a small window) shows their
  // icons alone; the captions stay as the tooltips'.
  float captioned_width = 0;
  for (const ToolbarRow& row : rows) {
    const std::string caption(row.caption);
    captioned_width += (row.separator ? ui::pt(9) : ui::toolbar_button_width(caption.c_str())) + ui::pt(2);
  }
  const bool captioned = captioned_width <= ImGui::GetContentRegionAvail().x;
  bool first = true;
  for (const ToolbarRow& row : rows) {
    if (!first) ImGui::SameLine();
    first = false;
    if (row.separator) {
      // A vertical rule with the item spacing on both sides.
      centre_next(ui::pt(20));
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::Dummy(ui::pt({9, 20}));
      const float mid = at.x + ui::pt(4.5f);
      ImGui::GetWindowDrawList()->AddLine({mid, at.y}, {mid, at.y + ui::pt(20)}, ui::to_imu32(ui::rgb(0x56606F)),
                                          ui::pt(1));
      continue;
    }
    centre_next(ui::pt(26));
    const std::string caption(row.caption), tooltip(row.tooltip);
    const ui::IconResponse r =
        ui::toolbar_button(row.enabled, row.icon, caption.c_str(), tooltip.c_str(), row.selected, captioned);
    if (r.clicked && row.click) out.push_back(*row.click);
    if (row.action == ToolbarAction::ExportMenu) {
      const ImVec2 below{ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y};
      if (r.clicked) {
        ImGui::SetNextWindowPos(below);
        ImGui::OpenPopup(export_menu_id);
      }
      export_menu(out);
    }
  }
  // The labels take the room the buttons leave; a longer one is cut and shows whole on hover.
  const auto label = [&](std::string_view name, const std::string& text) {
    ImGui::SameLine();
    centre_next(ImGui::GetTextLineHeight());
    ImGui::PushStyleColor(ImGuiCol_Text, ui::to_imvec4(strip_muted_text));
    ui::fitted_label(name, text, std::max(1.f, ImGui::GetContentRegionAvail().x));
    ImGui::PopStyleColor();
  };
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ui::pt(8), ImGui::GetStyle().ItemSpacing.y});
  label("job", toolbar_job_label(app));
  if (const auto bazis = toolbar_bazis_label(app)) label("bazis", *bazis);
  ImGui::PopStyleVar(2);
}

}  // namespace velk
