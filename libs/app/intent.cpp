#include "app/intent.h"

#include "app/chat_settings_rows.h"
#include "app/checks_window.h"
#include "app/command.h"
#include "app/cutting_tab.h"
#include "app/export_menu.h"
#include "app/dock_layout.h"
#include "app/document_files.h"
#include "app/front_view_data.h"
#include "app/hardware_library.h"
#include "app/menu_bar.h"
#include "app/overloaded.h"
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

void apply(App& app, const Intent& intent) {
  std::visit(Overloaded{
                 // The reply goes nowhere: a failure is in the window message already.
                 [&](const intent::RunCommand& c) { (void)run_document_command(app, c.name, c.params); },
                 [&](const intent::NewProject&) { new_project_tab(app); },
                 [&](const intent::OpenFile& o) { o.path ? open_file(app, *o.path) : open_file_from_dialog(app); },
                 [&](const intent::Save& s) { save_document(app, s.as); },
                 [&](const intent::SwitchTab& s) { switch_document(app, s.index); },
                 [&](const intent::CloseTab& c) { request_close_document(app, c.index); },
                 [&](const intent::AnswerCloseDialog& a) { answer_close_dialog(app, a.choice); },
                 [&](const intent::MakeEditable&) { make_editable(app); },
                 [&](const intent::CheckModel&) { start_model_check(app); },
                 [&](const intent::Select& s) {
                   Document& d = active_document(app);
                   d.selected_parts = s.parts;
                   d.selected_object.reset();
                 },
                 // the dock
                 [&](const intent::Dock& d) { apply_dock_action(app, d.action); },
                 [&](const intent::OpenRecoveredCopy& o) { open_recovered_copy(app, o.index); },
                 [&](const intent::DeleteRecoveredCopy& d) { delete_recovered_copy(app, d.index); },
                 [&](const intent::DismissRecoveredCopies&) { dismiss_recovered_copies(app); },
                 // the account window
                 [&](const intent::OpenAccountWindow&) { app.open_windows.set(Window::Account, true); },
                 [&](const intent::CloseAccountWindow&) { app.open_windows.set(Window::Account, false); },
                 [&](const intent::EditAccountField& e) { edit_account_field(app, e.field, e.text); },
                 [&](const intent::AcceptTerms& t) { app.account.terms_accepted = t.accepted; },
                 [&](const intent::RunAccountAction& a) { run_account_action(app, a.action); },
                 [&](const intent::OpenCloudProject& o) { open_cloud_project(app, o.id, o.name); },
                 [&](const intent::OpenTermsPage&) { open_terms_page(app); },
                 // the 3D view
                 [&](const intent::StoreViewFrame& f) {
                   app.three_d_view.camera = f.camera;
                   app.three_d_view.fitted = true;
                   app.three_d_view.grid_plane_axis = f.grid_plane_axis;
                 },
                 // the frame's strips and the start page
                 [&](const intent::ShowView& v) { show_main_view(app, v.view); },
                 [&](const intent::ShowStartPage&) { app.show_start_page = true; },
                 [&](const intent::StartNewProject&) { start_new_project(app); },
                 [&](const intent::OpenHelp&) { app.open_windows.set(Window::Help, true); },
                 // the front view
                 [&](const intent::FrontViewStep& f) { apply_front_view_step(app, f.state, f.pick); },
                 [&](const intent::RunSelectionAction& a) { apply_selection_action(app, a.action); },
                 // Every 3D view builds its mesh again, with the fronts or without them.
                 [&](const intent::ToggleFronts&) {
                   app.fronts_shown = !app.fronts_shown;
                   ++app.parts_revision;
                 },
                 [&](const intent::ToggleOpenDoors&) { app.openings_open = !app.openings_open; },
                 [&](const intent::SetEditTools& s) { app.edit_tools = s.settings; },
                 // the texture picker
                 [&](const intent::Texture& t) { apply_texture_action(app, t.action); },
                 // the main 3D area
                 [&](const intent::ThreeDViewStep& s) {
                   ViewState& view = view_of_window(app, s.window);
                   store_view_interaction(view, s.state);
                   view.grid_plane_axis = s.grid_plane_axis;
                   apply_view_event(app, s.event);
                 },
                 [&](const intent::ToggleFourViews&) { app.four_views = !app.four_views; },
                 [&](const intent::MaximiseView& m) {
                   app.view_maximised = !app.view_maximised;
                   app.maximised_window = m.window;
                 },
                 [&](const intent::ChooseViewOption& c) { apply_view_choice(app.three_d_view, c.choice); },
                 // shortcuts, settings, help and about
                 [&](const intent::Escape& e) { apply_escape(app, e.step); },
                 [&](const intent::RunShortcut& s) { run_shortcut(app, s.action); },
                 [&](const intent::ChangeSettings& c) { change_settings(app, c.settings); },
                 [&](const intent::ShowSettingsWindow& w) {
                   app.open_windows.set(Window::Settings, w.open);
                   if (!w.open) app.shortcut_capture.reset();
                 },
                 [&](const intent::ShowHelpWindow& w) { app.open_windows.set(Window::Help, w.open); },
                 [&](const intent::ShowAboutWindow& w) { app.open_windows.set(Window::About, w.open); },
                 [&](const intent::CaptureShortcut& c) { app.shortcut_capture = c.action; },
                 [&](const intent::EditAiSettings& e) { apply_ai_settings_edit(app, e); },
                 // the model structure and Project tabs
                 [&](const intent::StructureStep& s) { apply_structure_actions(app, s.actions); },
                 [&](const intent::ProjectTabStep& p) { run_project_tab_step(app, p.values, p.commands); },
                 // the Tools tab
                 [&](const intent::RunPaletteAction& a) { apply_palette_action(app, a.action); },
                 [&](const intent::SetArmedTools& t) { app.tools = t.tools; },
                 [&](const intent::ApplyFastenerTool&) { apply_fastener_tool(app); },
                 // the production tabs and the export menu
                 [&](const intent::RefreshCuttingTab&) { refresh_cutting_tab(app); },
                 [&](const intent::SetCuttingOptions& o) { set_cutting_options(app, o.default_sheet, o.store_first); },
                 [&](const intent::SelectCuttingSheet& s) { select_cutting_sheet(app, s.index); },
                 [&](const intent::WriteOffcutStore&) { write_offcut_store(app); },
                 [&](const intent::StartExport& e) { start_export(app, e.kind); },
                 [&](const intent::RunScript& r) {
                   if (r.file) start_script_window(app, *r.file);
                   else run_script_file(app);
                 },
                 // the side windows
                 [&](const intent::SelectFinding& f) {
                   if (auto parts = finding_selection(app, f.parts)) {
                     Document& d = active_document(app);
                     d.selected_parts = std::move(*parts);
                     d.selected_object.reset();
                   }
                 },
                 [&](const intent::CloseChecks&) { app.check_findings.reset(); },
                 [&](const intent::FinishSideWindow& f) {
                   if (f.frame) finish_side_window(app, *f.frame);
                 },
                 // the menu bar
                 [&](const intent::ArmModifyTool& t) { arm_modify_tool(app, t.tool); },
                 [&](const intent::SetCameraPreset& c) { set_camera_preset(app, c.index); },
                 [&](const intent::OpenSideWindow& w) { app.open_windows.set(w.window, true); },
                 [&](const intent::ExitWindow&) { app.exit_asked = true; },
                 [&](const intent::SetStatusText& s) { app.status_text = s.text; },
                 [&](const intent::Chat& c) { apply_chat_action(app, c.action); },
                 [&](const intent::AddLibraryFolder&) { add_library_folder(app); },
             },
             intent);
}

void apply_all(App& app, Outbox& outbox) {
  for (const Intent& intent : outbox) apply(app, intent);
  outbox.clear();
}

}  // namespace velk
