/*
 * Decides what one press of Escape ends, and ends it, in two calls: escape_step reads the App and
 * the caller's facts, changes nothing and names a single step, which apply_escape then carries
 * out. The drag, tool and ruler steps clear the state that chose them, so the next press moves on
 * down the order. ClosePopup leaves the App as it was, so the caller has to close the popup before
 * a press can reach the tools.
 */
#include "app/escape.h"

#include "app/app.h"
#include "app/selection_actions.h"

namespace velk {

namespace {
bool drag_in(const ViewState& view) {
  // The band counts from any state but inactive, so a band in state 0 is already a drag.
  return view.pointer.pressed || view.face_drag || view.object_drag.active || view.band.state != RubberBand::inactive;
}

bool drag_in(const FrontViewState& front) {
  return front.pointer.pressed || front.move.active || front.edge.active || front.band || front.guide.active;
}

bool tool_armed(const ArmedTools& tools) {
  return tools.opening || tools.modify != ModifyTool::None || tools.fastener.on || tools.guide;
}

bool has_selection(const App& app) {
  const Document& d = active_document(app);
  return !d.selected_parts.empty() || d.selected_object;
}

// The views' presses and drags end where they are: nothing is moved, picked or measured.
void drop_view_drags(App& app) {
  // This has to reset whatever drag_in tests in either kind of view: a flag left set would make
  // escape_step answer DropViewDrag at each press and never reach the tools.
  app.front_view.pointer = {};
  app.front_view.move = {};
  app.front_view.edge = {};
  app.front_view.band.reset();
  app.front_view.guide = {};
  auto drop = [](ViewState& view) {
    view.pointer = {};
    view.face_drag.reset();
    view.object_drag = {};
    view.band = {};
  };
  drop(app.three_d_view);
  for (ViewState& view : app.fixed_views) drop(view);
}
}  // namespace

bool view_drag_in_progress(const App& app) {
  if (drag_in(app.front_view) || drag_in(app.three_d_view)) return true;
  for (const ViewState& view : app.fixed_views)
    if (drag_in(view)) return true;
  return false;
}

EscapeStep escape_step(const App& app, const EscapeFacts& facts) {
  // Asked before the view drags, so Escape in a text field leaves even a running move of the front
  // view alone.
  if (facts.text_focus || app.shortcut_capture) return EscapeStep::None;
  if (view_drag_in_progress(app)) return EscapeStep::DropViewDrag;
  if (facts.widget_drag) return EscapeStep::None;
  if (facts.popup_open) return EscapeStep::ClosePopup;
  if (tool_armed(app.tools)) return EscapeStep::DisarmTools;
  if (app.ruler) return EscapeStep::RulerOff;
  if (has_selection(app)) return EscapeStep::ClearSelection;
  return EscapeStep::None;
}

void apply_escape(App& app, EscapeStep step) {
  switch (step) {
    case EscapeStep::None:
    case EscapeStep::ClosePopup: break;
    case EscapeStep::DropViewDrag: drop_view_drags(app); break;
    case EscapeStep::DisarmTools:
      // The tools' parameters stay for the next time they are armed.
      app.tools.opening.reset();
      app.tools.modify = ModifyTool::None;
      app.tools.fastener.on = false;
      app.tools.guide.reset();
      break;
    case EscapeStep::RulerOff: app.ruler.reset(); break;
    case EscapeStep::ClearSelection: apply_selection_action(app, selection_action::Clear{}); break;
  }
}

}  // namespace velk
