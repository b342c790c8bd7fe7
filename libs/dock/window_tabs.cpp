/*
 * Supplies the dock with the window's own tabs: titles, permissions, size limits, the starting
 * layout and the colours. Tab ids index the title table directly, and ids past its end get an
 * empty title and no permissions. Actions from the user pass through app_tab_flags before they
 * change the state.
 */
#include "dock/window_tabs.h"

#include <array>

#include "core/util/message.h"

namespace velk {

namespace {

// Listed in the order of AppTab's values, because app_tab_title uses the id as the index.
constexpr std::array<std::string_view, app_tab_count> app_tab_titles = {
    msg("Tools"),           msg("3D"),      msg("Front view"), msg("Parts"),    msg("Cutting"),
    msg("Model structure"), msg("Project"), msg("Properties"), msg("Hardware"), msg("AI assistant")};

StackEntry<TabId> fixed_entry(AppTab tab, float size, bool open) {
  return {EntrySizeKind::Fixed, size, open, tab_id(tab)};
}

StackEntry<TabId> auto_entry(AppTab tab, bool open) { return {EntrySizeKind::Auto, 0, open, tab_id(tab)}; }

DockNode<TabId> side_by_side(DockNode<TabId> first, DockNode<TabId> second, SplitSizeKind kind, float size) {
  DockSplit<TabId> split;
  split.vertical = false;
  *split.first = std::move(first);
  *split.second = std::move(second);
  split.size_kind = kind;
  split.size = size;
  return {std::move(split)};
}

// Takes 0xRRGGBB. Each cast keeps the low byte, so 0x3D8BFD shifted by 8 gives 0x8B for green.
constexpr DockColor opaque(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), 255};
}

}  // namespace

std::string_view app_tab_title(TabId tab) { return tab < app_tab_count ? app_tab_titles[tab] : std::string_view(); }

TabFlags app_tab_flags(TabId tab) {
  if (tab >= app_tab_count || tab == tab_id(AppTab::View3D)) return {false, false, false, false};
  return {.movable = true, .floatable = true, .closable = false, .accepts_tabs = true};
}

SizeLimits app_tab_size_limits(TabId) { return {}; }

// The columns are fixed at 280 on the left and 400 on the right, and "3D" gets the width between
// them. Within a stack the entry sizes act as shares of the body height, so 600 and 260 need not
// add up to it.
AppDockState default_dock_layout() {
  DockStack<TabId> left{{fixed_entry(AppTab::Tools, 600, true), fixed_entry(AppTab::Project, 260, true),
                         auto_entry(AppTab::Hardware, false)}};
  DockStack<TabId> right{{fixed_entry(AppTab::Assistant, 440, true), fixed_entry(AppTab::ModelStructure, 220, true),
                          auto_entry(AppTab::Properties, true)}};
  DockNode<TabId> middle{DockTabs<TabId>{0, {tab_id(AppTab::View3D)}}};
  AppDockState state;
  state.root = side_by_side({std::move(left)},
                            side_by_side(std::move(middle), {std::move(right)}, SplitSizeKind::SecondFixed, 400),
                            SplitSizeKind::FirstFixed, 280);
  return state;
}

// The permissions bind only actions that come this way; dock_apply_from_app can close a tab that
// is refused here.
DockStatus dock_apply_from_ui(AppDockState& state, AppDockAction action) {
  return dock_apply_with_filter<TabId>(state, std::move(action), app_tab_flags);
}

// Fields not set here, such as the header height, the gap and the labels, keep the values of
// `base`.
DockStyle app_dock_style(DockStyle base) {
  base.min_pane = 96;
  base.separator_stroke = {1, opaque(0x232930)};
  base.body_fill = opaque(0x3C4452);
  base.header_fill = opaque(0x3B4453);
  base.header_active_fill = opaque(0x4E5A6E);
  base.text_active = opaque(0xD7DBE0);
  base.text_inactive = opaque(0xA3AAB4);
  base.accent = opaque(0x3D8BFD);
  return base;
}

}  // namespace velk
