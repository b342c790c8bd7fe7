#include "velk/window/tab_contents.h"

#include <imgui.h>

#include <array>
#include <string>

#include "app/app.h"
#include "velk/window/chat/chat_panel.h"
#include "velk/window/dock_tabs/tab_frame.h"
#include "velk/window/editors/properties_tab.h"
#include "velk/window/views/four_views.h"
#include "velk/window/project_tabs/project_tab.h"
#include "velk/window/project_tabs/structure_tab.h"
#include "velk/window/palette/tools_tab.h"
#include "velk/window/production/production_tabs.h"
#include "velk/window/side/hardware_tab.h"
#include "velk/window/views/front_view_draw.h"

namespace velk {

namespace {

using TabDraw = void (*)(const App&, SceneRenderer&, Outbox&);

// A tab that draws no 3D view.
template <void (*Draw)(const App&, Outbox&)>
void without_renderer(const App& app, SceneRenderer&, Outbox& out) {
  Draw(app, out);
}

// The central tabs show the view the window has chosen, whatever the tab.
void draw_central_view(const App& app, SceneRenderer& renderer, Outbox& out) {
  if (const auto failure = central_build_failure(app)) {
    draw_build_failure(*failure);
    return;
  }
  switch (app.main_view) {
    case MainView::Parts:
      draw_parts_tab(app, out);
      return;
    case MainView::Cutting:
      draw_cutting_tab(app, out);
      return;
    case MainView::Front:
      draw_front_view(app, out);
      return;
    case MainView::ThreeD:
      show_four_views(app, renderer, out);
      return;
  }
}

// The content of each tab, by id; none draws the placeholder.
constexpr std::array<TabDraw, app_tab_count> tab_draws = {
    without_renderer<draw_tools_tab>,       // Tools
    draw_central_view,                      // 3D
    draw_central_view,                      // Front view
    draw_central_view,                      // Parts
    draw_central_view,                      // Cutting
    without_renderer<draw_structure_tab>,   // Model structure
    without_renderer<draw_project_tab>,     // Project
    without_renderer<draw_properties_tab>,  // Properties
    without_renderer<draw_hardware_tab>,    // Hardware
    without_renderer<show_chat_panel>,      // AI assistant
};

}  // namespace

void draw_tab_content(const App& app, TabId tab, SceneRenderer& renderer, Outbox& out) {
  if (tab >= tab_draws.size()) return;
  draw_in_tab_frame(tab_frame(tab, app.main_view), [&] {
    if (const TabDraw draw = tab_draws[tab]) {
      draw(app, renderer, out);
      return;
    }
    draw_tab_placeholder(app_tab_title(tab));
  });
}

}  // namespace velk
