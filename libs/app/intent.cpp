/*
 * Carries out what a frame's drawing asked for. apply_all goes through the outbox in order and
 * hands each intent to apply, which leads to the apply_intent overload for its record type. Many
 * overloads pass the record's fields to the function that does the work; the rest set App's fields
 * or the active document's selection themselves. Since the changes are made one after another on
 * the same App, a later intent of the frame meets what the earlier ones left.
 */
#include "app/intent.h"

#include <ostream>

#include "app/app.h"
#include "app/checks_window.h"
#include "app/command.h"
#include "app/dock_layout.h"
#include "app/document_files.h"
#include "app/front_view_data.h"
#include "app/hardware_library.h"
#include "app/menu_bar.h"
#include "app/palette_panels.h"
#include "app/parts.h"
#include "app/script_window.h"
#include "app/settings_changes.h"
#include "app/shortcut_actions.h"
#include "app/side_window_frames.h"
#include "app/start_page_rows.h"
#include "app/texture_picks.h"
#include "app/three_d_events.h"
#include "app/three_d_view.h"
#include "app/unsaved_work.h"

namespace velk {

namespace intent {

// The reply goes nowhere: a failure is in the window message already.
void apply_intent(App& app, const RunCommand& c) {
  (void)run_document_command(app, c.name, c.params);
}

void apply_intent(App& app, const NewProject&) {
  new_project_tab(app);
}

// A record with a path opens that file; one without leaves the choice to the file dialog.
void apply_intent(App& app, const OpenFile& o) {
  o.path ? open_file(app, *o.path) : open_file_from_dialog(app);
}

void apply_intent(App& app, const Save& s) {
  save_document(app, s.as);
}

void apply_intent(App& app, const SwitchTab& s) {
  switch_document(app, s.index);
}

void apply_intent(App& app, const CloseTab& c) {
  request_close_document(app, c.index);
}

// The second half of closing a tab, after CloseTab's request. A record whose choice was left unset
// answers Cancel.
void apply_intent(App& app, const AnswerCloseDialog& a) {
  answer_close_dialog(app, a.choice);
}

void apply_intent(App& app, const MakeEditable&) {
  make_editable(app);
}

void apply_intent(App& app, const CheckModel&) {
  start_model_check(app);
}

// Both fields change together: if the old object stayed, the document would hold a whole-object
// selection beside an unrelated set of parts. SelectFinding ends the same way.
void apply_intent(App& app, const Select& s) {
  Document& d = active_document(app);
  d.selected_parts = s.parts;
  d.selected_object.reset();
}

// the dock
void apply_intent(App& app, const Dock& d) {
  apply_dock_action(app, d.action);
}

void apply_intent(App& app, const OpenRecoveredCopy& o) {
  open_recovered_copy(app, o.index);
}

void apply_intent(App& app, const DeleteRecoveredCopy& d) {
  delete_recovered_copy(app, d.index);
}

void apply_intent(App& app, const DismissRecoveredCopies&) {
  dismiss_recovered_copies(app);
}

// the account window
void apply_intent(App& app, const OpenAccountWindow&) {
  app.open_windows.set(Window::Account, true);
}

void apply_intent(App& app, const CloseAccountWindow&) {
  app.open_windows.set(Window::Account, false);
}

// the 3D view
void apply_intent(App& app, const StoreViewFrame& f) {
  // The camera comes back from drawing, so it is stored with `fitted` set; code that wants the
  // view framed anew sets the flag to false, as build_kitchen does.
  app.three_d_view.camera = f.camera;
  app.three_d_view.fitted = true;
  app.three_d_view.grid_plane_axis = f.grid_plane_axis;
}

// the frame's strips and the start page
void apply_intent(App& app, const ShowView& v) {
  show_main_view(app, v.view);
}

// Raises the flag only; ShowView is the way back to the main view.
void apply_intent(App& app, const ShowStartPage&) {
  app.show_start_page = true;
}

void apply_intent(App& app, const StartNewProject&) {
  start_new_project(app);
}

void apply_intent(App& app, const OpenHelp&) {
  app.open_windows.set(Window::Help, true);
}

// the front view
void apply_intent(App& app, const FrontViewStep& f) {
  apply_front_view_step(app, f.state, f.pick);
}

void apply_intent(App& app, const RunSelectionAction& a) {
  apply_selection_action(app, a.action);
}

// Every 3D view builds its mesh again, with the fronts or without them.
void apply_intent(App& app, const ToggleFronts&) {
  // The new revision is what makes the views rebuild; flipping the flag alone would leave the old
  // meshes in place.
  app.fronts_shown = !app.fronts_shown;
  ++app.parts_revision;
}

// Unlike ToggleFronts, this leaves parts_revision alone and so asks for no new mesh through it.
void apply_intent(App& app, const ToggleOpenDoors&) {
  app.openings_open = !app.openings_open;
}

// Replaces the whole set, so the record must carry the untouched settings too.
void apply_intent(App& app, const SetEditTools& s) {
  app.edit_tools = s.settings;
}

// the texture picker
void apply_intent(App& app, const Texture& t) {
  apply_texture_action(app, t.action);
}

// the main 3D area
void apply_intent(App& app, const ThreeDViewStep& s) {
  // The view's state and grid plane are stored before the event is applied, so the event's
  // handling finds this frame's values and not those of the frame before.
  ViewState& view = view_of_window(app, s.window);
  store_view_interaction(view, s.state);
  view.grid_plane_axis = s.grid_plane_axis;
  apply_view_event(app, s.event);
}

void apply_intent(App& app, const ToggleFourViews&) {
  app.four_views = !app.four_views;
}

// The flag flips whichever window asks: a first intent maximises, the next one goes back to the
// former layout. The window is stored both times.
void apply_intent(App& app, const MaximiseView& m) {
  app.view_maximised = !app.view_maximised;
  app.maximised_window = m.window;
}

// View options go to the 3D view's own state, not to a window picked by number as in
// ThreeDViewStep.
void apply_intent(App& app, const ChooseViewOption& c) {
  apply_view_choice(app.three_d_view, c.choice);
}

// shortcuts, settings, help and about
void apply_intent(App& app, const Escape& e) {
  apply_escape(app, e.step);
}

void apply_intent(App& app, const RunShortcut& s) {
  run_shortcut(app, s.action);
}

void apply_intent(App& app, const ChangeSettings& c) {
  change_settings(app, c.settings);
}

void apply_intent(App& app, const ShowSettingsWindow& w) {
  app.open_windows.set(Window::Settings, w.open);
  // Closing the window also ends a shortcut capture begun in it; otherwise the capture would still
  // be pending with no window to show it.
  if (!w.open) app.shortcut_capture.reset();
}

void apply_intent(App& app, const ShowHelpWindow& w) {
  app.open_windows.set(Window::Help, w.open);
}

void apply_intent(App& app, const ShowAboutWindow& w) {
  app.open_windows.set(Window::About, w.open);
}

void apply_intent(App& app, const CaptureShortcut& c) {
  app.shortcut_capture = c.action;
}

// the model structure and Project tabs
void apply_intent(App& app, const StructureStep& s) {
  apply_structure_actions(app, s.actions);
}

void apply_intent(App& app, const ProjectTabStep& p) {
  run_project_tab_step(app, p.values, p.commands);
}

// the Tools tab
void apply_intent(App& app, const RunPaletteAction& a) {
  apply_palette_action(app, a.action);
}

// Replaces all the armed tools at once, as SetEditTools does with its settings.
void apply_intent(App& app, const SetArmedTools& t) {
  app.tools = t.tools;
}

// The record carries no settings, so the tool works from what App holds at this moment, after the
// intents queued before it.
void apply_intent(App& app, const ApplyFastenerTool&) {
  apply_fastener_tool(app);
}

// the export menu
void apply_intent(App& app, const StartExport& e) {
  // The hook is optional: with none set, the export intent does nothing.
  if (app.production_hooks.start_export) app.production_hooks.start_export(app, e.kind);
}

// With a file the script window starts on it; without one run_script_file takes over.
void apply_intent(App& app, const RunScript& r) {
  if (r.file) start_script_window(app, *r.file);
  else run_script_file(app);
}

// the side windows
void apply_intent(App& app, const SelectFinding& f) {
  // No result leaves the present selection as it was. `parts` is a local result, so its content
  // can be moved into the document.
  if (auto parts = finding_selection(app, f.parts)) {
    Document& d = active_document(app);
    d.selected_parts = std::move(*parts);
    d.selected_object.reset();
  }
}

void apply_intent(App& app, const CloseChecks&) {
  app.check_findings.reset();
}

// A record without a frame is passed over, as the call below needs one to refer to.
void apply_intent(App& app, const FinishSideWindow& f) {
  if (f.frame) finish_side_window(app, *f.frame);
}

// the menu bar
void apply_intent(App& app, const ArmModifyTool& t) {
  arm_modify_tool(app, t.tool);
}

void apply_intent(App& app, const SetCameraPreset& c) {
  set_camera_preset(app, c.index);
}

void apply_intent(App& app, const OpenSideWindow& w) {
  app.open_windows.set(w.window, true);
}

// Only notes the wish; the intents after it in the outbox are still applied.
void apply_intent(App& app, const ExitWindow&) {
  app.exit_asked = true;
}

void apply_intent(App& app, const SetStatusText& s) {
  app.status_text = s.text;
}

void apply_intent(App& app, const AddLibraryFolder&) {
  add_library_folder(app);
}

}  // namespace intent

void apply(App& app, const Intent& intent) { intent.apply(app); }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Intent's namespace. A
// failed comparison shows the kind's name, not the field values.
void PrintTo(const Intent& intent, std::ostream* out) { *out << intent.kind().name(); }

void apply_all(App& app, Outbox& outbox) {
  // Order matters: two selections in one frame leave the second. The outbox is emptied after the
  // loop, or the next call would apply the same intents again, and toggles would flip back.
  for (const Intent& intent : outbox) apply(app, intent);
  outbox.clear();
}

}  // namespace velk
