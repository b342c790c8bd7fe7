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
#include "app/edit_tool_settings.h"
#include "app/escape.h"
#include "app/main_view.h"
#include "app/model_tree_actions.h"
#include "app/palette_actions.h"
#include "app/palette_tools.h"
#include "app/project_tab.h"
#include "app/project_tab_values.h"
#include "app/selection_actions.h"
#include "app/settings.h"
#include "app/tabs.h"
#include "app/texture_library.h"
#include "app/window_intents.h"
#include "core/json/value.h"
#include "dock/window_tabs.h"
#include "view/front_view.h"
#include "view/three_d_step.h"
#include "view/view_options.h"

namespace velk {

struct App;

namespace intent {
struct AnswerCloseDialog {
  CloseChoice choice = CloseChoice::Cancel;
  bool operator==(const AnswerCloseDialog&) const = default;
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
// "Front", 1 "Left", 2 "Top", 3 the 3D view), and a view option of the 3D view's toolbar row (the
// four-view toggle and the maximise button are in window_intents.h).
struct ThreeDViewStep {
  std::uint8_t window = 3;
  ViewInteraction state;
  std::uint64_t grid_plane_axis = 1;
  ViewEvent event;
  bool operator==(const ThreeDViewStep&) const = default;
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
// The settings as the Settings window or the status bar left them: saved at once; a new language
// applies from the next text drawn.
struct ChangeSettings {
  Settings settings;
  bool operator==(const ChangeSettings&) const = default;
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

// The menu bar: a transform tool armed (kept armed when chosen again), a camera preset of the
// 3D view, a side window opened, and the window's exit through its own close path.
struct ArmModifyTool {
  ModifyTool tool = ModifyTool::Move;
  bool operator==(const ArmModifyTool&) const = default;
};

// What `apply` does with each kind (intent.cpp).
void apply_intent(App& app, const AnswerCloseDialog& intent);
void apply_intent(App& app, const Select& intent);
void apply_intent(App& app, const Dock& intent);
void apply_intent(App& app, const StoreViewFrame& intent);
void apply_intent(App& app, const ShowView& intent);
void apply_intent(App& app, const FrontViewStep& intent);
void apply_intent(App& app, const RunSelectionAction& intent);
void apply_intent(App& app, const SetEditTools& intent);
void apply_intent(App& app, const Texture& intent);
void apply_intent(App& app, const ThreeDViewStep& intent);
void apply_intent(App& app, const ChooseViewOption& intent);
void apply_intent(App& app, const Escape& intent);
void apply_intent(App& app, const ChangeSettings& intent);
void apply_intent(App& app, const StructureStep& intent);
void apply_intent(App& app, const ProjectTabStep& intent);
void apply_intent(App& app, const RunPaletteAction& intent);
void apply_intent(App& app, const SetArmedTools& intent);
void apply_intent(App& app, const ApplyFastenerTool& intent);
void apply_intent(App& app, const ArmModifyTool& intent);
}  // namespace intent

}  // namespace velk
