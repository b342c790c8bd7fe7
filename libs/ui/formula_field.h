#pragma once
// The window's number control: a number shown with its texts in one button-like control, changed
// by dragging (right or up increases), or clicked to type a number or a formula, which is read by
// eval_formula at each change of the text. The field edits the caller's number and reports what
// happened. A caller may store each change, or only the committed number (`field_committed`):
// while a drag or typing goes on the field keeps its number itself and shows it over the caller's.
#include <cstdint>
#include <string>

#include "app/formula/field_config.h"

namespace velk::ui {

struct FieldResponse {
  bool changed = false;     // the number changed in this frame
  bool dragging = false;    // the field is being dragged in this frame
  bool drag_ended = false;  // a drag ended in this frame
  bool typing = false;        // the field is being typed into in this frame
  bool typing_ended = false;  // typing into the field ended in this frame (Enter, Escape, a click elsewhere)
};

// The user finished a change in this frame: a drag stopped or typing ended. An editor stores the
// number then (when it differs from the stored one), so a drag or a typed value is one edit.
inline bool field_committed(const FieldResponse& response) { return response.drag_ended || response.typing_ended; }

// The field's range, speed, decimals and texts; the window's kinds are `app/formula/number_fields.h`.
using velk::FormulaFieldConfig;

// `id` is the field's stable key within the current ImGui id scope (and its name in the probe).
FieldResponse formula_field(const char* id, double& value, const FormulaFieldConfig& config);
// Whole-number fields keep the range-limited value with its fraction cut off.
FieldResponse formula_field(const char* id, std::uint32_t& value, const FormulaFieldConfig& config);
FieldResponse formula_field(const char* id, std::uint64_t& value, const FormulaFieldConfig& config);

// The number as the control shows it: a decimal point in every language, at most `max_decimals`
// decimals, no trailing zeros.
std::string formula_field_number_text(double value, int max_decimals);

}  // namespace velk::ui
