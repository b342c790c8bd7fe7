/*
 * Draws the cutting tab from a view worked out anew each frame: the sheet settings or a note, the
 * store row, the list of sheets and the chosen sheet's drawing in the space left over. The app is
 * only read, and changes leave as intents. The default sheet and the store tick travel in one
 * intent, so the row that changes one sends the other along as it stands.
 */
#include <imgui.h>

#include <string>

#include "app/app.h"
#include "app/production/cutting_drawing.h"
#include "app/production/cutting_tab.h"
#include "app/production/production_intents.h"
#include "app/production/production_state.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "app/formula/number_fields.h"
#include "ui/formula_field.h"
#include "ui/widgets.h"
#include "ui/ui_scale.h"
#include "velk/window/production/production_tabs.h"

namespace velk {

namespace {

ImU32 colour_of(const Rgb8& c) { return IM_COL32(c[0], c[1], c[2], 255); }

// Joins the line of the last item, measures what is left there and starts a new line if that is
// too little. With a width of 90 and a spacing of 8, an item stays when 98 is left and wraps at
// 97. The first item has nothing to join.
void same_line_when_it_fits(float width, bool first) {
  if (first) return;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  ImGui::SameLine();
  if (ImGui::GetContentRegionAvail().x < width + spacing) ImGui::NewLine();
}

// The Bazis model's default sheet as four fields; a finished change becomes the tab's new sheet.
void default_sheet_row(const App& app, Outbox& out) {
  // The fields edit a copy, which is compared with the stored sheet at the end.
  SheetSpec sheet = app.production->cutting.default_sheet;
  bool committed = false;
  const auto text = [](std::string_view english) {
    const std::string shown = translate(english);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(shown.c_str());
    ImGui::SameLine();
  };
  text(msg("Sheet for the Bazis model materials"));
  ImGui::SetNextItemWidth(ui::pt(80));
  // The |= evaluates its right side in any case, so all four fields are drawn in every frame. A
  // short-circuiting || would drop the fields after the one just committed.
  committed |= field_committed(ui::formula_field("sheet_length", sheet.length, number_field(NumberField::BazisSheetLength)));
  ImGui::SameLine();
  text("×");
  ImGui::SetNextItemWidth(ui::pt(80));
  committed |= field_committed(ui::formula_field("sheet_width", sheet.width, number_field(NumberField::BazisSheetWidth)));
  ImGui::SameLine();
  text(msg("Kerf"));
  ImGui::SetNextItemWidth(ui::pt(60));
  committed |= field_committed(ui::formula_field("kerf", sheet.kerf, number_field(NumberField::CutKerf)));
  ImGui::SameLine();
  text(msg("Sheet trim"));
  ImGui::SetNextItemWidth(ui::pt(60));
  committed |= field_committed(ui::formula_field("trim", sheet.trim, number_field(NumberField::CutSheetTrim)));
  // A commit that ends on the old values sends nothing.
  if (committed && sheet != app.production->cutting.default_sheet)
    out.push_back(intent::SetCuttingOptions{sheet, app.production->cutting.store_first});
}

void store_row(const App& app, const CuttingTabView& view, Outbox& out) {
  bool ticked = view.store_first;
  if (ui::checkbox(view.store_label.c_str(), ticked))
    out.push_back(intent::SetCuttingOptions{app.production->cutting.default_sheet, ticked});
  if (!view.write_shown) return;
  const std::string label = translate(msg("Write to the store"));
  const std::string tip = translate(msg("Take the used offcuts out of the store and add this order's remainders"));
  // A button is as wide as its text plus the padding on both sides: a text of 100 with a padding
  // of 4 needs 108.
  same_line_when_it_fits(ImGui::CalcTextSize(label.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x, false);
  if (ui::button(label.c_str(), view.write_enabled, tip.c_str())) out.push_back(intent::WriteOffcutStore{});
}

void sheet_row(const CuttingTabView& view, Outbox& out) {
  for (std::size_t i = 0; i < view.entries.size(); ++i) {
    const std::string& label = view.entries[i].label;
    same_line_when_it_fits(ImGui::CalcTextSize(label.c_str()).x, i == 0);
    // Two sheets may have the same label; the index keeps their ids apart.
    ImGui::PushID(static_cast<int>(i));
    const ImVec2 size = ImGui::CalcTextSize(label.c_str());
    const bool clicked = ImGui::Selectable(label.c_str(), i == view.selected, 0, size);
    ui::record_last_item(label, true, clicked, {});
    ImGui::PopID();
    // A click on the sheet already shown sends nothing.
    if (clicked && i != view.selected) out.push_back(intent::SelectCuttingSheet{i});
  }
}

void paint_sheet(const CuttingTabView& view) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  // A tab squeezed to nothing has no area to scale the sheet into.
  if (room.x <= 0 || room.y <= 0) return;
  // Drawing through the draw list takes up no layout space, so the dummy item claims the area.
  ImGui::Dummy(room);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // The rectangles come in screen coordinates, because the cursor's screen position is passed in.
  // They are painted in order, later ones on top. The view's layout and parts have to be set by
  // now.
  for (const SheetPaintRect& r : sheet_drawing(*view.layout, view.sheet, *view.parts, at.x, at.y, room.x, room.y)) {
    const ImVec2 a{r.x, r.y}, b{r.x + r.width, r.y + r.height};
    draw->AddRectFilled(a, b, colour_of(r.fill));
    draw->AddRect(a, b, colour_of(r.outline), 0, 0, r.outline_width);
    if (r.text.empty()) continue;
    ImFont* font = ImGui::GetFont();
    const ImVec2 size = font->CalcTextSizeA(r.text_size, FLT_MAX, 0, r.text.c_str());
    // Centres the text: 40 wide in a rectangle of 100, it starts 30 in. A text of 60 in a
    // rectangle of 40 starts 10 before the left edge, and the clip below cuts both ends where it
    // is asked for.
    const ImVec2 text_at{r.x + (r.width - size.x) / 2, r.y + (r.height - size.y) / 2};
    if (r.clip_text) {
      const ImVec4 clip{a.x, a.y, b.x, b.y};
      draw->AddText(font, r.text_size, text_at, colour_of(r.text_colour), r.text.c_str(), nullptr, 0, &clip);
    } else {
      draw->AddText(font, r.text_size, text_at, colour_of(r.text_colour), r.text.c_str());
    }
  }
}

}  // namespace

void draw_cutting_tab(const App& app, Outbox& out) {
  // The refresh is queued, not run, so the view below still shows the state the app has now.
  out.push_back(intent::RefreshCuttingTab{});
  const CuttingTabView view = cutting_tab_view(app);
  if (view.sheet_row) {
    default_sheet_row(app, out);
  } else {
    ui::label("sheet_note", view.sheet_note, ui::LabelStyle::Dimmed);
  }
  store_row(app, view, out);
  if (view.note) ui::label("note", *view.note, ui::LabelStyle::Dimmed);
  if (view.no_parts) ui::label("no_parts", translate(msg("No parts to cut.")));
  // Without sheets there is nothing to list or paint, and the code below relies on there being
  // one.
  if (view.entries.empty()) return;
  sheet_row(view, out);
  // Pure red, as the workshop knows these lines, rather than the window's softer error colour.
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0, 0, 1));
  for (const std::string& line : view.unfit) ui::label("unfit", line);
  ImGui::PopStyleColor();
  ui::label("sheet_line", view.sheet_line);
  // Comes last, because it takes all the room that is left.
  paint_sheet(view);
}

}  // namespace velk
