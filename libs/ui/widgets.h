#pragma once
// The generic widgets the window draws with: ImGui's, reporting to the probe.
#include <string>

#include "ui/panels.h"

namespace velk::ui {

// The rectangle of the widget drawn last, as the probe records it.
Rect last_item_rect();

// True in the frame the button was clicked; a disabled button is drawn dimmed and never clicks.
bool button(const char* label, bool enabled = true, const char* tooltip = nullptr);

struct TextFieldEvent {
  bool changed = false;    // the text changed in this frame
  bool committed = false;  // Enter or leaving the field ended an edit in this frame
};
// A one-line text field over `text`.
TextFieldEvent text_field(const char* label, std::string& text);

}  // namespace velk::ui
