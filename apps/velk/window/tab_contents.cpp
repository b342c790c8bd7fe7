#include "velk/window/tab_contents.h"

#include <imgui.h>

#include <array>
#include <string>

#include "core/i18n/translate.h"
#include "velk/window/frame_gpu.h"
#include "velk/window/views/three_d_view.h"

namespace velk {

namespace {

using TabDraw = void (*)(const App&, Outbox&);

// Until its content is built, a tab shows its title.
void draw_tab_placeholder(TabId tab) {
  const std::string title = translate(app_tab_title(tab));
  ImGui::TextDisabled("%s", title.c_str());
}

// The central tab shows the main view the App has chosen.
void draw_central_view(const App& app, Outbox& out) {
  switch (app.main_view) {
    case MainView::ThreeD: draw_three_d_view(app, frame_scene_renderer(), out); return;
    default: draw_tab_placeholder(tab_id(AppTab::View3D)); return;
  }
}

// The content of each tab, by id; none draws the placeholder.
constexpr std::array<TabDraw, app_tab_count> tab_draws = {
    nullptr,  // Tools
    draw_central_view,  // 3D
    nullptr,  // Front view
    nullptr,  // Parts
    nullptr,  // Cutting
    nullptr,  // Model structure
    nullptr,  // Project
    nullptr,  // Properties
    nullptr,  // Hardware
    nullptr,  // AI assistant
};

}  // namespace

void draw_tab_content(const App& app, TabId tab, Outbox& out) {
  if (tab >= tab_draws.size()) return;
  if (const TabDraw draw = tab_draws[tab]) {
    draw(app, out);
    return;
  }
  draw_tab_placeholder(tab);
}

}  // namespace velk
