#include "velk/window/tab_contents.h"

#include <imgui.h>

#include <array>
#include <string>

#include "velk/window/chat/chat_panel.h"
#include "velk/window/dock_tabs/tab_frame.h"
#include "velk/window/editors/properties_tab.h"
#include "velk/window/frame_gpu.h"
#include "velk/window/views/four_views.h"
#include "velk/window/project_tabs/project_tab.h"
#include "velk/window/project_tabs/structure_tab.h"
#include "velk/window/palette/tools_tab.h"
#include "velk/window/production/production_tabs.h"
#include "velk/window/side/hardware_tab.h"
#include "velk/window/views/front_view_draw.h"

namespace velk {

namespace {

using TabDraw = void (*)(const App&, Outbox&);

// The central tabs show the view the window has chosen, whatever the tab.
void draw_central_view(const App& app, Outbox& out) {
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
      show_four_views(app, frame_scene_renderer(), out);
      return;
  }
}

// The content of each tab, by id; none draws the placeholder.
constexpr std::array<TabDraw, app_tab_count> tab_draws = {
    draw_tools_tab,       // Tools
    draw_central_view,    // 3D
    draw_central_view,    // Front view
    draw_central_view,    // Parts
    draw_central_view,    // Cutting
    draw_structure_tab,   // Model structure
    draw_project_tab,     // Project
    draw_properties_tab,  // Properties
    draw_hardware_tab,    // Hardware
    show_chat_panel,      // AI assistant
};

}  // namespace

void draw_tab_content(const App& app, TabId tab, Outbox& out) {
  if (tab >= tab_draws.size()) return;
  draw_in_tab_frame(tab_frame(tab, app.main_view), [&] {
    if (const TabDraw draw = tab_draws[tab]) {
      draw(app, out);
      return;
    }
    draw_tab_placeholder(app_tab_title(tab));
  });
}

}  // namespace velk
