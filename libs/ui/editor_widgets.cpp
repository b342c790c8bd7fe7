/*
 * Draws the editor grid widgets with Dear ImGui: a call lays out the widget, takes this frame's
 * input and returns what the user changed, leaving the storing to the caller. Both drop-down lists
 * run through chooser, which draws the closed box and calls back for the rows while the list is
 * open. Widgets are also recorded for the current probe, if there is one, under a path built from
 * the enclosing probe scopes. Rectangles and hover state are read from the toolkit's last item, so
 * those reads must come before another item is submitted.
 */
#include "ui/editor_widgets.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/temporary_memory.h"
#include "ui/tooltip.h"
#include "ui/ui_scale.h"

namespace velk::ui {

namespace {

constexpr std::string_view none_entry = "—";
// In points, like the widths in the header; pt() converts it where it is used.
constexpr float inline_text_widest = 320;
constexpr double label_tooltip_delay = 0.15;
// An optional size and a coordinate: the only fields of these two widgets.
constexpr FormulaFieldConfig optional_size_field{.min = 1, .max = 3000, .suffix = msg(" mm")};
constexpr FormulaFieldConfig coordinate_field{.min = -20000, .max = 20000};

float text_width(std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; }

Rect rect_at(ImVec2 min, ImVec2 size) { return {min.x, min.y, size.x, size.y}; }

// Corners (10, 20) and (110, 40) become x 10, y 20, width 100, height 20. The toolkit answers for
// the item submitted last.
Rect last_rect() {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void push_id(std::string_view id) { ImGui::PushID(id.data(), id.data() + id.size()); }

// Without a current probe the record is dropped, so callers need no check of their own.
void record(WidgetRecord r) {
  if (WidgetProbe* probe = current_probe()) probe->record(std::move(r));
}

std::string path_of(std::string_view label) {
  const WidgetProbe* probe = current_probe();
  return probe ? probe->path_of(label) : std::string();
}

// One row of an open drop-down list; true when picked.
bool chooser_row(const std::string& text, bool selected) {
  const bool picked = ImGui::Selectable(text.c_str(), selected);
  record({.path = path_of(text), .rect = last_rect(), .clicked = picked, .value = text});
  return picked;
}

// The closed list with its shown text under the id source; `rows` draws the open list.
void chooser(std::string_view id_source, const std::string& shown, float points, const std::function<void()>& rows) {
  const float width = pt(points);
  // Taken before the combo is drawn: while the list is open, the toolkit's current window is the
  // popup, so the closed box is recorded from this position instead of from the last item.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::SetNextItemWidth(width);
  push_id(id_source);
  // A closed text longer than the box ends in "…" before the arrow and shows whole on hover.
  const float room = width - ImGui::GetFrameHeight() - 2 * ImGui::GetStyle().FramePadding.x;
  const std::string preview = fit_text_to_width(shown, room, text_width);
  const bool open = ImGui::BeginCombo("##list", preview.c_str());
  const bool cut = preview != shown;
  if (cut && ImGui::IsItemHovered() && !open) delayed_tooltip(shown.c_str());
  record({.path = path_of(id_source), .rect = rect_at(at, {width, ImGui::GetFrameHeight()}), .value = shown,
          .tooltip = cut ? shown : std::string()});
  if (open) {
    // Puts the rows' probe paths below the list's own path, such as "Editor/edge/MDF 19".
    ProbeScope scope(id_source);
    rows();
    // EndCombo belongs to a BeginCombo that returned true, while the PopID below must run either
    // way to balance push_id.
    ImGui::EndCombo();
  }
  ImGui::PopID();
}

}  // namespace

std::string id_source(std::string_view key, std::uint64_t object_id) {
  std::string s(key);
  s += "##";
  s += std::to_string(object_id);
  return s;
}

bool field_label(std::string_view english, std::string_view hover) {
  const std::string text = translate(english);
  const float label_width = pt(field_label_width);
  const std::string shown = fit_text_to_width(text, label_width, text_width);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float height = ImGui::GetFrameHeight();
  // Reserves the whole cell as one item, so the hover test covers its full width and not just the
  // letters. The text is then painted over it through the draw list, which adds no item.
  ImGui::Dummy({label_width, height});
  const bool hovered = ImGui::IsItemHovered();
  const ImVec2 size = ImGui::CalcTextSize(shown.c_str());
  // A text 50 wide in a cell 128 wide starts 78 from the left edge. In height it is centred: 14 in
  // a frame of 20 leaves 3 above.
  ImGui::GetWindowDrawList()->AddText({at.x + label_width - size.x, at.y + (height - size.y) / 2},
                                      ImGui::GetColorU32(ImGuiCol_Text), shown.c_str());
  std::string tooltip = shown == text ? std::string() : text;
  if (!hover.empty()) {
    if (!tooltip.empty()) tooltip += '\n';
    tooltip += translate(hover);
  }
  if (!tooltip.empty()) {
    // One delay object serves all labels drawn on this thread.
    static thread_local HoverDelay delay;
    tooltip_after(delay, label_tooltip_delay, tooltip.c_str());
  }
  record({.path = path_of(english), .rect = rect_at(at, {label_width, height}), .value = shown, .tooltip = tooltip});
  return hovered;
}

// Keeps the text being typed in the toolkit's temporary memory between frames, since the caller
// passes the stored text again each time. The kept text is stored while the field is active and
// dropped once it is not, so a later edit starts from `current`.
std::optional<std::string> inline_text_edit(std::string_view id_source, const std::string& current) {
  IdMemory& memory = temporary_memory();
  // Hashed with the ID stack of the caller, so the same id source under another pushed ID has its
  // own text. The value serves both as the memory key and as the parent ID of the input.
  const ImGuiID own = ImGui::GetID(id_source.data(), id_source.data() + id_source.size());
  const std::string* kept = memory.get<std::string>(own);
  std::string buffer = kept ? *kept : current;
  const std::string before = buffer;
  // The toolkit's Escape puts the old text back; here every way out of the field keeps the text.
  const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  ImGui::SetNextItemWidth(std::min(ImGui::GetContentRegionAvail().x, pt(inline_text_widest)));
  ImGui::PushOverrideID(own);
  ImGui::InputText("##edit", &buffer);
  ImGui::PopID();
  std::optional<std::string> result;
  if (ImGui::IsItemDeactivated()) {
    // The toolkit has already put its old text into `buffer` by now, so the text held at the start
    // of the frame is brought back.
    if (escape) buffer = before;
    memory.take<std::string>(own);
    // Compared with the stored text, not with `before`: the last frame of an edit often changes
    // nothing, and the edit must still be reported.
    if (buffer != current) result = buffer;
  } else if (ImGui::IsItemActive()) {
    memory.put(own, buffer);
  } else {
    memory.take<std::string>(own);
  }
  record({.path = path_of(id_source), .rect = last_rect(), .changed = buffer != before, .value = buffer,
          .committed = result});
  return result;
}

// `working` starts as the stored name and a clicked row replaces it; comparing the two after the
// list is drawn gives the report. With "Oak 18" stored, picking "MDF 19" gives NameSet, picking
// the dash gives NameSetNone, and picking the stored name again gives NameUnchanged.
NameChoice name_chooser(std::string_view id_source, const std::optional<std::string>& current, std::span<const std::string> names,
                        bool allow_none, std::span<const std::string> shown, float width) {
  // Shown texts are used when their count equals that of the names; otherwise the names themselves
  // are displayed, so the index stays in range.
  const auto shown_of = [&](std::size_t i) -> const std::string& { return shown.size() == names.size() ? shown[i] : names[i]; };
  std::string closed(none_entry);
  if (current) {
    closed = *current;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == *current) {
        closed = shown_of(i);
        break;
      }
  }
  std::optional<std::string> working = current;
  chooser(id_source, closed, width, [&] {
    if (allow_none && chooser_row(std::string(none_entry), !working)) working.reset();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The index keeps rows with equal shown texts apart in the toolkit.
      ImGui::PushID(static_cast<int>(i));
      if (chooser_row(shown_of(i), working == names[i])) working = names[i];
      ImGui::PopID();
    }
  });
  if (!working) return current ? NameChoice{NameSetNone{}} : NameChoice{NameUnchanged{}};
  if (current && *working == *current) return NameUnchanged{};
  return NameSet{*working};
}

// Works as name_chooser does, with the labels translated for display and the untranslated value
// compared and returned.
std::optional<std::string> value_chooser(std::string_view id_source, std::string_view current, std::span<const ValueEntry> entries) {
  std::string closed(current);
  for (const ValueEntry& e : entries)
    if (e.value == current) {
      closed = translate(e.label);
      break;
    }
  std::string working(current);
  chooser(id_source, closed, chooser_width, [&] {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      if (chooser_row(translate(entries[i].label), working == entries[i].value)) working = entries[i].value;
      ImGui::PopID();
    }
  });
  if (working == current) return std::nullopt;
  return working;
}

// The toolkit shows the part before "##" and hashes the whole label, so a box without a text still
// has an ID.
bool checkbox(std::string_view id, bool& ticked, std::string_view text) {
  std::string label(text);
  label += "##";
  label += id;
  const bool toggled = ImGui::Checkbox(label.c_str(), &ticked);
  record({.path = path_of(id), .rect = last_rect(), .clicked = toggled, .changed = toggled, .value = ticked ? "on" : "off"});
  return toggled;
}

// Call it directly after the widget it describes, since no widget is passed in.
void hover_text(std::string_view english) {
  static thread_local HoverDelay delay;
  tooltip_after(delay, label_tooltip_delay, translate(english).c_str());
}

bool section_header(std::string_view english) {
  const std::string title = translate(english);
  const bool open = ImGui::CollapsingHeader(title.c_str());
  record({.path = path_of(english), .rect = last_rect(), .clicked = ImGui::IsItemClicked(), .value = open ? "open" : "closed"});
  return open;
}

OptionalNumberChoice optional_number_field(std::string_view id, const std::optional<double>& current, std::string_view note) {
  push_id(id);
  ProbeScope scope(id);
  OptionalNumberChoice result = NumberUnchanged{};
  bool ticked = current.has_value();
  // The toggle decides the report first; a number committed in the same frame does not override
  // it.
  if (checkbox("on", ticked)) result = ticked ? OptionalNumberChoice{NumberSet{optional_number_ticked}} : NumberOff{};
  ImGui::SameLine();
  // Follows the stored value, not the box: in the frame of the tick 500 is reported while the note
  // is still drawn, and the number field appears once the caller passes a value.
  if (current) {
    double value = *current;
    const FieldResponse r = formula_field("value", value, optional_size_field);
    if (std::holds_alternative<NumberUnchanged>(result) && field_committed(r) && !(value == *current)) result = NumberSet{value};
  } else {
    const std::string shown(note);
    ImGui::TextDisabled("%s", shown.c_str());
    record({.path = path_of("note"), .rect = last_rect(), .value = shown});
  }
  ImGui::PopID();
  return result;
}

// Collects committed axes into a copy of the stored point. From {0, 0, 0}, a commit of 40 on y
// returns {0, 40, 0}. An axis still being edited keeps its stored number in the result.
std::optional<Point3> coordinate_row(std::string_view id, const Point3& current) {
  static constexpr std::array<const char*, 3> axes = {"x", "y", "z"};
  push_id(id);
  ProbeScope scope(id);
  Point3 point = current;
  bool committed = false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine();
    double value = current[i];
    if (field_committed(formula_field(axes[i], value, coordinate_field))) {
      committed = true;
      point[i] = value;
    }
  }
  ImGui::PopID();
  // A coordinate that is not a number always counts as changed.
  const bool differs = !(point[0] == current[0] && point[1] == current[1] && point[2] == current[2]);
  if (committed && differs) return point;
  return std::nullopt;
}

}  // namespace velk::ui
