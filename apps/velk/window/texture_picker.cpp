/*
 * Draws the texture picker as one ImGui window from the App's library settings and the window's
 * own TextureState. A frame first takes in thumbnails and scan results that have arrived, then
 * draws the folder section, the search row and either a scan notice or the pictures. The App is
 * read as const: picks, search edits and folder changes leave as intents in the outbox, while
 * thumbnail bookkeeping is written straight into the TextureState. A tile asks for its thumbnail
 * when it is first drawn, so closed groups cost no loading. The shortest redraw delay asked for
 * along the way is the return value. Changed folders reach the scanner through a separate call
 * that compares the two folder lists.
 */
#include "velk/window/texture_picker.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/intent.h"
#include "app/texture_library.h"
#include "app/texture_picks.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/utf8.h"
#include "ui/form_widgets.h"
#include "ui/id_memory.h"
#include "ui/panels.h"
#include "ui/picture_textures.h"
#include "ui/probe.h"
#include "ui/ui_scale.h"
#include "ui/widgets.h"

namespace velk {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr float tile_side = 48;
constexpr float search_width = 200;
constexpr ImU32 waiting_fill = IM_COL32(70, 70, 70, 255);
constexpr ImU32 failed_fill = IM_COL32(90, 90, 90, 255);

// What one frame of the window asks for besides intents.
struct PickerFrame {
  const App& app;
  TextureState& state;
  Outbox& out;
  std::optional<fs::path> current;
  // The shortest delay asked for so far in this frame; none means nothing is awaited.
  std::optional<std::chrono::milliseconds> repaint;

  // Keeps the shorter delay: 100 ms asked for after 60 ms leaves 60 ms.
  void repaint_within(std::chrono::milliseconds after) { repaint = repaint ? std::min(*repaint, after) : after; }
  // Sends the pick together with the target the window was drawn for; no path means the texture is
  // to be cleared.
  void pick(std::optional<fs::path> path) {
    out.push_back(intent::Texture{texture_action::Pick{{app.texture_library.target, std::move(path)}}});
  }
};

// Reads the rectangle of the last ImGui item, so it must directly follow the widget it reports.
// Without a current probe it does nothing.
void record(std::string_view name, bool clicked, std::string tooltip, std::optional<std::string> value = {}) {
  if (ui::WidgetProbe* probe = ui::current_probe()) {
    probe->record({.path = probe->path_of(name), .rect = ui::last_item_rect(), .clicked = clicked,
                   .value = std::move(value), .tooltip = std::move(tooltip)});
  }
}

// The text goes through "%s" because a path may contain percent signs, which ImGui would otherwise
// read as a format.
void hover_text(const std::string& text) {
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text.c_str());
}

// The draw list does not move the layout cursor, so the Dummy reserves the square's space; the
// position has to be read before it.
void filled_square(ImU32 colour) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float side = ui::pt(tile_side);
  ImGui::Dummy({side, side});
  ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + side, at.y + side}, colour, ui::pt(2));
}

// One picture: its thumbnail (asked for the first time it is shown) and its name as a button.
void texture_tile(PickerFrame& f, const fs::path& path) {
  TextureState& s = f.state;
  // The path as ID keeps apart pictures from different folders that share a display name.
  ImGui::PushID(path.c_str());
  const std::string text = to_valid_utf8(path.native());
  // An entry in `thumbnails` means the loader's answer is known, and 0 in it means there is no
  // picture; a missing entry means the answer is still awaited.
  if (const auto it = s.thumbnails.find(path); it != s.thumbnails.end()) {
    if (it->second != 0)
      ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(it->second)), ui::pt({tile_side, tile_side}));
    else
      filled_square(failed_fill);  // the preview failed: a grey square, the name still works
    record("thumbnail", false, "", "ready");
  } else {
    // The insert succeeds once per path, so redraws do not ask again. When there is no loader the
    // path gets 0 at once: this frame still draws it as waiting, the next one as a grey "ready"
    // square.
    if (s.requested.insert(path).second && !s.request_thumbnail(path)) s.thumbnails.emplace(path, 0);
    f.repaint_within(60ms);
    filled_square(waiting_fill);
    record("thumbnail", false, "", "waiting");
  }
  ImGui::SameLine();
  const bool selected = f.current && same_texture_path(*f.current, path);
  const std::string name = texture_display_name(path);
  // The row is as tall as the thumbnail; 0.5 centres the name vertically beside it.
  ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, {0, 0.5f});
  const bool clicked = ImGui::Selectable((name + "##name").c_str(), selected, 0, {0, ui::pt(tile_side)});
  ImGui::PopStyleVar();
  hover_text(text);
  record(name, clicked, text, selected ? "selected" : "");
  ImGui::PopID();
  if (clicked) f.pick(path);
}

// Declared ahead because the view and the body call each other, one round per folder level.
void texture_group_view(PickerFrame& f, const TextureGroup& group, const std::string& prefix);

void texture_group_body(PickerFrame& f, const TextureGroup& group, const std::string& id) {
  texture_group_view(f, group, id);
}

// Draws the subgroups first, then the group's own files. With prefix "tex", a child "egger"
// holding two pictures gets the id "tex/egger" and the label "egger  (2)".
void texture_group_view(PickerFrame& f, const TextureGroup& group, const std::string& prefix) {
  for (const auto& [key, child] : group.children) {
    const std::string id = fmt::format("{}/{}", prefix, key);
    const std::string label = fmt::format("{}  ({})", key, count_group_textures(child));
    // Applies the first time a node is met, so a group the user opened stays open.
    ImGui::SetNextItemOpen(false, ImGuiCond_Once);
    // The ID is separate from the label, so a changed count does not make ImGui forget whether the
    // node is open.
    const bool open = ImGui::TreeNodeEx(id.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth, "%s", label.c_str());
    record(id, false, "", label);
    if (open) {
      // The scope takes the bare key, not the whole id: a tile inside is recorded under "egger/…",
      // though its header is "tex/egger".
      ui::ProbeScope scope(key);
      texture_group_body(f, child, id);
      ImGui::TreePop();
    }
  }
  for (const fs::path& file : group.files) texture_tile(f, file);
}

void texture_list(PickerFrame& f, const std::string& query) {
  const TextureState& s = f.state;
  if (query.empty()) {
    texture_group_view(f, build_texture_groups(s.textures, f.app.texture_library.folders), "tex");
    return;
  }
  // Pointers into the state's list, which stays unchanged while the tiles are drawn; a tile
  // touches `requested` and `thumbnails`.
  std::vector<const fs::path*> matches;
  for (const fs::path& texture : s.textures)
    if (texture_matches(texture, query)) matches.push_back(&texture);
  ui::label("found", translate(texture_found_line(matches.size())), ui::LabelStyle::Plain, false);
  // The line above counts every match, but tiles, and with them thumbnail requests, stop at the
  // limit.
  const std::size_t shown = std::min(matches.size(), texture_match_limit);
  for (std::size_t i = 0; i < shown; ++i) texture_tile(f, *matches[i]);
}

void texture_scan_notice(PickerFrame& f) {
  ui::spinner("scanning");
  ImGui::SameLine();
  ui::label("scan notice", translate(msg("Reading texture folders…")), ui::LabelStyle::Plain, false);
  f.repaint_within(100ms);
}

void texture_folder_row(PickerFrame& f, const std::string& folder, std::size_t index) {
  // The remove buttons share one label, so the row index tells them apart. The intent carries the
  // folder's text instead of the index.
  ImGui::PushID(static_cast<int>(index));
  ui::ProbeScope scope(fmt::format("folder {}", index));
  const std::string remove_tip = translate(msg("Remove the folder from the library (files are not deleted)"));
  if (ui::button("✕##remove", true, remove_tip.c_str()))
    f.out.push_back(intent::Texture{texture_action::RemoveFolder{folder}});
  ImGui::SameLine();
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(folder.c_str());
  hover_text(folder);
  record("path", false, folder, folder);
  ImGui::PopID();
}

void texture_folder_list(PickerFrame& f) {
  const std::vector<std::string>& folders = f.app.texture_library.folders;
  for (std::size_t i = 0; i < folders.size(); ++i) texture_folder_row(f, folders[i], i);
  if (ui::button((translate(msg("+ Add folder…")) + "##add").c_str()))
    f.out.push_back(intent::Texture{texture_action::AddFolder{}});
}

void texture_search_row(PickerFrame& f) {
  ImGui::AlignTextToFramePadding();
  ui::label("search label", translate(msg("Search")), ui::LabelStyle::Plain, false);
  ImGui::SameLine();
  // The field edits a copy; the App's search text changes through the intent.
  std::string text = f.app.texture_library.search;
  if (ui::hinted_field("search", text, "", search_width).changed)
    f.out.push_back(intent::Texture{texture_action::EditSearch{std::move(text)}});
  ImGui::SameLine();
  if (ui::button((translate(msg("No texture")) + "##none").c_str())) f.pick(std::nullopt);
}

void texture_library_body(PickerFrame& f) {
  const std::size_t folder_count = f.app.texture_library.folders.size();
  const std::string title = translate(fmt::format(msg("Texture folders ({})"), folder_count));
  // Starts open when the library has no folders, so that the add button is visible; later the
  // user's choice holds.
  ImGui::SetNextItemOpen(folder_count == 0, ImGuiCond_Once);
  // ImGui takes the ID from the part after "###" alone, so the header keeps its state when the
  // count or the language changes the title.
  const bool folders_open = ImGui::CollapsingHeader((title + "###texture_folders").c_str());
  record("folders", false, "", folders_open ? "open" : "closed");
  if (folders_open) texture_folder_list(f);
  texture_search_row(f);
  ImGui::Separator();
  // While a scan runs the notice replaces the list, and no tile is drawn or asked for.
  if (f.state.scanning()) {
    texture_scan_notice(f);
    return;
  }
  // A child window scrolls by itself, so the search row stays in view. EndChild is due whatever
  // BeginChild returns.
  ImGui::BeginChild("tex_list");
  texture_list(f, texture_query(f.app.texture_library.search));
  ImGui::EndChild();
}

}  // namespace

void take_in_texture_results(TextureState& state) {
  while (std::optional<ThumbnailReply> reply = state.poll_thumbnail()) {
    const std::uint64_t texture = reply->picture ? ui::picture_textures().upload(*reply->picture) : 0;
    // A path that already has a texture gets the new one, and the old one is released first so
    // that it does not leak.
    auto [it, fresh] = state.thumbnails.try_emplace(reply->path, texture);
    if (!fresh) {
      ui::picture_textures().release(it->second);
      it->second = texture;
    }
  }
  if (state.scanning()) {
    // A scan that ended without a list leaves the previous pictures in place.
    if (std::optional<TextureList> list = state.poll_scan()) state.textures = std::move(*list);
  }
}

std::optional<std::chrono::milliseconds> texture_picker_window(const App& app, TextureState& state, Outbox& out) {
  const TextureLibrary& library = app.texture_library;
  if (library.target.kind == TexturePickTarget::Kind::Closed) return std::nullopt;
  take_in_texture_results(state);
  PickerFrame f{app, state, out, current_texture(app), std::nullopt};
  // Looks at every path asked for, including those in groups closed since, so their replies are
  // still fetched promptly.
  const bool awaiting = state.scanning() || std::ranges::any_of(state.requested, [&](const fs::path& p) {
                          return !state.thumbnails.contains(p);
                        });
  if (awaiting) f.repaint_within(60ms);

  const std::string title =
      library.target.kind == TexturePickTarget::Kind::NewMaterial
          ? translate(msg("New material texture"))
          : translate(fmt::format(msg("Texture of material “{}”"), library.target.material));
  ImGui::SetNextWindowSize(ui::first_window_size({460, 560}, {60, 60}), ImGuiCond_FirstUseEver);
  bool open = true;
  // Begin may return false for a window that needs no content; End is called in either case, as
  // ImGui requires.
  if (ImGui::Begin(ui::window_id(title, "texture_picker").c_str(), &open,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
    ui::ProbeScope scope("Texture picker");
    texture_library_body(f);
  }
  ImGui::End();
  // The close button just clears `open`; the window goes away once the App has applied this
  // intent.
  if (!open) out.push_back(intent::Texture{texture_action::SetTarget{TexturePickTarget::closed()}});
  return f.repaint;
}

void sync_texture_folders(const App& app, TextureState& state) {
  if (state.folders == app.texture_library.folders) return;
  // The folders must be copied before the scan starts, since the scan reads them from the state.
  // The copy also makes the next call return early.
  state.folders = app.texture_library.folders;
  state.start_texture_scan();
}

}  // namespace velk
