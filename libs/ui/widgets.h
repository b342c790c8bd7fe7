#pragma once
// The generic widgets the window draws with: ImGui's, reporting to the probe.
#include <string>
#include <string_view>

#include "ui/panels.h"

#include "ui/panels.h"

namespace velk::ui {

// The rectangle of the widget drawn last, as the probe records it.
Rect last_item_rect();

// True in the frame the button was clicked; a disabled button is drawn dimmed and never clicks.
bool button(const char* label, bool enabled = true, const char* tooltip = nullptr);

// The width a button of the label takes (the part before "##").
float button_width(std::string_view label);
// Keeps the next item on this row when `width` more fits before the window's edge; else it starts
// the next row.
void same_line_if_room(float width);
// A button whose label, when wider than the room left on the row, is cut with "…" and read whole
// on hover (above the tooltip); otherwise `button`.
bool fitted_button(const char* label, bool enabled = true, const char* tooltip = nullptr);

struct TextFieldEvent {
  bool changed = false;    // the text changed in this frame
  bool committed = false;  // Enter or leaving the field ended an edit in this frame
};
// The last ImGui item's rectangle.
Rect last_item_rect();
// Reports the last ImGui item to the probe under `label` (for widgets drawn by hand).
void record_last_item(std::string_view label, bool enabled, bool clicked, std::string tooltip);

// A one-line text field over `text`.
TextFieldEvent text_field(const char* label, std::string& text);

}  // namespace velk::ui
