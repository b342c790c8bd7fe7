#pragma once
// The window's application object: every open document in tab order, what the window shows of the
// active one, the start-up's choices, the messages, the exit in progress and the platform. A plain
// record: the decisions that change it are free functions (tabs.h, document_files.h, command.h,
// frame_logic.h) and the one `apply` of intents (intent.h).
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autosave.h"
#include "app/account_hooks.h"
#include "app/attached.h"
#include "app/boxed.h"
#include "app/chat_hooks.h"
#include "app/check_worker.h"
#include "app/demo_state.h"
#include "app/document.h"
#include "app/edit_tool_settings.h"
#include "app/palette_tools.h"
#include "app/kitchen_layout.h"
#include "app/main_view.h"
#include "app/open_windows.h"
#include "app/order_edit.h"
#include "app/project_tab_values.h"
#include "app/owned_threads.h"
#include "app/production_hooks.h"
#include "app/recovery.h"
#include "app/room_window_state.h"
#include "app/texture_library.h"
#include "app/view_builds.h"
#include "app/settings.h"
#include "core/io/reply_records.h"
#include "core/link/window_requests.h"
#include "core/parts/built_part.h"
#include "dock/window_tabs.h"
#include "view/front_tools.h"
#include "view/front_view.h"
#include "view/ruler.h"
#include "view/view_state.h"

namespace velk {

class HardwareMeshes;
class Platform;
// The parts of the App held in boxes (boxed.h) or attached slots (attached.h): their headers are
// not this one's.
struct AccountState;     // account/account_state.h, attached
struct ChatState;        // chat/chat_state.h, attached
struct OrdersState;      // orders_window.h
struct ProductionState;  // production/production_state.h, attached
struct ScriptWindow;     // script_window.h
// Made beside each type, so that no unit including this header builds a box of one.
extern template class Boxed<OrdersState>;
extern template class Boxed<ScriptWindow>;


// The 3D view's camera and display mode as the start-up sets them.
struct StartView {
  float yaw = 0, pitch = 0;  // radians
  std::uint8_t display_mode = 0;
};

// The close dialog's question: the document's name and its tab.
struct CloseRequest {
  std::string name;
  std::size_t index = 0;
  bool operator==(const CloseRequest&) const = default;
};

// The active document's parts, shared with whoever draws them, or the builder's message.
struct BuiltParts {
  std::shared_ptr<const std::vector<BuiltPart>> parts = std::make_shared<const std::vector<BuiltPart>>();
  std::optional<std::string> error;
};

// The window's end of the link's request channel. It goes with the App and closes the channel
// then, so that a connection still waiting learns at once that the window is gone.
class LinkInbox {
 public:
  LinkInbox() = default;
  LinkInbox(LinkInbox&& other) noexcept : channel_(std::move(other.channel_)) {}
  LinkInbox& operator=(LinkInbox&& other) noexcept;
  LinkInbox(const LinkInbox&) = delete;
  LinkInbox& operator=(const LinkInbox&) = delete;
  ~LinkInbox();
  // A sending end: for the listener, its connections and the assistant's in-process link.
  RequestSender sender() const { return channel_; }
  std::optional<WindowRequest> take() { return channel_ ? channel_->try_receive() : std::nullopt; }

 private:
  RequestSender channel_ = std::make_shared<RequestChannel>();
};

struct StartFiles;

struct App {
  std::shared_ptr<Platform> platform;
  // Wakes the frame loop from any thread: a worker calls its copy once it has answered.
  std::function<void()> wake_frame = [] {};

  // Documents: one per tab, never empty; the active one is documents[active_index].
  std::vector<Document> documents = {new_document()};
  std::size_t active_index = 0;
  BuiltParts built_parts;
  std::uint64_t parts_revision = 0;
  std::optional<std::vector<Issue>> check_findings;
  std::shared_ptr<ModelCheckChannel> model_check;  // the check running on a worker, if one is
  // The threads of the model check and the cutting maps, those no longer waited for among them.
  OwnedThreads workers;

  // The window's exit while changed tabs are resolved one by one, and the close dialog.
  bool closing = false;
  std::optional<CloseRequest> close_request;

  std::optional<std::string> window_message;  // the last error or notice, English
  std::string status_text;
  std::optional<std::string> autosave_error;
  std::chrono::steady_clock::time_point last_autosave;
  std::chrono::seconds autosave_period = autosave_interval;  // between the autosave passes
  // The account window's login, form and awaited worker, a part of the account's own library
  // (app/account/account_state.h), and what the frame asks of it.
  Attached<AccountState> account;
  AccountHooks account_hooks;
  std::vector<RecoveredCopy> recovered_copies;  // offered in the "Unsaved work" window
  // The command line's files while a worker reads them (start_files.h); none once all are shown.
  std::shared_ptr<StartFiles> start_files;
  LinkInbox link_requests;
  std::uint64_t last_document_serial = 0;  // see Document::serial

  // What the window shows.
  bool show_start_page = true;
  MainView main_view = MainView::ThreeD;
  bool four_views = false;
  bool fronts_shown = true;
  StartView view;
  // The 3D view's camera, display mode, mesh and scene (its GPU objects are the renderer's).
  ViewState three_d_view = new_main_view_state();
  bool openings_open = false;  // doors and drawers drawn open, by `opening_amount`
  float opening_amount = 0;
  OpenWindows open_windows;  // the side windows, Settings, the guide, About and the account
  std::optional<std::uint64_t> select_part;
  // Set at the start of each frame's drawing from the command modifier (Ctrl, Cmd on macOS): a
  // pick then adds or removes a part instead of replacing the selection.
  bool additive_selection = false;
  std::vector<AppTab> dock_focus;  // dock Focus actions, in order, for the dock to apply
  // The panels' layout; changed only through the dock's guarded paths, never saved.
  AppDockState dock = default_dock_layout();

  // The screenshot asked for on the command line, the frame count and the demo.
  std::optional<std::filesystem::path> screenshot_path;
  std::uint32_t screenshot_frame = 5;
  std::uint32_t frame_counter = 0;
  std::optional<std::uint32_t> screenshot_asked_at;  // the frame that asked for the picture
  DemoState demo;

  int exit_status = 0;  // what the program returns once the window has closed

  // The front view's drags and pick cycle, the ruler (none while it is off) and the grid setting.
  FrontViewState front_view;
  std::optional<RulerState> ruler;
  ViewGrid grid;
  // The Properties tab's panel tools, the fastener kind and the rotation settings.
  EditToolSettings edit_tools;
  // The texture folders, the picker's search and what it is open for.
  TextureLibrary texture_library;

  // The four-view layout: the states of the windows "Front", "Left" and "Top" beside the 3D
  // view's, and the one window shown alone while maximised (0 Front, 1 Left, 2 Top, 3 the 3D view).
  std::array<ViewState, 3> fixed_views = new_fixed_view_states();
  bool view_maximised = false;
  std::uint8_t maximised_window = 0;
  // What the views are given of the parts, computed once per parts revision: the doors' and
  // drawers' motions with their clashes, and the hardware drawn as furniture.
  std::optional<OpeningState> opening_cache;
  std::optional<std::uint64_t> furniture_revision;
  std::vector<SceneFurniture> furniture_cache;
  // The views' whole builds on workers while a large project is first shown (view_builds.h).
  ViewBuilds view_builds;
  // The hardware models' meshes, read on a worker once per file and shared; made with the first.
  std::shared_ptr<HardwareMeshes> hardware_meshes;

  // The user's preferences, saved at every change (settings_file.h), and why their file could not
  // be read while it still waits to be moved aside.
  Settings settings;
  std::optional<std::string> settings_unreadable;
  // The language settings.json holds, written in place of the one in use: a language VELK_LANG or
  // --lang gave for this run is never stored ("" keeps the file without one).
  std::string stored_language;
  // The action whose new key the Settings window awaits; no shortcut runs meanwhile.
  std::optional<std::string> shortcut_capture;

  // The assistant's chat: its settings, workers and running turn (the window's, not a document's),
  // a part of the chat's own library (app/chat/chat_state.h), and what the App's steps ask of it.
  Attached<ChatState> chat;
  ChatHooks chat_hooks;

  // The Project tab's new material and edge banding, for every document.
  NewItemValues new_items;
  // The palette's armed tools, which the views and the tool panels read.
  ArmedTools tools;

  // The cutting tab, its maps and the export waiting for the document server, a part of the
  // production's own library (app/production/production_state.h), and what the App's steps ask
  // of it.
  Attached<ProductionState> production;
  ProductionHooks production_hooks;
  // The script window: a BAZIS-Script run and its forms, or its outcome (the window's, not a tab's).
  Boxed<ScriptWindow> script_window;
  // The kitchen layout window's rows and choices, kept across documents.
  KitchenLayoutState kitchen_layout;
  // The order card's fields being edited (order_card.h); none while nothing is edited.
  std::optional<OrderEdit> order_edit;

  // The menu's Exit, taken by the next frame's close step as if the window's close button was
  // pressed.
  bool exit_asked = false;
  // The Room window's new room, new item and working copy; the Collections window's typed name.
  RoomWindowState room_window;
  std::string collection_name;

  // The order card's picked state, typed service and payment, and its cached money figures.
  OrderCardInputs order_card;
  // The Orders window's rows, their folder, its search and state filter, the scan under way.
  Boxed<OrdersState> orders;
};

// An App on the platform with one new document and its parts built; the autosave clock starts.
App make_app_state(std::shared_ptr<Platform> platform);

Document& active_document(App& app);
const Document& active_document(const App& app);
// The active document's serial, given to it now when it has none yet.
std::uint64_t active_document_serial(App& app);
// The active document's project; none for a read-only Bazis model.
const Project* active_project(const App& app);

// A screenshot asked for on the command line is still to be taken.
bool screenshot_pending(const App& app);

}  // namespace velk
