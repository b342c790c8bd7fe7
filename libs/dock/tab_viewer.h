#pragma once
// What the dock asks of the application's tabs. The dock never knows what a tab holds: it asks
// the per-tab callbacks for titles, permissions and size limits, and the viewer to draw. The
// viewer is borrowed for one drawing of the dock.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "dock/dock_geometry.h"
#include "dock/dock_guard.h"
#include "dock/dock_state.h"
#include "dock/dock_style.h"

namespace velk {

// Where a tab draws: the drawing half's handle on a child area of the window's surface.
class DockArea;

// The per-tab queries, held by the dock as three callbacks.
template <DockTab Tab>
struct DockTabCallbacks {
  std::function<std::string(Tab)> title;
  std::function<TabFlags(Tab)> flags;
  std::function<SizeLimits(Tab)> size_limits;
};

template <DockTab Tab>
class TabViewer {
 public:
  virtual ~TabViewer() = default;

  // Draws the content of a tab into the area given.
  virtual void ui(DockArea& area, Tab tab) = 0;

  // The text of the tab's header and of the menus that list tabs.
  virtual std::string header_text(DockArea&, Tab, std::string_view title, const DockStyle&, DockColor) {
    return std::string(title);
  }

  // The text of one of the dock's own menu labels (float, move, close).
  virtual std::string label_text(DockArea&, std::string_view label, const DockStyle&, DockColor) {
    return std::string(label);
  }

  // Called first when a tab's context menu is drawn, to add entries.
  virtual void context_menu_extra(DockArea&, Tab) {}

  // The width kept free at the right end of a group's tab bar.
  virtual float trailing_width(std::span<const Tab>, Tab, bool) { return 0; }

  // Draws into that width; called only when it is above 0.
  virtual void trailing_ui(DockArea&, std::span<const Tab>, Tab, bool) {}
};

}  // namespace velk
