#pragma once
// What the window's drawing asks for: each draw function reads the App and puts intents into the
// frame's outbox; `apply` is the only code that turns one into a change. Each kind is a record
// here with its `apply_intent`; any_intent.h holds one of any kind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/any_intent.h"
#include "app/app.h"
#include "app/command_params.h"
#include "app/escape.h"
#include "app/model_tree_actions.h"
#include "app/project_tab.h"
#include "app/palette_actions.h"
#include "app/selection_actions.h"
#include "app/tabs.h"
#include "app/texture_library.h"
#include "core/json/value.h"
#include "view/three_d_step.h"
#include "view/view_options.h"

namespace velk {

struct SideWindowFrame;  // side_window_frames.h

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
struct AnswerCloseDialog {
  CloseChoice choice = CloseChoice::Cancel;
  bool operator==(const AnswerCloseDialog&) const = default;
};
struct MakeEditable {
  bool operator==(const MakeEditable&) const = default;
};
struct CheckModel {
  bool operator==(const CheckModel&) const = default;
};
// Replaces the active document's part selection (and forgets the object selected as a whole).
struct Select {
  std::vector<PartKey> parts;
  bool operator==(const Select&) const = default;
};

// The dock's layout: one action the user made in the dock area, under the tabs' permissions.
struct Dock {
  AppDockAction action;
  bool operator==(const Dock&) const = default;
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

// The 3D view: the camera a frame drew with (fitted, when it asked for a fit) and its grid plane.
struct StoreViewFrame {
  Camera camera;
  std::uint64_t grid_plane_axis = 1;
  bool operator==(const StoreViewFrame&) const = default;
};
// The frame's strips and the start page.
// Hides the start page and shows the main view.
struct ShowView {
  MainView view = MainView::ThreeD;
  bool operator==(const ShowView&) const = default;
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
// The front view: its state for the next frame and its pick of this one (the selection, a ruler
// point); an action of the selection's context menu; the view toggles of its toolbar row.
struct FrontViewStep {
  FrontViewState state;
  FrontPick pick;
  bool operator==(const FrontViewStep&) const = default;
};
struct RunSelectionAction {
  SelectionAction action;
  bool operator==(const RunSelectionAction&) const = default;
};
struct ToggleFronts {
  bool operator==(const ToggleFronts&) const = default;
};
struct ToggleOpenDoors {
  bool operator==(const ToggleOpenDoors&) const = default;
};
// The Properties tab's tool settings as the user left them this frame.
struct SetEditTools {
  EditToolSettings settings;
  bool operator==(const SetEditTools&) const = default;
};

// The texture picker and the rows that open it.
struct Texture {
  TextureAction action;
  bool operator==(const Texture&) const = default;
};

// The main 3D area: a view's state for the next frame with its event of this one (window 0
// "Front", 1 "Left", 2 "Top", 3 the 3D view), the four-view toggle, a maximise button, and a
// view option of the 3D view's toolbar row.
struct ThreeDViewStep {
  std::uint8_t window = 3;
  ViewInteraction state;
  std::uint64_t grid_plane_axis = 1;
  ViewEvent event;
  bool operator==(const ThreeDViewStep&) const = default;
};
struct ToggleFourViews {
  bool operator==(const ToggleFourViews&) const = default;
};
struct MaximiseView {
  std::uint8_t window = 0;
  bool operator==(const MaximiseView&) const = default;
};
struct ChooseViewOption {
  ViewChoice choice;
  bool operator==(const ChooseViewOption&) const = default;
};

// The frame's Escape: what it ends (escape.h).
struct Escape {
  EscapeStep step = EscapeStep::None;
  bool operator==(const Escape&) const = default;
};
// A keyboard action whose combination was pressed.
struct RunShortcut {
  std::string action;
  bool operator==(const RunShortcut&) const = default;
};
// The settings as the Settings window or the status bar left them: saved at once; a new language
// applies from the next text drawn.
struct ChangeSettings {
  Settings settings;
  bool operator==(const ChangeSettings&) const = default;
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
// The Settings window waits for a new key of the action; none stops waiting.
struct CaptureShortcut {
  std::optional<std::string> action;
  bool operator==(const CaptureShortcut&) const = default;
};

// The model structure tab's requests of one frame, and the Project tab's new-item values with
// the commands its controls queued.
struct StructureStep {
  StructureActions actions;
  bool operator==(const StructureStep&) const = default;
};
struct ProjectTabStep {
  NewItemValues values;
  std::vector<TabCommand> commands;
  bool operator==(const ProjectTabStep&) const = default;
};

// The Tools tab: a button's action, the armed tools as a panel left them, the fastener tool's
// "Apply to selection".
struct RunPaletteAction {
  PaletteAction action;
  bool operator==(const RunPaletteAction&) const = default;
};
struct SetArmedTools {
  ArmedTools tools;
  bool operator==(const SetArmedTools&) const = default;
};
struct ApplyFastenerTool {
  bool operator==(const ApplyFastenerTool&) const = default;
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
// What the kitchen layout, room, order card, collections, orders or script window did this frame.
// Held by pointer so that copying the intent does not copy the windows' records.
struct FinishSideWindow {
  std::shared_ptr<const SideWindowFrame> frame;
  bool operator==(const FinishSideWindow& other) const;  // by the frames' values
};

// The menu bar: a transform tool armed (kept armed when chosen again), a camera preset of the
// 3D view, a side window opened, and the window's exit through its own close path.
struct ArmModifyTool {
  ModifyTool tool = ModifyTool::Move;
  bool operator==(const ArmModifyTool&) const = default;
};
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
void apply_intent(App& app, const AnswerCloseDialog& intent);
void apply_intent(App& app, const MakeEditable& intent);
void apply_intent(App& app, const CheckModel& intent);
void apply_intent(App& app, const Select& intent);
void apply_intent(App& app, const Dock& intent);
void apply_intent(App& app, const OpenRecoveredCopy& intent);
void apply_intent(App& app, const DeleteRecoveredCopy& intent);
void apply_intent(App& app, const DismissRecoveredCopies& intent);
void apply_intent(App& app, const StoreViewFrame& intent);
void apply_intent(App& app, const ShowView& intent);
void apply_intent(App& app, const ShowStartPage& intent);
void apply_intent(App& app, const StartNewProject& intent);
void apply_intent(App& app, const OpenHelp& intent);
void apply_intent(App& app, const FrontViewStep& intent);
void apply_intent(App& app, const RunSelectionAction& intent);
void apply_intent(App& app, const ToggleFronts& intent);
void apply_intent(App& app, const ToggleOpenDoors& intent);
void apply_intent(App& app, const SetEditTools& intent);
void apply_intent(App& app, const Texture& intent);
void apply_intent(App& app, const ThreeDViewStep& intent);
void apply_intent(App& app, const ToggleFourViews& intent);
void apply_intent(App& app, const MaximiseView& intent);
void apply_intent(App& app, const ChooseViewOption& intent);
void apply_intent(App& app, const Escape& intent);
void apply_intent(App& app, const RunShortcut& intent);
void apply_intent(App& app, const ChangeSettings& intent);
void apply_intent(App& app, const ShowSettingsWindow& intent);
void apply_intent(App& app, const ShowHelpWindow& intent);
void apply_intent(App& app, const ShowAboutWindow& intent);
void apply_intent(App& app, const CaptureShortcut& intent);
void apply_intent(App& app, const StructureStep& intent);
void apply_intent(App& app, const ProjectTabStep& intent);
void apply_intent(App& app, const RunPaletteAction& intent);
void apply_intent(App& app, const SetArmedTools& intent);
void apply_intent(App& app, const ApplyFastenerTool& intent);
void apply_intent(App& app, const RunScript& intent);
void apply_intent(App& app, const SelectFinding& intent);
void apply_intent(App& app, const CloseChecks& intent);
void apply_intent(App& app, const FinishSideWindow& intent);
void apply_intent(App& app, const ArmModifyTool& intent);
void apply_intent(App& app, const SetCameraPreset& intent);
void apply_intent(App& app, const OpenSideWindow& intent);
void apply_intent(App& app, const ExitWindow& intent);
void apply_intent(App& app, const SetStatusText& intent);
void apply_intent(App& app, const AddLibraryFolder& intent);
}  // namespace intent

}  // namespace velk
