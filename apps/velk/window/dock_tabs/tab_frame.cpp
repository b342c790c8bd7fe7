/*
 * Picks the frame for a dock tab's content and draws the content in it. tab_frame turns a tab and
 * the current main view into a TabFrame, and draw_in_tab_frame either runs the body directly or
 * wraps it in an ImGui child window with margins. central_build_failure decides whether a message
 * is due and draw_build_failure draws it.
 */
#include "velk/window/dock_tabs/tab_frame.h"

#include <imgui.h>

#include <string>

#include "app/app.h"
#include "core/i18n/translate.h"

namespace velk {

namespace {

// Left and right must match: only left reaches the child window, whose padding is the same on both
// sides.
constexpr TabMargins side_tab_margins{10, 10, 6, 8};

struct ScrolledTab {
  AppTab tab;
  std::string_view id;
};
constexpr ScrolledTab scrolled_tabs[] = {
    {AppTab::Tools, "tools"}, {AppTab::ModelStructure, "structure"}, {AppTab::Project, "project"}, {AppTab::Properties, "props"}};

// Relies on the enum keeping the central tabs in one unbroken run from View3D to Cutting.
bool is_central(TabId tab) { return tab >= tab_id(AppTab::View3D) && tab <= tab_id(AppTab::Cutting); }

}  // namespace

TabFrame tab_frame(TabId tab, MainView view) {
  for (const ScrolledTab& s : scrolled_tabs)
    if (tab == tab_id(s.tab)) return {TabFrameKind::Scroll, s.id, side_tab_margins};
  if (tab == tab_id(AppTab::Hardware)) return {TabFrameKind::Margins, {}, {8, 8, 8, 8}};
  if (is_central(tab) && (view == MainView::Parts || view == MainView::Cutting))
    return {TabFrameKind::Margins, {}, {12, 12, 8, 8}};
  return {};  // the assistant, the front view and the 3D area draw into the whole area
}

void draw_in_tab_frame(const TabFrame& frame, const std::function<void()>& body) {
  if (frame.kind == TabFrameKind::Direct) {
    body();
    return;
  }
  // The child's padding gives the side and top margins; a spacer below the content the bottom.
  const TabMargins& m = frame.margins;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {m.left, m.top});
  const bool scroll = frame.kind == TabFrameKind::Scroll;
  // A child without a border ignores the pushed padding unless AlwaysUseWindowPadding is set.
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysUseWindowPadding |
                                 (scroll ? ImGuiWindowFlags_None : ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::BeginChild(scroll ? std::string(frame.scroll_id).c_str() : "frame", {0, 0}, false, flags);
  // Popped before the body runs, so windows opened inside it keep the usual padding.
  ImGui::PopStyleVar();
  body();
  // The padding already leaves m.top below the content, so only the difference is added: 8 - 6 = 2
  // for the side tabs, nothing for Hardware's equal margins.
  if (m.bottom > m.top) ImGui::Dummy({0, m.bottom - m.top});
  ImGui::EndChild();
}

void draw_tab_placeholder(std::string_view english_title) {
  const std::string title = translate(english_title);
  ImGui::TextDisabled("%s", title.c_str());
}

std::optional<std::string_view> central_build_failure(const App& app) {
  if (app.main_view != MainView::Parts && app.main_view != MainView::Cutting) return std::nullopt;
  if (!app.built_parts.error) return std::nullopt;
  return *app.built_parts.error;
}

void draw_build_failure(std::string_view message) {
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0, 0, 1));
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(message.data(), message.data() + message.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

}  // namespace velk
