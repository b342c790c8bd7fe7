#pragma once
// The window's plain actions as intents: a design command, the files and tabs, the views and the
// window's own windows. Their records hold only small values, so that a unit that pushes one of
// them includes this header and not the App's (intent.h holds the kinds that carry the App's
// records; both are applied by `apply`).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"
#include "app/command_params.h"
#include "app/open_windows.h"

namespace velk {

struct App;

namespace intent {
// A design command on the active document, through `run_document_command`.
struct RunCommand {
  std::string name;
  CommandParams params;
  bool operator==(const RunCommand&) const = default;
};
struct NewProject {
  bool operator==(const NewProject&) const = default;
};
// A file to open; none asks with the open dialog.
struct OpenFile {
  std::optional<std::filesystem::path> path;
  bool operator==(const OpenFile&) const = default;
};
struct Save {
  bool as = false;
  bool operator==(const Save&) const = default;
};
struct SwitchTab {
  std::size_t index = 0;
  bool operator==(const SwitchTab&) const = default;
};
// Asks to close the tab: the close dialog for a changed one.
struct CloseTab {
  std::size_t index = 0;
  bool operator==(const CloseTab&) const = default;
};
struct MakeEditable {
  bool operator==(const MakeEditable&) const = default;
};
struct CheckModel {
  bool operator==(const CheckModel&) const = default;
};
// The "Unsaved work" window: a row's Open or Delete, and closing the window.
struct OpenRecoveredCopy {
  std::size_t index = 0;
  bool operator==(const OpenRecoveredCopy&) const = default;
};
struct DeleteRecoveredCopy {
  std::size_t index = 0;
  bool operator==(const DeleteRecoveredCopy&) const = default;
};
struct DismissRecoveredCopies {
  bool operator==(const DismissRecoveredCopies&) const = default;
};
struct ShowStartPage {
  bool operator==(const ShowStartPage&) const = default;
};
// The start page's "New project": an untouched new project is taken as it is.
struct StartNewProject {
  bool operator==(const StartNewProject&) const = default;
};
struct OpenHelp {
  bool operator==(const OpenHelp&) const = default;
};
// The front view's toolbar toggles, and the 3D area's four-view toggle and maximise button.
struct ToggleFronts {
  bool operator==(const ToggleFronts&) const = default;
};
struct ToggleOpenDoors {
  bool operator==(const ToggleOpenDoors&) const = default;
};
struct ToggleFourViews {
  bool operator==(const ToggleFourViews&) const = default;
};
struct MaximiseView {
  std::uint8_t window = 0;
  bool operator==(const MaximiseView&) const = default;
};
// A keyboard action whose combination was pressed.
struct RunShortcut {
  std::string action;
  bool operator==(const RunShortcut&) const = default;
};
// The Settings, How to use and About windows opened or closed; closing Settings ends a capture.
struct ShowSettingsWindow {
  bool open = true;
  bool operator==(const ShowSettingsWindow&) const = default;
};
struct ShowHelpWindow {
  bool open = true;
  bool operator==(const ShowHelpWindow&) const = default;
};
struct ShowAboutWindow {
  bool open = true;
  bool operator==(const ShowAboutWindow&) const = default;
};
// The account window opened (the menu's "Account and cloud…") or closed; what it does inside is
// the account's own intents (account/account_intents.h).
struct OpenAccountWindow {
  bool operator==(const OpenAccountWindow&) const = default;
};
struct CloseAccountWindow {
  bool operator==(const CloseAccountWindow&) const = default;
};
// The Settings window waits for a new key of the action; none stops waiting.
struct CaptureShortcut {
  std::optional<std::string> action;
  bool operator==(const CaptureShortcut&) const = default;
};
// Runs a BAZIS-Script file on the active document; none asks with the open dialog.
struct RunScript {
  std::optional<std::filesystem::path> file;
  bool operator==(const RunScript&) const = default;
};
// The checks window: a clicked finding's part indices, and the close button (the findings go).
struct SelectFinding {
  std::vector<std::size_t> parts;
  bool operator==(const SelectFinding&) const = default;
};
struct CloseChecks {
  bool operator==(const CloseChecks&) const = default;
};
// The menu bar: a camera preset of the 3D view, a side window opened, and the window's exit
// through its own close path.
struct SetCameraPreset {
  std::size_t index = 0;  // into view_presets
  bool operator==(const SetCameraPreset&) const = default;
};
struct OpenSideWindow {
  Window window = Window::Room;  // one of the side windows
  bool operator==(const OpenSideWindow&) const = default;
};
struct ExitWindow {
  bool operator==(const ExitWindow&) const = default;
};
// An entry of the export menu (app/export_kinds.h): the production starts the export.
struct StartExport {
  std::string kind;
  bool operator==(const StartExport&) const = default;
};
// A text for the status bar (the material card's article search).
struct SetStatusText {
  std::string text;
  bool operator==(const SetStatusText&) const = default;
};
// The Hardware tab's "+ Add folder…": the folder dialog; a chosen folder is added to the library.
struct AddLibraryFolder {
  bool operator==(const AddLibraryFolder&) const = default;
};

// What `apply` does with each kind (intent.cpp).
void apply_intent(App& app, const RunCommand& intent);
void apply_intent(App& app, const NewProject& intent);
void apply_intent(App& app, const OpenFile& intent);
void apply_intent(App& app, const Save& intent);
void apply_intent(App& app, const SwitchTab& intent);
void apply_intent(App& app, const CloseTab& intent);
void apply_intent(App& app, const MakeEditable& intent);
void apply_intent(App& app, const CheckModel& intent);
void apply_intent(App& app, const OpenRecoveredCopy& intent);
void apply_intent(App& app, const DeleteRecoveredCopy& intent);
void apply_intent(App& app, const DismissRecoveredCopies& intent);
void apply_intent(App& app, const ShowStartPage& intent);
void apply_intent(App& app, const StartNewProject& intent);
void apply_intent(App& app, const OpenHelp& intent);
void apply_intent(App& app, const ToggleFronts& intent);
void apply_intent(App& app, const ToggleOpenDoors& intent);
void apply_intent(App& app, const ToggleFourViews& intent);
void apply_intent(App& app, const MaximiseView& intent);
void apply_intent(App& app, const RunShortcut& intent);
void apply_intent(App& app, const ShowSettingsWindow& intent);
void apply_intent(App& app, const ShowHelpWindow& intent);
void apply_intent(App& app, const ShowAboutWindow& intent);
void apply_intent(App& app, const OpenAccountWindow& intent);
void apply_intent(App& app, const CloseAccountWindow& intent);
void apply_intent(App& app, const CaptureShortcut& intent);
void apply_intent(App& app, const RunScript& intent);
void apply_intent(App& app, const SelectFinding& intent);
void apply_intent(App& app, const CloseChecks& intent);
void apply_intent(App& app, const SetCameraPreset& intent);
void apply_intent(App& app, const OpenSideWindow& intent);
void apply_intent(App& app, const ExitWindow& intent);
void apply_intent(App& app, const StartExport& intent);
void apply_intent(App& app, const SetStatusText& intent);
void apply_intent(App& app, const AddLibraryFolder& intent);
}  // namespace intent

}  // namespace velk
