#pragma once
// The window's own tabs as the dock sees them: one-byte ids, English titles (the window
// translates them when shown), permissions, size limits, the layout the window starts with and
// its look. Every start of the window begins with this layout; it is never saved.
#include <cstdint>
#include <string_view>

#include "dock/dock_action.h"
#include "dock/dock_error.h"
#include "dock/dock_geometry.h"
#include "dock/dock_guard.h"
#include "dock/dock_state.h"
#include "dock/dock_style.h"

namespace velk {

using TabId = std::uint8_t;

enum class AppTab : TabId {
  Tools = 0,
  View3D = 1,  // the central view: the front view, the parts, the cutting maps or the 3D area
  FrontView = 2,
  Parts = 3,
  Cutting = 4,
  ModelStructure = 5,
  Project = 6,
  Properties = 7,
  Hardware = 8,
  Assistant = 9,
};

inline constexpr std::size_t app_tab_count = 10;

constexpr TabId tab_id(AppTab tab) { return static_cast<TabId>(tab); }

using AppDockState = DockState<TabId>;
using AppDockAction = DockAction<TabId>;

// The English title, or an empty text for an id that is no tab of the window.
std::string_view app_tab_title(TabId tab);

// "3D" allows nothing (its group shows no tab bar and takes no other tab); every other tab may be
// moved, floated and joined, and none closed. An id that is no tab of the window allows nothing.
TabFlags app_tab_flags(TabId tab);

SizeLimits app_tab_size_limits(TabId tab);

// A left column of Tools, Project and Hardware, "3D" in the middle, and a right column of the
// assistant, Model structure and Properties.
AppDockState default_dock_layout();

// The user's actions from the dock area, under the window's tab permissions.
DockStatus dock_apply_from_ui(AppDockState& state, AppDockAction action);

// The window's look of the dock, over the style taken from the toolkit.
DockStyle app_dock_style(DockStyle base);

// The dock's interaction id in the window.
inline constexpr std::string_view app_dock_id = "dock";

}  // namespace velk
