/*
 * Lists the furniture models found in the settings' folders and turns a click on one into a
 * `furniture.add` command. Each frame `draw_hardware_tab` first starts a scan if the configured
 * folders differ from those last scanned, then takes in an answer that has arrived, draws the tab,
 * and last acts on a requested placement. The worker hands its result over through a channel, so
 * `LibraryState` itself is touched only by the drawing thread. Changes to settings or project
 * leave through the Outbox, while scans and textures are handled here directly.
 */
#include "velk/window/side/hardware_tab.h"

#include <fmt/format.h>
#include <imgui.h>

#include <system_error>
#include <thread>

#include "app/app.h"
#include "app/intent.h"
#include "app/palette_actions.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "ui/form_widgets.h"
#include "ui/picture_textures.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"

namespace velk {

namespace {

constexpr float thumbnail_side = 56;
constexpr std::uint32_t thumbnail_pixels = 112;
const ImVec4 scan_error_colour{200 / 255.f, 40 / 255.f, 40 / 255.f, 1};

LibraryState own_library_state;
// Not null at any time: it starts at the tab's own state, and `FrameLibraryScope` sets it from a
// reference.
LibraryState* lent_library_state = &own_library_state;

// Takes everything by value because the thread is detached: it may still be running when the state
// that started it has moved on to another scan or is gone.
void scan_worker(std::vector<std::string> folders, std::shared_ptr<Channel<LibraryScanAnswer>> answer,
                 std::function<void()> wake) {
  LibraryScanAnswer a{scan_library_folders(folders), {}};
  // Pictures are kept in step with the entries: picture i belongs to entry i, and an entry without
  // one still takes a place.
  a.pictures.reserve(a.scan.entries.size());
  for (LibraryEntry& entry : a.scan.entries) {
    a.pictures.push_back(decode_thumbnail(entry.thumbnail));
    entry.thumbnail.reset();  // decoded: the bytes are not needed any more
  }
  // The wake comes after both the send and the close, so the frame it causes finds the answer
  // waiting. An answer that was not received wakes nobody.
  const bool received = answer->send(std::move(a));
  answer->close();
  if (received && wake) wake();
}

// Call it right after drawing the item, since the rectangle recorded is that of the last ImGui
// item. Without a probe it does nothing.
void record_library_item(std::string_view name, std::string value, std::string tooltip = {}) {
  if (ui::WidgetProbe* probe = ui::current_probe())
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .value = std::move(value),
                   .tooltip = std::move(tooltip)});
}

// One frame of the tab: what it reads and where its requests go.
struct TabFrame {
  const App& app;
  LibraryState& state;
  Outbox& out;
  bool can_place = false;
  // An index into `state.entries`, noted by a "Place" button while drawing and used once the whole
  // tab is drawn.
  std::optional<std::size_t> place;
  bool folders_changed = false;
};

void folder_rows(TabFrame& f) {
  const std::vector<std::string>& folders = f.app.settings.library_dirs;
  // Only noted inside the loop; the list is changed after it, on a copy of the settings, because
  // the App is const here.
  std::optional<std::size_t> remove;
  const std::string remove_tip = translate(msg("Remove the folder from the library (files are not deleted)"));
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Every row has the same "✕##remove" label, so the row number on the ID stack is what tells
    // the buttons apart.
    ImGui::PushID(static_cast<int>(i));
    ui::ProbeScope scope(fmt::format("folder {}", i));
    if (ui::button("✕##remove", true, remove_tip.c_str())) remove = i;
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    // Cut to the room there is; the whole text on hover.
    const float room = ImGui::GetContentRegionAvail().x;
    ImGui::PushClipRect(ImGui::GetCursorScreenPos(),
                        {ImGui::GetCursorScreenPos().x + room, ImGui::GetCursorScreenPos().y + ImGui::GetFrameHeight()}, true);
    ImGui::TextUnformatted(folders[i].c_str());
    ImGui::PopClipRect();
    // Passed through "%s" because a percent sign in a folder's name would otherwise be read as a
    // format.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", folders[i].c_str());
    record_library_item("path", folders[i], folders[i]);
    ImGui::PopID();
  }
  if (ui::button((translate(msg("+ Add folder…")) + "##add").c_str())) f.out.push_back(intent::AddLibraryFolder{});
  ImGui::SameLine();
  // Scans the same list again, which the comparison in `draw_hardware_tab` would not do by itself
  // while the folders are unchanged.
  if (ui::button((translate(msg("Refresh")) + "##refresh").c_str(), true,
                 translate(msg("Rescan the folders (after adding files)")).c_str()))
    f.state.start_scan(f.state.folders, f.app.wake_frame);
  if (remove) {
    // Removing index 1 from {A, B, C} sends settings with {A, C}. Once they are applied, the list
    // differs from the scanned one and the next frame of the tab starts a scan.
    Settings settings = f.app.settings;
    settings.library_dirs.erase(settings.library_dirs.begin() + static_cast<std::ptrdiff_t>(*remove));
    f.out.push_back(intent::ChangeSettings{std::move(settings)});
  }
}

// `index` counts in `state.entries`, not in the shown list, so a model has the same probe name in
// the tree and among the matches. Asking for the texture here means that models in closed folders
// upload nothing.
void library_entry_view(TabFrame& f, std::size_t index, bool with_folder) {
  const LibraryEntry& entry = f.state.entries[index];
  ImGui::PushID(static_cast<int>(index));
  ui::ProbeScope scope(fmt::format("item {}", index));
  const std::uint64_t texture = f.state.thumbnail(index);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // A model without a picture still has a texture, one grey pixel stretched to the square. The
  // branch below is for an upload that gave 0.
  if (texture != 0) {
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), ui::pt({thumbnail_side, thumbnail_side}));
  } else {
    ImGui::Dummy(ui::pt({thumbnail_side, thumbnail_side}));
    ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + ui::pt(thumbnail_side), at.y + ui::pt(thumbnail_side)},
                                              IM_COL32(230, 230, 230, 255));
  }
  record_library_item("thumbnail", texture != 0 ? "picture" : "grey");
  ImGui::SameLine();
  ImGui::BeginGroup();
  ui::label("name", entry.name, ui::LabelStyle::Plain, false);
  ui::label("line", library_entry_line(entry), ui::LabelStyle::Dimmed, false);
  if (with_folder) ui::label("folder", library_folder_line(f.state.folders, entry), ui::LabelStyle::Dimmed, false);
  if (ui::button((translate(msg("Place")) + "##place").c_str(), f.can_place,
                 translate(msg("Placed to the right of the modules; then move it in “Properties”")).c_str()))
    f.place = index;
  ImGui::EndGroup();
  ImGui::PopID();
}

void library_tree_view(TabFrame& f, const LibraryTree& node, const std::string& id) {
  for (const auto& [name, child] : node.children) {
    const std::string child_id = id + "/" + name;
    // ImGui takes the ID from "###" on, so "Chess  (6)###lib/models/Chess" stays open when a
    // rescan changes the count.
    const std::string label = fmt::format("{}  ({})###{}", name, count_tree_items(child), child_id);
    ImGui::SetNextItemOpen(false, ImGuiCond_Once);
    const bool open = ImGui::CollapsingHeader(label.c_str());
    record_library_item(child_id, open ? "open" : "closed");
    // A collapsing header pushes nothing on ImGui's tree stack, so leaving early needs no pop.
    if (!open) continue;
    ImGui::Indent(ui::pt(8));
    library_tree_view(f, child, child_id);
    for (const std::size_t i : child.items) library_entry_view(f, i, false);
    ImGui::Unindent(ui::pt(8));
  }
}

void library_results(TabFrame& f) {
  const std::string query = library_query(f.state.search);
  if (query.empty()) {
    library_tree_view(f, build_library_tree(f.state.entries, f.state.folders), "lib");
    return;
  }
  // Gathered before drawing because the count is shown above the matches.
  std::vector<std::size_t> matches;
  for (std::size_t i = 0; i < f.state.entries.size(); ++i)
    if (library_entry_matches(f.state.entries[i], query)) matches.push_back(i);
  ui::label("found", translate(fmt::format(msg("Found: {}"), matches.size())), ui::LabelStyle::Plain, false);
  for (const std::size_t i : matches) library_entry_view(f, i, true);
}

void library_tab_body(TabFrame& f) {
  LibraryState& s = f.state;
  const std::size_t folder_count = f.app.settings.library_dirs.size();
  // Opens the section at first when there are no folders yet; `ImGuiCond_Once` leaves later clicks
  // in charge.
  ImGui::SetNextItemOpen(folder_count == 0, ImGuiCond_Once);
  const std::string title = translate(fmt::format(msg("Hardware folders ({})"), folder_count));
  const bool open = ImGui::CollapsingHeader((title + "###library_folders").c_str());
  record_library_item("folders", open ? "open" : "closed", title);
  if (open) folder_rows(f);

  ImGui::AlignTextToFramePadding();
  ui::label("search label", translate(msg("Search")), ui::LabelStyle::Plain, false);
  ImGui::SameLine();
  ui::hinted_field("search", s.search, "", -1);
  for (std::size_t i = 0; i < s.errors.size(); ++i) {
    ImGui::PushStyleColor(ImGuiCol_Text, scan_error_colour);
    ui::label(fmt::format("error {}", i), translate(s.errors[i]));
    ImGui::PopStyleColor();
  }
  // While a scan runs, the last answer's errors stay visible but its models are hidden.
  if (s.scanning()) {
    ui::spinner("scanning");
    ImGui::SameLine();
    ui::label("scan notice", translate(msg("Reading hardware folders…")), ui::LabelStyle::Plain, false);
    return;
  }
  // `EndChild` is due even when `BeginChild` returns false.
  if (ImGui::BeginChild("lib")) library_results(f);
  ImGui::EndChild();
}

}  // namespace

std::optional<ui::Picture> decode_thumbnail(const std::optional<std::string>& bytes) {
  if (!bytes) return std::nullopt;
  std::optional<ui::Picture> picture = ui::decode_picture(*bytes);
  if (!picture) return std::nullopt;
  return ui::fit_within(*picture, thumbnail_pixels, thumbnail_pixels);
}

// `folders` and `scan_started` are set before the thread is tried, so a failed start is not
// repeated every frame; a refresh or a changed list tries again.
void LibraryState::start_scan(const std::vector<std::string>& list, std::function<void()> wake) {
  if (scan_) scan_->close();  // the older scan's answer is not wanted any more
  // "Refresh" passes `folders` itself, so this may be a self-assignment, which std::vector allows.
  folders = list;
  scan_started = true;
  scan_ = std::make_shared<Channel<LibraryScanAnswer>>();
  try {
    std::thread(scan_worker, folders, scan_, std::move(wake)).detach();
  } catch (const std::system_error&) {
    scan_.reset();  // the previous entries stay
  }
}

void LibraryState::take_in_scan() {
  if (!scan_) return;
  // Closed is read first: the worker sends before it closes, so no answer is missed.
  const bool over = scan_->is_closed();
  std::optional<LibraryScanAnswer> answer = scan_->try_receive();
  if (answer) {
    entries = std::move(answer->scan.entries);
    errors = std::move(answer->scan.errors);
    pictures_ = std::move(answer->pictures);
    // Emptied whole because a path may carry another picture after a rescan. This runs before the
    // tab draws, so its draw commands of this frame do not use a released texture.
    for (const auto& [path, texture] : thumbnails) ui::picture_textures().release(texture);
    thumbnails.clear();
  }
  if (answer || over) scan_.reset();
}

// `entry` must be below `entries.size()`; it is not checked. Textures are kept by path, so entries
// with the same path share one.
std::uint64_t LibraryState::thumbnail(std::size_t entry) {
  const std::string& path = entries[entry].path;
  if (const auto it = thumbnails.find(path); it != thumbnails.end()) return it->second;
  static const ui::Picture grey{1, 1, {230, 230, 230, 255}};
  const ui::Picture& picture = entry < pictures_.size() && pictures_[entry] ? *pictures_[entry] : grey;
  const std::uint64_t texture = ui::picture_textures().upload(picture);
  thumbnails.emplace(path, texture);
  return texture;
}

LibraryState& frame_library_state() { return *lent_library_state; }

// Scopes may nest if they end in reverse order, each putting back the state it found. The lent
// state must outlive its scope.
FrameLibraryScope::FrameLibraryScope(LibraryState& state) : previous_(lent_library_state) { lent_library_state = &state; }
FrameLibraryScope::~FrameLibraryScope() { lent_library_state = previous_; }

void draw_hardware_tab(const App& app, Outbox& out) { draw_hardware_tab(app, frame_library_state(), out); }

void draw_hardware_tab(const App& app, LibraryState& state, Outbox& out) {
  if (!state.scan_started || state.folders != app.settings.library_dirs) state.start_scan(app.settings.library_dirs, app.wake_frame);
  state.take_in_scan();
  TabFrame f{app, state, out, active_project(app) != nullptr};
  ui::ProbeScope scope("Hardware");
  library_tab_body(f);
  // The index is still valid: entries are replaced only in `take_in_scan`, before drawing. If
  // `place_params` gives nothing, no command is sent.
  if (f.place) {
    const std::optional<json::Value> params = place_params(state.entries[*f.place], next_placement_x(app));
    if (params) out.push_back(intent::RunCommand{"furniture.add", *params});
  }
}

}  // namespace velk
