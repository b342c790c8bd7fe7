/*
 * Lays the window out as strips and a central area, and draws each as a panel filled by a content
 * function declared elsewhere. The draw functions share no stored layout: each works out the
 * rectangles again from ImGui's display size and the interface scale, so they agree as long as
 * neither changes within a frame. They read the App as const and pass the Outbox on to the content
 * they draw.
 */
#include "velk/window/workplace.h"

#include <imgui.h>

#include "app/app.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/icon_buttons.h"
#include "ui/panels.h"
#include "ui/ui_scale.h"
#include "velk/window/chrome/chrome.h"
#include "velk/window/dock_step.h"
#include "velk/window/look.h"
#include "velk/window/tab_contents.h"

namespace velk {

namespace {
WindowPanels display_panels() {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return window_panels(size.x, size.y, ui::interface_scale());
}
}  // namespace

// Each strip is cut from what the earlier ones left, so the order of the calls is the stacking
// order and the central area must come last. At 1400 by 900 and scale 1 the top strips take 34 +
// 24 + 26 = 84, the status bar 24, and 792 of height remains.
WindowPanels window_panels(float width, float height, float scale) {
  ui::PanelLayout layout({0, 0, width, height});
  WindowPanels p;
  p.toolbar = layout.top(toolbar_height * scale);
  p.menu = layout.top(menu_height * scale);
  p.doc_tabs = layout.top(tab_strip_height * scale);
  p.status = layout.bottom(status_height * scale);
  p.central = layout.central();
  return p;
}

void draw_toolbar(const App& app, Outbox& out) {
  ui::begin_panel("toolbar", display_panels().toolbar, ui::pt({10, 0}), strip_light);
  draw_icon_toolbar(app, out);
  ui::end_panel();
}

void draw_menu_panel(const App& app, Outbox& out) {
  ui::begin_panel("menu", display_panels().menu, ui::pt({6, 2}), strip_light);
  draw_menu_bar(app, out);
  ui::end_panel();
}

void draw_document_tabs(const App& app, Outbox& out) {
  const ui::Rect strip = display_panels().doc_tabs;
  ui::begin_panel("doc_tabs", strip, {0, 0}, strip_dark);
  draw_document_tab_strip(app, strip, out);
  ui::end_panel();
}

void draw_status_bar(const App& app, Outbox& out) {
  // The icon buttons drawn above left the hovered one's tooltip for this bar.
  const std::optional<std::string> tip = ui::take_icon_hover_tip();
  const ui::Rect bar = display_panels().status;
  ui::begin_panel("status", bar, ui::pt({8, 2}), dark_visuals().panel_fill);
  draw_status_line(app, tip, bar, out);
  ui::end_panel();
  // The bar is set off from the work area by the window stroke, as panel edges are.
  ImGui::GetForegroundDrawList()->AddLine({bar.x, bar.y}, {bar.x + bar.w, bar.y},
                                          ui::to_imu32(dark_visuals().window_stroke.colour));
}

void draw_workplace(const App& app, SceneRenderer& renderer, Outbox& out) {
  ui::PanelLayout layout(display_panels().central);
  if (app.show_start_page) {
    // The chat is cut off first, so that the page below gets only the remaining width: 980 of 1400
    // at scale 1.
    ui::begin_panel("start-chat", layout.right(ui::pt(start_chat_width)), ui::pt({10, 8}), ui::rgb(0x3C4452));
    ImGui::TextUnformatted(translate(msg("AI assistant")).c_str());
    draw_tab_content(app, tab_id(AppTab::Assistant), renderer, out);
    ui::end_panel();
    const ui::Rect page = layout.central();
    ui::begin_panel("start", page, {0, 0}, std::nullopt);
    draw_start_page(app, page, out);
    ui::end_panel();
    return;
  }
  ui::begin_panel("central", layout.central(), {0, 0}, strip_dark);
  show_dock_area(app, renderer, out);
  ui::end_panel();
}

}  // namespace velk
