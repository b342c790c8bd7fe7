#include "ui/formula_field.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/formula/formula_eval.h"
#include "app/formula/formula_vars.h"
#include "core/i18n/translate.h"
#include "ui/widgets.h"
#include "core/util/number_text.h"
#include "ui/probe.h"
#include "ui/temporary_memory.h"
#include "ui/tooltip.h"
#include "ui/ui_scale.h"

namespace velk::ui {

namespace {

// The standard control width of a formula field is raised to at least this many points.
constexpr float least_field_width = 80;
constexpr double field_tooltip_delay = 0.15;

// While a field is dragged: the dragged number, and for whole numbers the travel not yet turned
// into a whole step.
struct FieldDrag {
  double value = 0;
  double pending = 0;
};

// While a field is typed into: the text, the number it last read as, and whether the text field
// has taken the keyboard.
struct FieldTyping {
  std::string text;
  std::optional<double> typed;
  bool focus_requested = false;
  bool activated = false;
  int frames_waiting = 0;
};

// Frames a text field may wait for the keyboard focus before typing is given up.
constexpr int typing_focus_frames = 3;

// Bounds a caller passes the wrong way round give the lowest one rather than undefined behaviour.
double limited(double v, const FormulaFieldConfig& config, bool whole) {
  v = std::max(config.min, std::min(v, config.max));
  return whole ? std::trunc(v) : v;
}

double rounded_to_decimals(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

std::string shown_text(double value, const FormulaFieldConfig& config, bool whole) {
  std::string text = config.translate_prefix ? translate(config.prefix) : std::string(config.prefix);
  text += formula_field_number_text(value, whole ? 0 : config.max_decimals);
  text += translate(config.suffix);
  return text;
}

// The next frame starts with the toolkit's "a text field has the keyboard" (what the shortcuts
// look at), as an active text field makes it.
void claim_text_input() { GImGui->WantTextInputNextFrame = 1; }

bool dragged_past_threshold() {
  // As ImGui's own drags: half the click-drag threshold starts a drag.
  return ImGui::IsMouseDragPastThreshold(ImGuiMouseButton_Left, ImGui::GetIO().MouseDragThreshold * 0.5f);
}

FieldResponse draw_formula_field(const char* id, double& value, const FormulaFieldConfig& config, bool whole) {
  FieldResponse response;
  IdMemory& memory = temporary_memory();
  ImGui::PushID(id);
  const ImGuiID field_id = ImGui::GetID("field");
  const ImGuiID drag_key = ImHashStr("drag_in_progress", 0, field_id);
  const ImGuiID typing_key = ImHashStr("typing", 0, field_id);
  const double from_caller = value;

  // A drag goes on from the dragged number while the caller has not stored it yet.
  std::optional<FieldDrag> drag;
  if (const FieldDrag* kept = memory.get<FieldDrag>(drag_key)) {
    drag = *kept;
    value = kept->value;
  }
  value = limited(value, config, whole);
  const std::string tooltip = formula_tooltip();

  std::string recorded_text;
  if (FieldTyping* typing = memory.get<FieldTyping>(typing_key)) {
    // From the click on, the keyboard is the field's: the frames before its text field takes the
    // focus count as typing, so a key pressed then never runs a shortcut as well.
    claim_text_input();
    const float width = std::max(pt(least_field_width), ImGui::CalcTextSize(typing->text.c_str()).x +
                                                        2 * ImGui::GetStyle().FramePadding.x);
    if (!typing->focus_requested) {
      ImGui::SetKeyboardFocusHere();
      typing->focus_requested = true;
    }
    // Escape ends typing but keeps what was taken: ImGui would put the old text back.
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    ImGui::SetNextItemWidth(width);
    const bool text_changed = ImGui::InputText("##text", &typing->text, ImGuiInputTextFlags_AutoSelectAll);
    // A text that does not read (yet) stands for nothing: ending there keeps the caller's number.
    if (text_changed && !escape) {
      const std::optional<double> read = eval_formula(typing->text);
      typing->typed = read ? std::optional(limited(*read, config, whole)) : std::nullopt;
    }
    // A caller that stores only what was committed passes its own number each frame: the typed
    // one stands over it until typing ends.
    if (typing->typed) value = *typing->typed;
    if (ImGui::IsItemActive()) typing->activated = true;
    recorded_text = typing->text;
    const bool left = ImGui::IsItemDeactivated() || (!typing->activated && ++typing->frames_waiting > typing_focus_frames);
    response.typing = !left;
    if (left) {
      response.typing_ended = typing->activated;
      memory.take<FieldTyping>(typing_key);
    }
  } else {
    const std::string text = shown_text(value, config, whole);
    const float width = std::max(pt(least_field_width), ImGui::CalcTextSize(text.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x);
    const bool clicked = ImGui::Button((text + "###field").c_str(), {width, 0});
    if (ImGui::IsItemHovered() || ImGui::IsItemActive()) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    const bool dragging = ImGui::IsItemActive() && dragged_past_threshold();
    if (dragging) {
      if (!drag) drag = FieldDrag{value, 0};
      const ImVec2 delta = ImGui::GetIO().MouseDelta;
      const double travel = (delta.x - delta.y) * config.speed;
      if (whole) {
        drag->pending += travel;
        const double step = std::trunc(drag->pending);
        drag->pending -= step;
        value = limited(value + step, config, true);
      } else {
        value = limited(rounded_to_decimals(value + travel, config.max_decimals), config, false);
      }
      drag->value = value;
      memory.put(drag_key, *drag);
    } else if (drag) {
      memory.take<FieldDrag>(drag_key);
    }
    response.dragging = dragging;
    response.drag_ended = drag && !dragging;
    // A click without a drag turns the control into a text field holding the number.
    if (clicked && !drag && !dragging) {
      memory.put(typing_key, FieldTyping{formula_field_number_text(value, whole ? 0 : config.max_decimals)});
      claim_text_input();
    }
    recorded_text = text;
  }
  static thread_local HoverDelay hover;
  tooltip_after(hover, field_tooltip_delay, tooltip.c_str());
  response.changed = value != from_caller;
  if (WidgetProbe* probe = current_probe()) {
    probe->record({.path = probe->path_of(id), .rect = last_item_rect(), .changed = response.changed, .value = recorded_text,
                   .tooltip = tooltip});
  }
  ImGui::PopID();
  return response;
}

template <class Whole>
FieldResponse draw_whole_field(const char* id, Whole& value, const FormulaFieldConfig& config) {
  double number = static_cast<double>(value);
  const FieldResponse response = draw_formula_field(id, number, config, true);
  value = static_cast<Whole>(number);
  return response;
}

}  // namespace

std::string formula_field_number_text(double value, int max_decimals) {
  std::string text = fixed_text(value, max_decimals);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

FieldResponse formula_field(const char* id, double& value, const FormulaFieldConfig& config) {
  return draw_formula_field(id, value, config, false);
}

FieldResponse formula_field(const char* id, std::uint32_t& value, const FormulaFieldConfig& config) {
  return draw_whole_field(id, value, config);
}

FieldResponse formula_field(const char* id, std::uint64_t& value, const FormulaFieldConfig& config) {
  return draw_whole_field(id, value, config);
}

}  // namespace velk::ui
