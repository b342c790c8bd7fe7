#include <imgui.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/start_page_rows.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/tooltip.h"
#include "ui/widgets.h"
#include "velk/window/chrome/chrome.h"

namespace velk {

namespace {
// Text anchored at its left edge and vertical centre.
void text_left_centre(ImDrawList& dl, float size, ImVec2 at, ui::Rgba colour, const std::string& text,
                      const ImVec4* clip = nullptr) {
  dl.AddText(ImGui::GetFont(), size, {at.x, at.y - size / 2}, ui::to_imu32(colour), text.c_str(), nullptr, 0, clip);
}
void text_centred(ImDrawList& dl, float size, ImVec2 at, ui::Rgba colour, const std::string& text) {
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
  dl.AddText(ImGui::GetFont(), size, {at.x - extent.x / 2, at.y - extent.y / 2}, ui::to_imu32(colour), text.c_str());
}

std::optional<std::filesystem::path> sample_model() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) return std::nullopt;
  return list_examples(here);
}
}  // namespace

void draw_start_page(const App& app, ui::Rect area, Outbox& out) {
  const float x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  dl.AddRectFilled({x0, y0}, {x0 + 300, y1}, ui::to_imu32(strip_dark));
  dl.AddRectFilled({x0 + 300, y0}, {x1, y1}, ui::to_imu32(strip_light));
  text_left_centre(dl, 28, {x0 + 34, y0 + 70}, strip_text, "VELK");
  text_left_centre(dl, 12, {x0 + 34, y0 + 98}, strip_faint_text, translate(msg("Version 0.5.0")));

  std::optional<Intent> action;
  for (const StartAction& row : start_page_actions(sample_model())) {
    const ImVec2 min{x0 + row.rect.x, y0 + row.rect.y}, max{min.x + row.rect.w, min.y + row.rect.h};
    ImGui::SetCursorScreenPos(min);
    const std::string label = translate(row.label);
    ImGui::PushID(row.label.data(), row.label.data() + row.label.size());
    const bool clicked = ImGui::InvisibleButton("##action", {row.rect.w, row.rect.h});
    ImGui::PopID();
    const bool hovered = ImGui::IsItemHovered();
    ui::record_last_item(row.label, true, clicked, "");
    dl.AddRect(min, max, ui::to_imu32(hovered ? strip_text : strip_muted_text), 2, 0, 1);
    text_left_centre(dl, 14, {min.x + 16, (min.y + max.y) / 2}, strip_text, label);
    if (clicked) action = row.click;
  }

  dl.AddText(ImGui::GetFont(), 22, {x0 + 336, y0 + 40}, ui::to_imu32(strip_text), translate(msg("Recent")).c_str());
  const std::vector<std::filesystem::path> recent = load_recent_files(*app.platform);
  std::optional<std::filesystem::path> open;
  for (std::size_t i = 0; i < recent.size(); ++i) {
    const std::optional<PageRect> rect = recent_row_rect(i, area.w, area.h);
    if (!rect) break;
    const ImVec2 min{x0 + rect->x, y0 + rect->y}, max{min.x + rect->w, min.y + rect->h};
    const std::string full = recent[i].string();
    ImGui::SetCursorScreenPos(min);
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = rect->w > 0 && ImGui::InvisibleButton("##recent", {rect->w, rect->h});
    ImGui::PopID();
    const bool hovered = rect->w > 0 && ImGui::IsItemHovered();
    if (rect->w > 0) ui::record_last_item("recent/" + std::to_string(i), true, clicked, full);
    if (hovered) {
      dl.AddRectFilled(min, max, ui::to_imu32({92, 104, 124, 128} /* half opacity */), 2);
      ui::delayed_tooltip(full.c_str());
    }
    const RecentRowText text = recent_row_text(recent[i]);
    const ImVec4 clip(min.x + 2, min.y + 2, max.x - 2, max.y - 2);
    text_left_centre(dl, 14, {min.x + 10, min.y + 13}, strip_text, text.name, &clip);
    if (!text.folder.empty()) text_left_centre(dl, 12, {min.x + 10, min.y + 30}, strip_faint_text, text.folder, &clip);
    if (clicked) open = recent[i];
  }
  if (recent.empty()) {
    const float cx = (x0 + 336 + x1) / 2, cy = (y0 + 40 + y1) / 2;
    text_centred(dl, 18, {cx, cy}, strip_text, translate(msg("There is nothing here yet.")));
    text_centred(dl, 14, {cx, cy + 26}, strip_muted_text, translate(msg("To get started, create or open a project.")));
  }
  // The whole area is the page's.
  ImGui::SetCursorScreenPos({x0, y0});
  ImGui::Dummy({area.w, area.h});

  if (open) out.emplace_back(intent::OpenFile{*open});
  if (action) out.push_back(*action);
}

}  // namespace velk
