#pragma once
// One drawing of the dock: what the call was given, what it collects while drawing (actions,
// drop areas, its own widget ids) and the steps that draw each kind of node. Internal to the
// dock area.
#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dock/area/dock_area.h"
#include "dock/dock_drop.h"
#include "dock/node_size_limits.h"
#include "ui/id_memory.h"

namespace velk::dock_area_detail {

using Tab = TabId;

// The toolkit colour of a premultiplied dock colour.
ImU32 im_colour(DockColor colour);

// The keys of the dock's records in the toolkit's memory, derived from the dock id.
struct MemoryKeys {
  ImGuiID drag = 0, group_drag = 0, owned = 0, focused_tab = 0;
  explicit MemoryKeys(std::string_view dock_id);
};

inline constexpr std::size_t max_owned_ids = 32768;
inline constexpr float collapse_width = 18;
inline constexpr float move_handle_width = 12;
inline constexpr float grip_size = 12;
inline constexpr float header_padding = 24;
inline constexpr float least_header_width = 40;
inline constexpr float overflow_button_width = 22;
inline constexpr float handle_reach = 3;  // a separator reacts this far beyond each side
inline constexpr float keyboard_step = 8;

class DockPass {
 public:
  explicit DockPass(const DockAreaInput& input);

  DockAreaResult run();

 private:
  void node_ui(const DockNode<Tab>& node, const ScreenRect& rect, std::vector<std::uint8_t>& path);
  void split_ui(const DockSplit<Tab>& split, const ScreenRect& rect, std::vector<std::uint8_t>& path);
  void stack_ui(const DockStack<Tab>& stack, const ScreenRect& rect);
  void tab_group_ui(std::span<const Tab> tabs, std::size_t active, const ScreenRect& rect, bool floating);
  // Returns whether the header was clicked (not dragged).
  bool tab_header(Tab tab, const ScreenRect& header, bool active, const ScreenRect& group, float inactive_right = 0);
  void tab_context_menu(Tab tab, const TabFlags& flags, const ScreenRect& group);
  void tab_body(Tab tab, const ScreenRect& body);
  void overflow_button(std::span<const Tab> tabs, std::span<const std::size_t> hidden, const ScreenRect& button,
                       Tab active);
  void move_handle(std::span<const Tab> tabs, const ScreenRect& handle, const ScreenRect& group);
  void floating_groups();
  void floating_window(const FloatingGroup<Tab>& group, const ScreenRect& rect);
  // A split or stack handle: this frame's movement along its axis, none when it did not move.
  std::optional<float> separator_handle(const std::string& id, const ScreenRect& rect, bool along_x, float value,
                                        LengthRange range);
  void tab_drag_step();
  void group_drag_step();
  void clear_drags();

  // An interactive rectangle of the dock; returns whether it was clicked.
  bool hit_area(const std::string& id, const ScreenRect& rect);
  // A handle that may reach over the tabs' bodies (child windows, which would take the pointer
  // from an ordinary widget of the dock's window).
  struct HandleState {
    ImGuiID id = 0;
    bool hovered = false, held = false, activated = false;
  };
  HandleState handle_over_bodies(const std::string& id, const ScreenRect& rect);
  void record(std::string_view label, const ScreenRect& rect, bool clicked);
  std::string header_text(Tab tab, DockColor colour);
  void push(AppDockAction action) { result_.actions.push_back(std::move(action)); }
  bool escape_pressed() const;
  const FloatingGroup<Tab>* floating_group_of(Tab tab) const;
  void draw_centred_text(ImDrawList& list, const ScreenRect& rect, std::string_view text, DockColor colour);

  const DockAreaInput& input_;
  const AppDockState& state_;
  const DockStyle& style_;
  const DockTabCallbacks<Tab>& callbacks_;
  TabViewer<Tab>& viewer_;
  DockContext<Tab> context_;
  MemoryKeys keys_;
  ui::IdMemory& memory_;
  ScreenRect screen_;
  ImFont* font_ = nullptr;
  float font_size_ = 12;
  DockAreaResult result_;
  std::vector<DropArea<Tab>> areas_;
  std::vector<ImGuiID> owned_;
};

}  // namespace velk::dock_area_detail
