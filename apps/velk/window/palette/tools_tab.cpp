#include "velk/window/palette/tools_tab.h"

#include <imgui.h>

#include <optional>

#include "app/app.h"
#include "app/intent.h"
#include "app/palette_buttons.h"
#include "core/i18n/translate.h"
#include "ui/icon_buttons.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/palette/tool_panels.h"

namespace velk {

namespace {

const ImVec4 notice_colour{245 / 255.f, 158 / 255.f, 59 / 255.f, 1};
constexpr float tile_width = 74, tile_spacing = 4;

void draw_notice(std::string_view english) {
  const std::string text = translate(english);
  ImGui::PushStyleColor(ImGuiCol_Text, notice_colour);
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of("notice"), .rect = ui::last_item_rect(), .value = text});
}

// A section open when first shown; true while open.
bool palette_section(std::string_view english) {
  const std::string title = translate(english);
  const bool open = ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
  ui::record_last_item(english, true, ImGui::IsItemClicked(), {});
  return open;
}

// The group's buttons left to right, wrapped when the row is full; the clicked one's action.
void draw_group(std::string_view group, const std::vector<PaletteButton>& buttons, std::optional<PaletteAction>& action) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ui::pt({tile_spacing, tile_spacing}));
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  bool first = true;
  for (const PaletteButton& b : buttons) {
    if (b.group != group) continue;
    if (!first && ImGui::GetItemRectMax().x + ui::pt(tile_spacing + tile_width) <= right) ImGui::SameLine();
    first = false;
    const std::string hint(b.hint);
    if (ui::tool_button(b.enabled, b.icon, hint.c_str(), b.selected).clicked && b.enabled) action = b.action;
  }
  ImGui::PopStyleVar();
}

// Which panel shows, and for which tool, as one number; 0 for none.
int panel_code(ToolPanel panel, const ArmedTools& tools) {
  int tool = 0;
  if (panel == ToolPanel::Opening && tools.opening) tool = tools.opening->name.empty() ? 0 : tools.opening->name[0];
  if (panel == ToolPanel::Transform) tool = static_cast<int>(tools.modify);
  return static_cast<int>(panel) * 256 + tool;
}

}  // namespace

void draw_tools_tab(const App& app, Outbox& out) {
  const Project* project = active_project(app);
  if (const std::optional<std::string_view> notice = palette_notice(app)) draw_notice(*notice);

  const std::vector<PaletteButton> buttons = palette_buttons(app);
  std::optional<PaletteAction> action;
  for (const std::string_view group : palette_groups()) {
    ImGui::PushID(group.data(), group.data() + group.size());
    if (palette_section(group)) {
      ui::ProbeScope scope(group);
      draw_group(group, buttons, action);
    }
    ImGui::PopID();
  }

  // The action applies before the panel is drawn: the panel shows the tools as it leaves them.
  ArmedTools tools = app.tools;
  if (action) {
    std::optional<RulerState> ruler = app.ruler;
    (void)change_armed_tools(tools, ruler, *action, project);
    out.push_back(intent::RunPaletteAction{std::move(*action)});
  }
  const ToolPanel panel = tool_panel(tools, project != nullptr);
  const ImGuiID shown_key = ImGui::GetID("shown_panel");
  if (panel == ToolPanel::None) {
    if (tools.opening || tools.modify != ModifyTool::None || tools.fastener.on || tools.guide) ImGui::Separator();
    ImGui::GetStateStorage()->SetInt(shown_key, 0);
    return;
  }
  ImGui::Separator();
  // A panel that has just appeared is scrolled into view: the sections above fill a short tab.
  if (const int shown = panel_code(panel, tools); ImGui::GetStateStorage()->GetInt(shown_key, 0) != shown) {
    ImGui::SetScrollHereY(0);
    ImGui::GetStateStorage()->SetInt(shown_key, shown);
  }
  const ArmedTools before = tools;
  Outbox asked;
  switch (panel) {
    case ToolPanel::Guide:
      if (project) show_guide_panel(*project, tools, asked);
      break;
    case ToolPanel::Opening: show_opening_panel(*project, tools); break;
    case ToolPanel::Transform: show_transform_panel(app, tools, asked); break;
    case ToolPanel::Fastener: show_fastener_panel(app, *project, tools, asked); break;
    case ToolPanel::None: break;
  }
  // The tools as the panel left them come first: its commands may use them (the fastener kind).
  if (tools != before) out.push_back(intent::SetArmedTools{std::move(tools)});
  out.insert(out.end(), std::make_move_iterator(asked.begin()), std::make_move_iterator(asked.end()));
}

}  // namespace velk
