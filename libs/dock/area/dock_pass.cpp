#include "dock/area/dock_pass.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "dock/dock_tree.h"
#include "dock/dock_validate.h"
#include "dock/stack_geometry.h"
#include "ui/probe.h"
#include "ui/temporary_memory.h"
#include "ui/ui_scale.h"

namespace velk::dock_area_detail {

namespace {

ImGuiID dock_key(std::string_view dock_id, std::string_view salt) {
  const ImGuiID seed = ImHashStr(dock_id.data(), dock_id.size());
  return ImHashStr(salt.data(), salt.size(), seed);
}

ImVec2 min_of(const ScreenRect& r) { return {r.x0, r.y0}; }
ImVec2 max_of(const ScreenRect& r) { return {r.x1, r.y1}; }
ImVec2 size_of(const ScreenRect& r) { return {r.width(), r.height()}; }

ScreenRect shrunk(const ScreenRect& r, float by) { return {r.x0 + by, r.y0 + by, r.x1 - by, r.y1 - by}; }

std::string path_text(std::span<const std::uint8_t> path) {
  std::string out = "split:";
  for (const std::uint8_t step : path) out += static_cast<char>('0' + step);
  return out;
}

std::string tab_id_text(std::string_view salt, Tab tab) { return std::string(salt) + ":" + std::to_string(tab); }

constexpr TabFlags no_flags{false, false, false, false};

}  // namespace

ImU32 im_colour(DockColor c) {
  if (c.a == 0) return IM_COL32(0, 0, 0, 0);
  // ImGui blends straight colours; the dock's are premultiplied.
  const auto straight = [&](std::uint8_t v) { return static_cast<int>(std::min(255.0, std::round(v * 255.0 / c.a))); };
  return IM_COL32(straight(c.r), straight(c.g), straight(c.b), c.a);
}

MemoryKeys::MemoryKeys(std::string_view dock_id)
    : drag(dock_key(dock_id, "drag")),
      group_drag(dock_key(dock_id, "group-drag")),
      owned(dock_key(dock_id, "owned-interactions")),
      focused_tab(dock_key(dock_id, "tab")) {}

DockPass::DockPass(const DockAreaInput& input)
    : input_(input),
      state_(*input.state),
      style_(*input.style),
      callbacks_(*input.callbacks),
      viewer_(*input.viewer),
      context_{*input.style, input.callbacks->size_limits, input.callbacks->flags},
      keys_(input.id),
      memory_(ui::temporary_memory()) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  screen_ = {0, 0, display.x, display.y};
  font_ = ImGui::GetFont();
  font_size_ = style_.font.size;
}

void DockPass::clear_drags() {
  (void)memory_.take<TabDrag<Tab>>(keys_.drag);
  (void)memory_.take<GroupDrag<Tab>>(keys_.group_drag);
  if (const auto* owned = memory_.get<std::vector<ImGuiID>>(keys_.owned)) {
    const ImGuiID active = ImGui::GetActiveID();
    if (active != 0 && std::find(owned->begin(), owned->end(), active) != owned->end()) ImGui::ClearActiveID();
  }
}

DockAreaResult DockPass::run() {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ScreenRect rect{at.x, at.y, at.x + avail.x, at.y + avail.y};
  if (const auto valid = validate_dock_state(state_); !valid) {
    clear_drags();
    result_.error = valid.error();
    return std::move(result_);
  }
  if (!validate_dock_style(style_) || !rect_acceptable(rect)) {
    clear_drags();
    result_.error = DockError::InvalidGeometry;
    return std::move(result_);
  }
  ui::ProbeScope scope(input_.id);
  ImGui::PushID(input_.id.data(), input_.id.data() + input_.id.size());
  if (state_.root) {
    std::vector<std::uint8_t> path;
    node_ui(*state_.root, rect, path);
  }
  floating_groups();
  group_drag_step();
  tab_drag_step();
  ImGui::PopID();
  // The dock takes its whole rectangle, whatever its content reached.
  ImGui::SetCursorScreenPos(at);
  ImGui::Dummy(avail);
  if (owned_.size() > max_owned_ids) owned_.resize(max_owned_ids);
  memory_.put(keys_.owned, std::move(owned_));
  return std::move(result_);
}

void DockPass::node_ui(const DockNode<Tab>& node, const ScreenRect& rect, std::vector<std::uint8_t>& path) {
  if (!rect_acceptable(rect)) return;
  if (const auto* group = std::get_if<DockTabs<Tab>>(&node.value)) {
    tab_group_ui(group->tabs, group->active, rect, false);
  } else if (const auto* stack = std::get_if<DockStack<Tab>>(&node.value)) {
    stack_ui(*stack, rect);
  } else {
    split_ui(std::get<DockSplit<Tab>>(node.value), rect, path);
  }
}

void DockPass::split_ui(const DockSplit<Tab>& split, const ScreenRect& rect, std::vector<std::uint8_t>& path) {
  const SizeLimits first = node_size_limits(context_, *split.first, path.size() + 2);
  const SizeLimits second = node_size_limits(context_, *split.second, path.size() + 2);
  // A fixed length is kept in points and shown at the interface scale.
  const float scale = ui::interface_scale();
  const bool fixed = split.size_kind != SplitSizeKind::Fraction;
  const float shown_size = fixed ? split.size * scale : split.size;
  const auto sizing = size_split(rect, split.vertical, split.size_kind, shown_size, style_.gap, first, second);
  if (!sizing) return;
  path.push_back(0);
  node_ui(*split.first, sizing->layout.first, path);
  path.back() = 1;
  node_ui(*split.second, sizing->layout.second, path);
  path.pop_back();
  const auto moved =
      separator_handle(path_text(path), sizing->layout.separator, !split.vertical, sizing->layout.first_length, sizing->range);
  if (!moved) return;
  if (const auto size = drag_split_separator(*sizing, split.size_kind, shown_size, *moved))
    push(DockResizeSplit{path, size->kind, size->kind == SplitSizeKind::Fraction ? size->size : size->size / scale});
}

void DockPass::stack_ui(const DockStack<Tab>& stack, const ScreenRect& rect) {
  const std::vector<StackPane> panes = stack_panes(stack, style_.min_pane);
  const StackLayout layout = stack_layout(rect, panes, style_.header_height);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  for (std::size_t i = 0; i < stack.entries.size() && i < layout.panes.size(); ++i) {
    const StackEntry<Tab>& entry = stack.entries[i];
    const StackPaneShape& shape = layout.panes[i];
    const ScreenRect whole{shape.header.x0, shape.header.y0, shape.header.x1, shape.body ? shape.body->y1 : shape.header.y1};
    tab_header(entry.tab, shape.header, entry.open, whole, ui::pt(collapse_width));
    const ScreenRect collapse{std::max(shape.header.x0, shape.header.x1 - ui::pt(collapse_width)), shape.header.y0,
                              shape.header.x1, shape.header.y1};
    if (rect_acceptable(collapse)) {
      const std::string id = tab_id_text("collapse", entry.tab);
      if (hit_area(id, collapse)) push(DockSetOpen<Tab>{!entry.open, entry.tab});
      draw_centred_text(list, collapse, entry.open ? "−" : "+", style_.text_active);
    }
    if (entry.open && shape.body) tab_body(entry.tab, *shape.body);
    areas_.push_back({true, whole, shape.header, {{entry.tab, shape.header}}, true,
                      callbacks_.flags(entry.tab).accepts_tabs, entry.tab});
  }
  for (const StackHandle& handle : layout.handles) {
    const Tab upper = stack.entries[handle.upper].tab, lower = stack.entries[handle.lower].tab;
    const SizeLimits upper_limits = callbacks_.size_limits(upper), lower_limits = callbacks_.size_limits(lower);
    const auto at_rest = drag_stack_handle(layout, panes, handle, upper_limits, lower_limits, style_.min_pane, 0);
    if (!at_rest) continue;
    const auto moved = separator_handle(tab_id_text("stack-resize", upper), handle.rect, false, at_rest->value, at_rest->range);
    if (!moved) continue;
    if (const auto drag = drag_stack_handle(layout, panes, handle, upper_limits, lower_limits, style_.min_pane, *moved)) {
      push(DockSetStackSize<Tab>{EntrySizeKind::Fixed, drag->upper_weight, upper});
      push(DockSetStackSize<Tab>{EntrySizeKind::Fixed, drag->lower_weight, lower});
    }
  }
}

void DockPass::tab_group_ui(std::span<const Tab> tabs, std::size_t active, const ScreenRect& rect, bool floating) {
  if (active >= tabs.size()) return;
  if (tabs.size() == 1 && callbacks_.flags(tabs[0]) == no_flags) {
    tab_body(tabs[0], rect);
    areas_.push_back({false, rect, {}, {}, !floating, false, tabs[0]});
    return;
  }
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const ScreenRect bar{rect.x0, rect.y0, rect.x1, rect.y0 + std::min(style_.header_height, rect.height())};
  list.AddRectFilled(min_of(bar), max_of(bar), im_colour(style_.header_fill));
  float x = rect.x0;
  if (floating) {
    const ScreenRect handle{x, bar.y0, std::min(x + ui::pt(move_handle_width), rect.x1), bar.y1};
    move_handle(tabs, handle, rect);
    x = handle.x1;
  }
  float right = bar.x1;
  const float trailing = viewer_.trailing_width(tabs, tabs[active], floating);
  if (std::isfinite(trailing) && trailing > 0) {
    const float width = std::min(trailing, std::max(0.0f, bar.x1 - x));
    right = bar.x1 - width;
    const ScreenRect strip{right, bar.y0, bar.x1, bar.y1};
    if (rect_acceptable(strip)) {
      ImGui::SetCursorScreenPos(min_of(strip));
      ImGui::PushID(tab_id_text("header", tabs[active]).c_str());
      ImGui::BeginChild("trailing", size_of(strip), false, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoBackground);
      DockArea area(strip);
      viewer_.trailing_ui(area, tabs, tabs[active], floating);
      ImGui::EndChild();
      ImGui::PopID();
    }
  }
  std::vector<float> desired;
  desired.reserve(tabs.size());
  for (const Tab tab : tabs) {
    const std::string text = header_text(tab, style_.text_inactive);
    desired.push_back(font_->CalcTextSizeA(font_size_, FLT_MAX, 0, text.c_str()).x + ui::pt(header_padding));
  }
  const HeaderShares shares =
      share_lengths(desired, active, std::max(0.0f, right - x), ui::pt(least_header_width), ui::pt(overflow_button_width));
  std::vector<HeaderSlot<Tab>> slots;
  for (const Tab tab : tabs) slots.push_back({tab, {}});
  for (const auto& [index, width] : shares.shown) {
    const ScreenRect header{x, bar.y0, x + width, bar.y1};
    tab_header(tabs[index], header, index == active, rect);
    slots[index].rect = header;
    x += width;
  }
  if (!shares.hidden.empty() && shares.overflow_width > 0)
    overflow_button(tabs, shares.hidden, {x, bar.y0, std::min(x + shares.overflow_width, bar.x1), bar.y1}, tabs[active]);
  areas_.push_back({true, rect, bar, std::move(slots), !floating, callbacks_.flags(tabs[active]).accepts_tabs, tabs[active]});
  tab_body(tabs[active], {rect.x0, bar.y1, rect.x1, rect.y1});
  if (style_.separator_stroke.width > 0)
    ImGui::GetWindowDrawList()->AddRect(min_of(rect), max_of(rect), im_colour(style_.separator_stroke.color), 0, 0,
                                        style_.separator_stroke.width);
}

bool DockPass::tab_header(Tab tab, const ScreenRect& header, bool active, const ScreenRect& group, float inactive_right) {
  if (!rect_acceptable(header)) return false;
  const TabFlags flags = callbacks_.flags(tab);
  const std::string text = header_text(tab, active ? style_.text_active : style_.text_inactive);
  const ScreenRect reacting{header.x0, header.y0, std::max(header.x0 + 1, header.x1 - inactive_right), header.y1};
  ImGui::PushID(tab_id_text("tab", tab).c_str());
  ImGui::SetCursorScreenPos(min_of(reacting));
  bool pressed = ImGui::InvisibleButton("##header", size_of(reacting), ImGuiButtonFlags_MouseButtonLeft);
  owned_.push_back(ImGui::GetItemID());
  const bool hovered = ImGui::IsItemHovered();
  const bool held = ImGui::IsItemActive();
  const bool right_clicked = ImGui::IsItemClicked(ImGuiMouseButton_Right);

  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddRectFilled(min_of(header), max_of(header),
                     im_colour(active || hovered ? style_.header_active_fill : style_.header_fill));
  draw_centred_text(list, header, text, active ? style_.text_active : style_.text_inactive);

  // A press that moved is a drag, never a click.
  const auto* drag = memory_.get<TabDrag<Tab>>(keys_.drag);
  const bool dragging_this = drag && drag->tab == tab;
  if (held && flags.movable && !drag) {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 press = io.MouseClickedPos[0];
    if (io.MousePos.x != press.x || io.MousePos.y != press.y) {
      const ScreenPoint grab{std::clamp(press.x - header.x0, 0.0f, header.width()),
                             std::clamp(press.y - header.y0, 0.0f, header.height())};
      memory_.put(keys_.drag, TabDrag<Tab>{{press.x, press.y}, group, grab, tab});
    }
  }
  pressed = pressed && !dragging_this;
  if (pressed) {
    push(DockFocus<Tab>{tab});
    result_.focused = tab;
  }
  record(callbacks_.title(tab), header, pressed);
  if (right_clicked) ImGui::OpenPopup("menu");
  tab_context_menu(tab, flags, group);
  ImGui::PopID();
  return pressed;
}

void DockPass::tab_context_menu(Tab tab, const TabFlags& flags, const ScreenRect& group) {
  if (!ImGui::BeginPopup("menu")) return;
  ui::ProbeScope scope(callbacks_.title(tab));
  DockArea area(group);
  viewer_.context_menu_extra(area, tab);
  const auto entry = [&](const std::string& label) {
    const bool chosen = ImGui::MenuItem(label.c_str());
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    record(label, {lo.x, lo.y, hi.x, hi.y}, chosen);
    return chosen;
  };
  if (flags.movable) {
    if (flags.floatable && entry(viewer_.label_text(area, style_.float_label, style_, style_.text_active))) {
      const float step = ui::pt(24);
      const ScreenRect moved{group.x0 + step, group.y0 + step, group.x1 + step, group.y1 + step};
      push(DockFloat<Tab>{dock_rect_of(clamp_rect_into(moved, screen_)), tab});
    }
    const std::string move = viewer_.label_text(area, style_.move_label, style_, style_.text_active);
    const bool open = ImGui::BeginMenu(move.c_str());
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    record(move, {lo.x, lo.y, hi.x, hi.y}, false);
    if (open) {
      ui::ProbeScope submenu(move);
      for (const Tab other : list_dock_tabs(state_)) {
        if (other == tab || !callbacks_.flags(other).accepts_tabs) continue;
        if (entry(header_text(other, style_.text_active)))
          push(DockMove<Tab>{false, no_tab<Tab>, tab, other});
      }
      ImGui::EndMenu();
    }
  }
  if (flags.closable && entry(viewer_.label_text(area, style_.close_label, style_, style_.text_active)))
    push(DockClose<Tab>{tab});
  ImGui::EndPopup();
}

void DockPass::tab_body(Tab tab, const ScreenRect& body) {
  if (!rect_acceptable(body)) return;
  ImGui::GetWindowDrawList()->AddRectFilled(min_of(body), max_of(body), im_colour(style_.body_fill));
  ImGui::SetCursorScreenPos(min_of(body));
  ImGui::PushID(tab_id_text("body", tab).c_str());
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::BeginChild("body", size_of(body), false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground);
  ImGui::PopStyleVar();
  DockArea area(body);
  viewer_.ui(area, tab);
  const ImGuiIO& io = ImGui::GetIO();
  if (ImGui::IsMouseClicked(0) && rect_contains(body, {io.MousePos.x, io.MousePos.y}) &&
      ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows))
    result_.focused = tab;
  ImGui::EndChild();
  ImGui::PopID();
}

void DockPass::overflow_button(std::span<const Tab> tabs, std::span<const std::size_t> hidden, const ScreenRect& button,
                               Tab active) {
  if (!rect_acceptable(button)) return;
  ImGui::PushID(tab_id_text("overflow", active).c_str());
  const bool clicked = hit_area("##overflow", button);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  draw_centred_text(list, button, "…", style_.text_active);
  record("…", button, clicked);
  if (clicked) ImGui::OpenPopup("hidden");
  if (ImGui::BeginPopup("hidden")) {
    ui::ProbeScope scope("…");
    for (const std::size_t index : hidden) {
      const Tab tab = tabs[index];
      const std::string text = header_text(tab, style_.text_active);
      const bool chosen = ImGui::MenuItem(text.c_str());
      const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
      record(text, {lo.x, lo.y, hi.x, hi.y}, chosen);
      if (chosen) {
        push(DockFocus<Tab>{tab});
        result_.focused = tab;
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

void DockPass::move_handle(std::span<const Tab> tabs, const ScreenRect& handle, const ScreenRect& group) {
  if (!rect_acceptable(handle)) return;
  ImGui::PushID(tab_id_text("move-group", tabs[0]).c_str());
  ImGui::SetCursorScreenPos(min_of(handle));
  ImGui::InvisibleButton("##move", size_of(handle));
  owned_.push_back(ImGui::GetItemID());
  ImGui::PopID();
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  const float mid_x = (handle.x0 + handle.x1) / 2, mid_y = (handle.y0 + handle.y1) / 2;
  ImGui::GetWindowDrawList()->AddLine({mid_x, mid_y - ui::pt(5)}, {mid_x, mid_y + ui::pt(5)}, im_colour(style_.separator_stroke.color),
                                      style_.separator_stroke.width);
  const bool all_movable = std::all_of(tabs.begin(), tabs.end(), [&](Tab t) { return callbacks_.flags(t).movable; });
  if (!all_movable) return;
  if (ImGui::IsItemActivated()) memory_.put(keys_.group_drag, GroupDrag<Tab>{tabs[0], dock_rect_of(group)});
  const ImVec2 delta = ImGui::GetIO().MouseDelta;
  if (ImGui::IsItemActive() && memory_.get<GroupDrag<Tab>>(keys_.group_drag) && !escape_pressed() &&
      (delta.x != 0 || delta.y != 0)) {
    const ScreenRect moved{group.x0 + delta.x, group.y0 + delta.y, group.x1 + delta.x, group.y1 + delta.y};
    push(DockSetFloatingRect<Tab>{dock_rect_of(clamp_rect_into(moved, screen_)), tabs[0]});
  }
}

void DockPass::floating_groups() {
  if (!rect_acceptable(screen_)) return;
  struct Drawn {
    int order;
    std::size_t index;
  };
  std::vector<Drawn> order;
  for (std::size_t i = 0; i < state_.floating.size(); ++i) {
    const auto& group = state_.floating[i];
    if (group.tabs.empty()) continue;
    const std::string name = "##" + std::string(input_.id) + tab_id_text("floating", group.tabs[0]);
    ImGuiWindow* window = ImGui::FindWindowByName(name.c_str());
    order.push_back({window ? ImGui::FindWindowDisplayIndex(window) : -1, i});
  }
  std::stable_sort(order.begin(), order.end(), [](const Drawn& a, const Drawn& b) { return a.order < b.order; });
  for (const Drawn& drawn : order) {
    const FloatingGroup<Tab>& group = state_.floating[drawn.index];
    const DockNode<Tab> node{DockTabs<Tab>{group.active, group.tabs}};
    const SizeLimits limits = node_size_limits(context_, node);
    const float width = std::clamp(group.rect.width, limits.min_width, std::max(limits.min_width, limits.max_width));
    const float height = std::clamp(group.rect.height, limits.min_height, std::max(limits.min_height, limits.max_height));
    const ScreenRect rect =
        clamp_rect_into({group.rect.x, group.rect.y, group.rect.x + width, group.rect.y + height}, screen_);
    if (input_.focused != no_tab<Tab> && std::find(group.tabs.begin(), group.tabs.end(), input_.focused) != group.tabs.end()) {
      ImGui::SetNextWindowFocus();
      memory_.put(keys_.focused_tab, input_.focused);
    }
    floating_window(group, rect);
  }
}

void DockPass::floating_window(const FloatingGroup<Tab>& group, const ScreenRect& rect) {
  const std::string name = "##" + std::string(input_.id) + tab_id_text("floating", group.tabs[0]);
  ImGui::SetNextWindowPos(min_of(rect));
  ImGui::SetNextWindowSize(size_of(rect));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(im_colour(style_.body_fill)));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::Begin(name.c_str(), nullptr, flags);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  ImGui::PushID(input_.id.data(), input_.id.data() + input_.id.size());
  tab_group_ui(group.tabs, group.active, rect, true);

  const ScreenRect grip = clamp_rect_into({rect.x1 - ui::pt(grip_size), rect.y1 - ui::pt(grip_size), rect.x1, rect.y1}, rect);
  const HandleState handle = handle_over_bodies("resize", grip);
  const bool hovered = handle.hovered, held = handle.held;
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNWSE);
  if (hovered || held)
    ImGui::GetWindowDrawList()->AddLine({grip.x0, grip.y1}, {grip.x1, grip.y0}, im_colour(style_.accent), ui::pt(2));
  const ImVec2 delta = ImGui::GetIO().MouseDelta;
  if (held && (delta.x != 0 || delta.y != 0)) {
    const DockNode<Tab> node{DockTabs<Tab>{group.active, group.tabs}};
    const SizeLimits limits = node_size_limits(context_, node);
    const float least_w = std::max(limits.min_width, ui::pt(40));
    const float least_h = std::max(limits.min_height, style_.header_height + ui::pt(20));
    const float most_w = std::max(least_w, std::min(limits.max_width, screen_.width()));
    const float most_h = std::max(least_h, std::min(limits.max_height, screen_.height()));
    const float w = std::clamp(rect.width() + delta.x, least_w, most_w);
    const float h = std::clamp(rect.height() + delta.y, least_h, most_h);
    push(DockSetFloatingRect<Tab>{{rect.x0, rect.y0, w, h}, group.tabs[0]});
  }
  ImGui::PopID();
  ImGui::End();
}

std::optional<float> DockPass::separator_handle(const std::string& id, const ScreenRect& rect, bool along_x, float value,
                                                LengthRange range) {
  if (!std::isfinite(rect.x0) || !std::isfinite(rect.y0) || !std::isfinite(rect.x1) || !std::isfinite(rect.y1) ||
      !std::isfinite(value) || !(range.lo <= range.hi))
    return std::nullopt;
  const ScreenRect reacting = along_x ? ScreenRect{rect.x0 - ui::pt(handle_reach), rect.y0, rect.x1 + ui::pt(handle_reach), rect.y1}
                                      : ScreenRect{rect.x0, rect.y0 - ui::pt(handle_reach), rect.x1, rect.y1 + ui::pt(handle_reach)};
  if (!rect_acceptable(reacting)) return std::nullopt;
  const HandleState handle = handle_over_bodies(id, reacting);
  const ImGuiID widget = handle.id;
  const bool hovered = handle.hovered, held = handle.held;
  record(id, reacting, false);
  float movement = 0;
  if (held) {
    const ImVec2 delta = ImGui::GetIO().MouseDelta;
    movement = along_x ? delta.x : delta.y;
  }
  // The last handle pressed keeps the keyboard until another widget takes it: the arrows step it.
  if (handle.activated) ImGui::SetFocusID(widget, ImGui::GetCurrentWindow());
  if (ImGui::GetFocusID() == widget && !ImGui::GetIO().WantTextInput) {
    const int minus = ImGui::GetKeyIndex(along_x ? ImGuiKey_LeftArrow : ImGuiKey_UpArrow);
    const int plus = ImGui::GetKeyIndex(along_x ? ImGuiKey_RightArrow : ImGuiKey_DownArrow);
    if (ImGui::IsKeyPressed(minus)) movement -= ui::pt(keyboard_step);
    if (ImGui::IsKeyPressed(plus)) movement += ui::pt(keyboard_step);
  }
  if (hovered || held || ImGui::GetFocusID() == widget)
    ImGui::GetWindowDrawList()->AddRectFilled(min_of(rect), max_of(rect), im_colour(style_.accent));
  if (hovered || held) ImGui::SetMouseCursor(along_x ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
  if (movement == 0) return std::nullopt;
  return movement;
}

void DockPass::group_drag_step() {
  const auto* drag = memory_.get<GroupDrag<Tab>>(keys_.group_drag);
  if (!drag) return;
  const FloatingGroup<Tab>* group = floating_group_of(drag->tab);
  if (!group || !std::all_of(group->tabs.begin(), group->tabs.end(), [&](Tab t) { return callbacks_.flags(t).movable; })) {
    (void)memory_.take<GroupDrag<Tab>>(keys_.group_drag);
    return;
  }
  if (escape_pressed()) {
    const GroupDrag<Tab> ended = *memory_.take<GroupDrag<Tab>>(keys_.group_drag);
    push(DockSetFloatingRect<Tab>{ended.rect, ended.tab});
    ImGui::ClearActiveID();
    return;
  }
  if (!ImGui::GetIO().MouseDown[0]) (void)memory_.take<GroupDrag<Tab>>(keys_.group_drag);
}

void DockPass::tab_drag_step() {
  const auto* stored = memory_.get<TabDrag<Tab>>(keys_.drag);
  if (!stored) return;
  const ImGuiIO& io = ImGui::GetIO();
  const bool held = io.MouseDown[0], released = io.MouseReleased[0];
  if (escape_pressed() || !layout_holds(state_, stored->tab) || (!held && !released)) {
    (void)memory_.take<TabDrag<Tab>>(keys_.drag);
    if (held) ImGui::ClearActiveID();  // the header would otherwise start the drag again
    return;
  }
  if (!ImGui::IsMousePosValid()) {
    if (released) (void)memory_.take<TabDrag<Tab>>(keys_.drag);
    return;
  }
  const ScreenPoint pointer{io.MousePos.x, io.MousePos.y};
  const bool excluded = std::any_of(input_.excluded.begin(), input_.excluded.end(),
                                    [&](const ScreenRect& r) { return rect_contains(r, pointer); });
  const TabFlags flags = callbacks_.flags(stored->tab);
  const auto target = excluded ? std::nullopt : find_drop_target<Tab>(areas_, pointer, stored->tab);
  if (held && !excluded) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const DockColor a = style_.accent;
    const auto scaled = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(std::round(v * 0.15), 0.0, 255.0)); };
    if (target) {
      const ScreenRect shown = shrunk(target->preview, 1);
      list.AddRectFilled(min_of(shown), max_of(shown), im_colour({scaled(a.r), scaled(a.g), scaled(a.b), scaled(a.a)}));
      list.AddRect(min_of(shown), max_of(shown), im_colour(a), 0, 0, 2);
      if (target->insertion) list.AddRectFilled(min_of(*target->insertion), max_of(*target->insertion), im_colour(a));
    } else if (flags.floatable) {
      const ScreenRect window = floating_drop_rect(*stored, pointer, screen_);
      list.AddRect(min_of(window), max_of(window), im_colour(a), 0, 0, 2);
    }
  }
  if (!released) return;
  const TabDrag<Tab> drag = *memory_.take<TabDrag<Tab>>(keys_.drag);
  if (excluded) return;
  const auto action = tab_release_action(drag, pointer, target, flags.floatable, floating_group_of(drag.tab) != nullptr, screen_);
  if (action && dock_action_would_apply(state_, *action, callbacks_.flags)) {
    push(*action);
    result_.focused = drag.tab;
  }
}

DockPass::HandleState DockPass::handle_over_bodies(const std::string& id, const ScreenRect& rect) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  HandleState out;
  out.id = window->GetID(id.c_str());
  owned_.push_back(out.id);
  ImGui::KeepAliveID(out.id);
  (void)ImGui::ItemAdd(ImRect(min_of(rect), max_of(rect)), out.id);
  // Over this window or one of its children (no popup or floating window above), and not taken by
  // a widget drawn before it (a header it touches).
  const bool over_window = g.HoveredWindow && g.HoveredWindow->RootWindow == window->RootWindow;
  out.hovered = over_window && ImGui::IsMouseHoveringRect(min_of(rect), max_of(rect), false) &&
                (g.HoveredId == 0 || g.HoveredId == out.id) && (g.ActiveId == 0 || g.ActiveId == out.id);
  if (out.hovered) ImGui::SetHoveredID(out.id);
  if (out.hovered && ImGui::IsMouseClicked(0) && g.ActiveId == 0) {
    ImGui::SetActiveID(out.id, window);
    out.activated = true;
  }
  if (g.ActiveId == out.id && !g.IO.MouseDown[0]) ImGui::ClearActiveID();
  out.held = g.ActiveId == out.id;
  return out;
}

bool DockPass::hit_area(const std::string& id, const ScreenRect& rect) {
  ImGui::SetCursorScreenPos(min_of(rect));
  const bool clicked = ImGui::InvisibleButton(id.c_str(), size_of(rect));
  owned_.push_back(ImGui::GetItemID());
  return clicked;
}

void DockPass::record(std::string_view label, const ScreenRect& rect, bool clicked) {
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(label), .rect = {rect.x0, rect.y0, rect.width(), rect.height()}, .clicked = clicked});
}

std::string DockPass::header_text(Tab tab, DockColor colour) {
  DockArea area(screen_);
  return viewer_.header_text(area, tab, callbacks_.title(tab), style_, colour);
}

bool DockPass::escape_pressed() const { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false); }

const FloatingGroup<Tab>* DockPass::floating_group_of(Tab tab) const {
  for (const auto& group : state_.floating)
    if (std::find(group.tabs.begin(), group.tabs.end(), tab) != group.tabs.end()) return &group;
  return nullptr;
}

void DockPass::draw_centred_text(ImDrawList& list, const ScreenRect& rect, std::string_view text, DockColor colour) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const ImVec2 size = font_->CalcTextSizeA(font_size_, FLT_MAX, 0, begin, end);
  const ImVec2 at{std::round(rect.x0 + (rect.width() - size.x) / 2), std::round(rect.y0 + (rect.height() - size.y) / 2)};
  const ImVec4 clip{rect.x0, rect.y0, rect.x1, rect.y1};
  list.AddText(font_, font_size_, at, im_colour(colour), begin, end, 0, &clip);
}

}  // namespace velk::dock_area_detail
