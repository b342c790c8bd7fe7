/*
 * Paints the start page into the current ImGui window: a 300-point strip with the name and the
 * action rows, and beside it the recent files. Places are kept in points from the area's corner
 * and multiplied by the interface scale just before drawing. Rows are hand-drawn over invisible
 * buttons, which leaves the hit testing to ImGui. A click is held in a local until the page is
 * complete and then goes to the outbox as an intent.
 */
#include <imgui.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/platform/platform.h"
#include "app/start_page_rows.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/tooltip.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"
#include "velk/window/chrome/chrome.h"

namespace velk {

namespace {
// Text anchored at its left edge and vertical centre.
void text_left_centre(ImDrawList& dl, float size, ImVec2 at, ui::Rgba colour, const std::string& text,
                      const ImVec4* clip = nullptr) {
  // AddText wants the top-left corner, so half the size is taken off: 28-pixel text centred on y
  // 70 starts at y 56. The 0 is the wrap width and turns wrapping off.
  dl.AddText(ImGui::GetFont(), size, {at.x, at.y - size / 2}, ui::to_imu32(colour), text.c_str(), nullptr, 0, clip);
}
void text_centred(ImDrawList& dl, float size, ImVec2 at, ui::Rgba colour, const std::string& text) {
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
  dl.AddText(ImGui::GetFont(), size, {at.x - extent.x / 2, at.y - extent.y / 2}, ui::to_imu32(colour), text.c_str());
}

// The error_code overload keeps an unreadable working directory from throwing; the page then has
// no sample to offer.
std::optional<std::filesystem::path> sample_model() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) return std::nullopt;
  return list_examples(here);
}
}  // namespace

void draw_start_page(const App& app, ui::Rect area, Outbox& out) {
  const float x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
  // The page's places are points from its top-left corner.
  const float s = ui::interface_scale();
  // `at` adds the area's corner but `scaled` does not, so whoever uses a scaled rectangle must add
  // x0 and y0. At scale 1.5 the point (34, 70) lies 51 pixels right of the corner and 105 below
  // it.
  const auto at = [&](float x, float y) { return ImVec2{x0 + x * s, y0 + y * s}; };
  const auto scaled = [&](const PageRect& r) { return PageRect{r.x * s, r.y * s, r.w * s, r.h * s}; };
  ImDrawList& dl = *ImGui::GetWindowDrawList();
  dl.AddRectFilled({x0, y0}, {x0 + 300 * s, y1}, ui::to_imu32(strip_dark));
  dl.AddRectFilled({x0 + 300 * s, y0}, {x1, y1}, ui::to_imu32(strip_light));
  text_left_centre(dl, 28 * s, at(34, 70), strip_text, "VELK");
  text_left_centre(dl, 12 * s, at(34, 98), strip_faint_text, translate(msg("Version 0.5.0")));

  std::optional<Intent> action;
  for (const StartAction& row : start_page_actions(sample_model())) {
    const PageRect rect = scaled(row.rect);
    const ImVec2 min{x0 + rect.x, y0 + rect.y}, max{min.x + rect.w, min.y + rect.h};
    ImGui::SetCursorScreenPos(min);
    const std::string label = translate(row.label);
    // Every action row uses the same "##action", so the pushed label tells them apart. Both ends
    // of the label are passed because it need not end in a null byte, and the untranslated text
    // keeps the ID the same in each language.
    ImGui::PushID(row.label.data(), row.label.data() + row.label.size());
    const bool clicked = ImGui::InvisibleButton("##action", {rect.w, rect.h});
    ImGui::PopID();
    const bool hovered = ImGui::IsItemHovered();
    ui::record_last_item(row.label, true, clicked, "");
    dl.AddRect(min, max, ui::to_imu32(hovered ? strip_text : strip_muted_text), 2 * s, 0, s);
    text_left_centre(dl, 14 * s, {min.x + 16 * s, (min.y + max.y) / 2}, strip_text, label);
    if (clicked) action = row.click;
  }

  dl.AddText(ImGui::GetFont(), 22 * s, at(336, 40), ui::to_imu32(strip_text), translate(msg("Recent")).c_str());
  const std::vector<std::filesystem::path> recent = load_recent_files(*app.platform);
  std::optional<std::filesystem::path> open;
  for (std::size_t i = 0; i < recent.size(); ++i) {
    // The row layout works in points, so the area is divided by the scale going in and the result
    // is multiplied by it coming out. The first row without a rectangle ends the list.
    std::optional<PageRect> rect = recent_row_rect(i, area.w / s, area.h / s);
    if (!rect) break;
    rect = scaled(*rect);
    const ImVec2 min{x0 + rect->x, y0 + rect->y}, max{min.x + rect->w, min.y + rect->h};
    const std::string full = recent[i].string();
    ImGui::SetCursorScreenPos(min);
    ImGui::PushID(static_cast<int>(i));
    // ImGui does not accept an invisible button of zero width, so a row squeezed to nothing gets
    // none. The hover test needs the same guard, since it would otherwise answer for the item
    // before.
    const bool clicked = rect->w > 0 && ImGui::InvisibleButton("##recent", {rect->w, rect->h});
    ImGui::PopID();
    const bool hovered = rect->w > 0 && ImGui::IsItemHovered();
    if (rect->w > 0) ui::record_last_item("recent/" + std::to_string(i), true, clicked, full);
    // Drawn before the row's text, so that the highlight lies under it.
    if (hovered) {
      dl.AddRectFilled(min, max, ui::to_imu32({92, 104, 124, 128} /* half opacity */), 2 * s);
      ui::delayed_tooltip(full.c_str());
    }
    const RecentRowText text = recent_row_text(recent[i]);
    const ImVec4 clip(min.x + 2 * s, min.y + 2 * s, max.x - 2 * s, max.y - 2 * s);
    text_left_centre(dl, 14 * s, {min.x + 10 * s, min.y + 13 * s}, strip_text, text.name, &clip);
    if (!text.folder.empty())
      text_left_centre(dl, 12 * s, {min.x + 10 * s, min.y + 30 * s}, strip_faint_text, text.folder, &clip);
    if (clicked) open = recent[i];
  }
  if (recent.empty()) {
    // The middle of the space right of and below the heading's corner: at scale 1, a 1000 × 700
    // area at the origin gives (668, 370).
    const float cx = (x0 + 336 * s + x1) / 2, cy = (y0 + 40 * s + y1) / 2;
    text_centred(dl, 18 * s, {cx, cy}, strip_text, translate(msg("There is nothing here yet.")));
    text_centred(dl, 14 * s, {cx, cy + 26 * s}, strip_muted_text, translate(msg("To get started, create or open a project.")));
  }
  // The whole area is the page's.
  ImGui::SetCursorScreenPos({x0, y0});
  // Moving the cursor alone does not extend the window's content; an item of the full size has to
  // follow.
  ImGui::Dummy({area.w, area.h});

  if (open) out.emplace_back(intent::OpenFile{*open});
  if (action) out.push_back(*action);
}

}  // namespace velk
