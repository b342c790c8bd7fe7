/*
 * Draws the front view into the current toolkit window and turns what happens there into intents.
 * draw_front_view lays an invisible button over the area, reads the pointer's facts from it, and
 * hands them with the App's data to front_view_frame, which returns the paint list, the next state
 * and any command, tooltip or menu request. The App itself is not changed here; the new state goes
 * out as an intent and is met again in a later frame.
 */
#include "velk/window/views/front_view_draw.h"

#include <imgui.h>

#include <algorithm>

#include "app/app.h"
#include "app/front_view_data.h"
#include "app/intent.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/probe.h"
#include "ui/widgets.h"
#include "velk/window/views/context_menus.h"
#include "velk/window/views/front_view_paint.h"
#include "velk/window/views/view_toggles.h"

namespace velk {

namespace {
constexpr const char* front_menu_id = "front_view_menu";

// The pointer's facts for the view's item: the buttons count only while the view holds them,
// and the position only while the pointer is over the view or the view holds it (also in the
// frame it lets go, so that a drag ending outside ends where the pointer is).
PointerFacts pointer_facts() {
  // The item queries below refer to the last item submitted, so this has to be called straight
  // after the view's button.
  const ImGuiIO& io = ImGui::GetIO();
  PointerFacts facts;
  const bool ours = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) || ImGui::IsItemActive() ||
                    ImGui::IsItemDeactivated();
  if (ours && ImGui::IsMousePosValid()) facts.position = ScreenPoint{io.MousePos.x, io.MousePos.y};
  facts.primary_down = ImGui::IsItemActive() && io.MouseDown[0];
  // Unlike the position, this needs the pointer over the view: a release outside opens no menu.
  facts.secondary_released = ImGui::IsItemHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
  facts.ctrl = io.KeyCtrl;
  facts.shift = io.KeyShift;
  facts.alt = io.KeyAlt;
  facts.command = io.KeySuper;
  facts.time = ImGui::GetTime();
  return facts;
}

}  // namespace

void front_view_toolbar(const App& app, Outbox& out) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, ImGui::GetStyle().ItemSpacing.y});
  ImGui::Dummy({8, 0});
  ImGui::SameLine();
  toggle_fronts_button(app, out);
  ImGui::SameLine();
  toggle_open_doors_button(app, out);
  ImGui::PopStyleVar();
}

void draw_front_view(const App& app, Outbox& out) {
  ui::ProbeScope scope("Front view");
  ImGui::Dummy({0, 4});
  front_view_toolbar(app, out);

  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  // At least 1 point each way, because InvisibleButton does not take a size of zero.
  const ViewRect area{at.x, at.y, std::max(avail.x, 1.0f), std::max(avail.y, 1.0f)};
  // Both buttons are named, since by default the item answers to the left one alone.
  ImGui::InvisibleButton("##front_view_area", {area.w, area.h},
                         ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  const PointerFacts facts = pointer_facts();
  if (ui::WidgetProbe* probe = ui::current_probe()) probe->record({.path = probe->path_of("area"), .rect = {area.x, area.y, area.w, area.h}});

  const FrontViewData data = front_view_data(app);
  const FrontViewFrame frame = front_view_frame(front_view_input(app, data, area, facts), app.front_view);

  if (frame.notice) {
    // The button has moved the cursor below the area, so it goes back for the notice to stand at
    // the area's top.
    ImGui::SetCursorScreenPos(at);
    const std::string text = translate(frame.notice->text);
    if (frame.notice->error) ImGui::TextColored({1, 0, 0, 1}, "%s", text.c_str());
    else ImGui::TextWrapped("%s", text.c_str());
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PushClipRect({area.x, area.y}, {area.x + area.w, area.y + area.h}, true);
  paint_view_list(draw, frame.paint);
  draw->PopClipRect();
  if (frame.tooltip) ImGui::SetTooltip("%s", frame.tooltip->c_str());

  // A frame that changes nothing and picks nothing sends no step, so an idle view leaves the
  // Outbox empty.
  if (frame.state != app.front_view || !std::holds_alternative<std::monostate>(frame.pick))
    out.push_back(intent::FrontViewStep{frame.state, frame.pick});
  if (frame.command) out.push_back(intent::RunCommand{frame.command->name, frame.command->params});

  // Opened on one frame but begun on each, as the popup stays up only while BeginPopup is called.
  // Both calls stand at the same ID level, so the name gives the same popup.
  if (frame.open_menu) ImGui::OpenPopup(front_menu_id);
  if (ImGui::BeginPopup(front_menu_id)) {
    ui::ProbeScope menu("Menu");
    std::optional<SelectionAction> chosen;
    selection_context_menu(app, chosen);
    if (chosen) {
      out.push_back(intent::RunSelectionAction{*chosen});
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

}  // namespace velk
