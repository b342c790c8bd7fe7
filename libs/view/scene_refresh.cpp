#include "view/scene_refresh.h"

#include <algorithm>

namespace velk {

namespace {

bool same_opening(const std::optional<OpeningState>& a, const std::optional<OpeningState>& b) {
  if (!a || !b) return !a && !b;
  return a->revision == b->revision && a->t == b->t;
}

bool same_room(const std::optional<Room>& a, const std::optional<Room>& b) {
  if (!a || !b) return !a && !b;
  return room_eq(*a, *b);
}

bool scene_is_current(const ViewState& view, std::span<const std::size_t> selected, Float3 drag_offset) {
  return view.scene && view.drag_offset_built == drag_offset && view.selection_built &&
         std::ranges::equal(*view.selection_built, selected) && view.furniture == view.furniture_built &&
         view.textures == view.textures_built && static_cast<std::uint8_t>(view.mode) == view.mode_built &&
         same_opening(view.opening, view.opening_built) && same_room(view.room, view.room_built) &&
         view.moldings == view.moldings_built;
}

TextureMode texture_mode(const ViewState& view) {
  switch (view.mode) {
    case DisplayMode::Frame: return EdgeColouring{};
    case DisplayMode::Textured: return std::span<const MaterialTexture>(view.textures);
    default: return std::monostate{};
  }
}

}  // namespace

bool refresh_view_mesh(ViewState& view, std::span<const BuiltPart> parts, std::uint64_t revision,
                       const std::vector<bool>& hidden, bool fronts_shown) {
  if (view.mesh_revision == revision) return false;
  view.mesh = build_view_mesh(parts, hidden, fronts_shown);
  if (!view.mesh_revision) view.fitted = false;  // later rebuilds keep the camera
  view.mesh_revision = revision;
  view.mesh_parts.reset();
  view.selection_built.reset();
  return true;
}

bool refresh_shared_view_mesh(ViewState& view, std::shared_ptr<const std::vector<BuiltPart>> parts, std::uint64_t revision,
                       const std::vector<bool>& hidden, bool fronts_shown) {
  if (view.mesh_revision == revision) return false;
  const bool kept = view.mesh_revision && view.mesh_parts && view.mesh_hidden == hidden &&
                    view.mesh_fronts_shown == fronts_shown;
  if (kept) {
    update_view_mesh(view.mesh, *view.mesh_parts, *parts, hidden, fronts_shown);
    view.mesh_revision = revision;
    view.selection_built.reset();
  } else {
    refresh_view_mesh(view, *parts, revision, hidden, fronts_shown);
  }
  view.mesh_parts = std::move(parts);
  view.mesh_hidden = hidden;
  view.mesh_fronts_shown = fronts_shown;
  return true;
}

bool refresh_view_scene(ViewState& view, std::span<const BuiltPart> parts, std::span<const std::size_t> selected,
                        Float3 drag_offset) {
  if (scene_is_current(view, selected, drag_offset)) return false;
  const std::span<const std::size_t> moved = view.moved_parts.empty() ? selected : std::span<const std::size_t>(view.moved_parts);
  if (!view.scene) view.scene.emplace();
  build_scene_mesh({.parts = parts,
                    .mesh = &view.mesh,
                    .selected = selected,
                    .moved = moved,
                    .furniture = view.furniture,
                    .texture_mode = texture_mode(view),
                    .drag_offset = drag_offset,
                    .opening = view.opening ? &*view.opening : nullptr,
                    .room = view.room ? &*view.room : nullptr,
                    .moldings = view.moldings},
                   *view.scene);
  ++view.scene_revision;
  view.room_built = view.room;
  view.moldings_built = view.moldings;
  view.drag_offset_built = drag_offset;
  view.opening_built = view.opening;
  view.selection_built.emplace(selected.begin(), selected.end());
  view.furniture_built = view.furniture;
  view.textures_built = view.textures;
  view.mode_built = static_cast<std::uint8_t>(view.mode);
  return true;
}

ViewState view_build_inputs(const ViewState& view) {
  ViewState inputs;
  inputs.furniture = view.furniture;
  inputs.textures = view.textures;
  inputs.moldings = view.moldings;
  inputs.moved_parts = view.moved_parts;
  inputs.room = view.room;
  inputs.opening = view.opening;
  inputs.mode = view.mode;
  return inputs;
}

void take_built_view(ViewState& view, ViewState&& built) {
  if (!view.mesh_revision) view.fitted = false;
  view.mesh = std::move(built.mesh);
  view.mesh_revision = built.mesh_revision;
  view.mesh_parts = std::move(built.mesh_parts);
  view.mesh_hidden = std::move(built.mesh_hidden);
  view.mesh_fronts_shown = built.mesh_fronts_shown;
  view.scene = std::move(built.scene);
  ++view.scene_revision;
  view.selection_built = std::move(built.selection_built);
  view.drag_offset_built = built.drag_offset_built;
  view.furniture_built = std::move(built.furniture_built);
  view.textures_built = std::move(built.textures_built);
  view.moldings_built = std::move(built.moldings_built);
  view.room_built = std::move(built.room_built);
  view.opening_built = std::move(built.opening_built);
  view.mode_built = built.mode_built;
}

void release_scene_lists(SceneMesh& scene) {
  scene.vertices = {};
  scene.indices = {};
  scene.lines = {};
}

void release_view_scene(ViewState& view) {
  view.mesh = {};
  view.scene.reset();
  view.mesh_revision.reset();
  view.mesh_parts.reset();
  view.selection_built.reset();
  view.furniture_built = {};
  view.textures_built = {};
  view.moldings_built = {};
  view.room_built.reset();
  view.opening_built.reset();
}

}  // namespace velk
