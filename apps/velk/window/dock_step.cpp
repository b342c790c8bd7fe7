#include "velk/window/dock_step.h"

#include <imgui.h>

#include "app/app.h"
#include "app/intent.h"
#include "core/i18n/translate.h"
#include "dock/area/dock_area.h"
#include "ui/ui_scale.h"
#include "velk/window/tab_contents.h"

namespace velk {

namespace {

// The App behind the dock: every tab's content comes from the tab table.
class AppTabViewer final : public TabViewer<TabId> {
 public:
  AppTabViewer(const App& app, SceneRenderer& renderer, Outbox& out) : app_(app), renderer_(renderer), out_(out) {}
  void ui(DockArea&, TabId tab) override { draw_tab_content(app_, tab, renderer_, out_); }

 private:
  const App& app_;
  SceneRenderer& renderer_;
  Outbox& out_;
};

const DockTabCallbacks<TabId>& app_tab_callbacks() {
  static const DockTabCallbacks<TabId> callbacks{
      [](TabId tab) { return translate(app_tab_title(tab)); }, app_tab_flags, app_tab_size_limits};
  return callbacks;
}

}  // namespace

void show_dock_area(const App& app, SceneRenderer& renderer, Outbox& out) {
  // The App is only read while drawing: its layout changes after the frame's drawing step.
  const DockStyle style = scaled_dock_style(app_dock_style(dock_style_from_toolkit(ImGui::GetStyle())), ui::interface_scale());
  AppTabViewer viewer(app, renderer, out);
  const DockAreaResult result = dock_area_show(
      {.id = app_dock_id, .state = &app.dock, .style = &style, .callbacks = &app_tab_callbacks(), .viewer = &viewer});
  for (const AppDockAction& action : result.actions) out.emplace_back(intent::Dock{action});
}

}  // namespace velk
