#pragma once
// What one press of Escape does in the frame: the first of a drag in the views, an open menu or
// popup, an armed tool, the ruler and the selection. A text field, a key capture of the Settings
// window and a widget's own drag (the dock's, a slider's) take Escape themselves.
#include <cstdint>

namespace velk {

struct App;

enum class EscapeStep : std::uint8_t {
  None,            // nothing to end, or a widget takes the key
  DropViewDrag,    // a press or drag of the front view or a 3D window ends without its edit
  ClosePopup,      // the topmost open menu or popup closes
  DisarmTools,     // the opening, guide, Modify and fastener tools
  RulerOff,
  ClearSelection,
};

// What the toolkit knows of the frame.
struct EscapeFacts {
  bool text_focus = false;     // a text field holds the keyboard
  bool widget_drag = false;    // a pointer button holds a widget outside the views
  bool popup_open = false;     // a menu or popup that Escape may close (not a modal one)
};

EscapeStep escape_step(const App& app, const EscapeFacts& facts);
// The App's part of the step; the toolkit's part (the popup, the held item) is the window's.
void apply_escape(App& app, EscapeStep step);

// A press or drag of the front view or of a 3D window is in progress.
bool view_drag_in_progress(const App& app);

}  // namespace velk
