#pragma once
// The dock drawn with the toolkit: one layout into the current window's free rectangle each
// frame, with the actions the user's clicks and drags asked for. The layout it is given is only
// read; the caller applies the actions afterwards through the guarded path. Between frames the
// dock keeps only its drag records and widget ids in the toolkit's per-id memory.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "dock/dock_error.h"
#include "dock/dock_geometry.h"
#include "dock/dock_style.h"
#include "dock/tab_viewer.h"
#include "dock/window_tabs.h"

namespace velk {

// The child area a tab draws into: the current ImGui window while the viewer's `ui` runs.
class DockArea {
 public:
  explicit DockArea(ScreenRect rect) : rect_(rect) {}
  ScreenRect rect() const { return rect_; }

 private:
  ScreenRect rect_;
};

struct DockAreaInput {
  std::string_view id = app_dock_id;
  const AppDockState* state = nullptr;
  const DockStyle* style = nullptr;
  const DockTabCallbacks<TabId>* callbacks = nullptr;
  TabViewer<TabId>* viewer = nullptr;
  std::span<const ScreenRect> excluded;  // where a dragged tab can be neither dropped nor released
  TabId focused = no_tab<TabId>;         // a tab to bring to the front, none for no_tab
};

struct DockAreaResult {
  std::vector<AppDockAction> actions;  // in the order the user made them
  TabId focused = no_tab<TabId>;       // the tab last focused by a click
  std::optional<DockError> error;      // why nothing was drawn
};

DockAreaResult dock_area_show(const DockAreaInput& input);

// The dock's defaults, with the colours and stroke taken from the toolkit's style.
DockStyle dock_style_from_toolkit(const ImGuiStyle& style);

}  // namespace velk
