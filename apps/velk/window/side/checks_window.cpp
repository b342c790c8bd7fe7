#include "velk/window/side/checks_window.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "app/app.h"
#include "app/checks_window.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/id_memory.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"

namespace velk {

namespace {
constexpr float checks_width = 460, findings_height_limit = 400;

// A wrapped line of text that reacts to clicks like a button.
bool clickable_line(std::string_view name, const std::string& text) {
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  const bool hovered = ImGui::IsItemHovered();
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  const bool clicked = hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .clicked = clicked, .value = text});
  return clicked;
}
}  // namespace

void checks_findings_list(std::span<const Issue> findings, std::optional<std::vector<std::size_t>>& clicked) {
  for (std::size_t i = 0; i < findings.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    if (clickable_line(fmt::format("finding {}", i), finding_line(findings[i])) && !findings[i].parts.empty())
      clicked = findings[i].parts;
    ImGui::PopID();
  }
}

void checks_window_body(std::span<const Issue> findings, std::optional<std::vector<std::size_t>>& clicked) {
  if (findings.empty())
    ui::label("no problems",
              translate(msg("No problems: no intersections, fasteners and hardware in place, parts fit the sheet, doors "
                            "and drawers open freely, cut-outs clear of the units.")));
  // As high as the lines need (a wrapped line counts one, the scroll bar shows the rest), at most the limit.
  const float wanted = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(findings.size()) +
                       ImGui::GetStyle().WindowPadding.y * 2;
  if (ImGui::BeginChild("findings", {0, std::min(wanted, ui::pt(findings_height_limit))})) checks_findings_list(findings, clicked);
  ImGui::EndChild();
}

void show_checks_window(const App& app, Outbox& out) {
  if (!app.check_findings) return;
  const std::vector<Issue>& findings = *app.check_findings;
  // Fitted to the findings whenever it appears: a size kept from an earlier check with fewer lines
  // would show a sliver of a longer list.
  ImGui::SetNextWindowSize(ui::first_window_size({checks_width, 0}, {60, 60}), ImGuiCond_Appearing);
  bool open = true;
  const std::string title = ui::window_id(checks_window_title(findings), "checks");
  std::optional<std::vector<std::size_t>> clicked;
  if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope("Checks");
    checks_window_body(findings, clicked);
  }
  ImGui::End();
  if (clicked) out.push_back(intent::SelectFinding{std::move(*clicked)});
  if (!open) out.push_back(intent::CloseChecks{});
}

}  // namespace velk
