/*
 * Keeps a view's mesh and scene in step with its inputs by comparing them with what was recorded
 * at the last build. The mesh is refreshed first and leaves the parts it rewrote in
 * `mesh_changes`; the scene refresh then returns early, patches those parts or builds whole, and
 * clears that note. Each new scene takes the next `scene_revision`, by which a copy held elsewhere
 * can tell whether it is behind. A view can also be built from a bare copy of its inputs and moved
 * back in.
 */
#include "view/scene_refresh.h"

#include <algorithm>
#include <iterator>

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

// Every input but the mesh is what the scene was built with.
bool scene_inputs_current(const ViewState& view, std::span<const std::size_t> selected, Float3 drag_offset) {
  // The order matters: `selection_built` is tested before it is read. The selections are compared
  // in sequence, so {0, 1} and {1, 0} count as different.
  return view.scene && view.drag_offset_built == drag_offset && view.selection_built &&
         std::ranges::equal(*view.selection_built, selected) && view.furniture == view.furniture_built &&
         view.textures == view.textures_built && static_cast<std::uint8_t>(view.mode) == view.mode_built &&
         same_opening(view.opening, view.opening_built) && same_room(view.room, view.room_built) &&
         view.moldings == view.moldings_built;
}

// The textured case returns a span over `view.textures`, not a copy, so that list must stay
// unchanged while the scene inputs are in use.
TextureMode texture_mode(const ViewState& view) {
  switch (view.mode) {
    case DisplayMode::Frame: return EdgeColouring{};
    case DisplayMode::Textured: return std::span<const MaterialTexture>(view.textures);
    default: return std::monostate{};
  }
}

// Adds the parts of an update to those meshed again since the scene was built.
void note_mesh_changes(ViewState& view, MeshUpdate update) {
  // An update that touched nothing leaves `mesh_changes` unset, so the scene refresh can still
  // return early.
  if (!update.whole && update.changed.empty()) return;
  if (!view.mesh_changes) {
    view.mesh_changes = std::move(update);
    return;
  }
  MeshUpdate& noted = *view.mesh_changes;
  // Once a whole rebuild is noted, later partial updates cannot turn it back into a patch.
  noted.whole = noted.whole || update.whole;
  std::vector<std::size_t> both;
  // Both lists must be ascending for the union; {1, 4} and {4, 6} give {1, 4, 6}, so a part edited
  // twice is patched once.
  std::ranges::set_union(noted.changed, update.changed, std::back_inserter(both));
  noted.changed = std::move(both);
}

}  // namespace

bool refresh_view_mesh(ViewState& view, std::span<const BuiltPart> parts, std::uint64_t revision,
                       const std::vector<bool>& hidden, bool fronts_shown) {
  if (view.mesh_revision == revision) return false;
  view.mesh = build_view_mesh(parts, hidden, fronts_shown);
  // Tested before the revision is stored below, since an unset revision is what marks the first
  // mesh.
  if (!view.mesh_revision) view.fitted = false;  // later rebuilds keep the camera
  view.mesh_revision = revision;
  // The parts came as a span the view does not own, so there is no old list for a later shared
  // refresh to compare with, and that one builds whole.
  view.mesh_parts.reset();
  // Without a recorded selection the scene's inputs no longer count as current, which forces a
  // whole scene build.
  view.selection_built.reset();
  note_mesh_changes(view, {.whole = true});
  return true;
}

bool refresh_shared_view_mesh(ViewState& view, std::shared_ptr<const std::vector<BuiltPart>> parts, std::uint64_t revision,
                       const std::vector<bool>& hidden, bool fronts_shown) {
  // The revision alone decides here: another hidden set or fronts setting is noticed only when it
  // comes with a new revision.
  if (view.mesh_revision == revision) return false;
  const bool kept = view.mesh_revision && view.mesh_parts && view.mesh_hidden == hidden &&
                    view.mesh_fronts_shown == fronts_shown;
  if (kept) {
    // `mesh_parts` must still be the list the mesh was made from, so it is replaced only after
    // this comparison.
    note_mesh_changes(view, update_view_mesh(view.mesh, *view.mesh_parts, *parts, hidden, fronts_shown));
    view.mesh_revision = revision;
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
  const bool inputs_current = scene_inputs_current(view, selected, drag_offset);
  if (inputs_current && !view.mesh_changes) return false;
  const std::span<const std::size_t> moved = view.moved_parts.empty() ? selected : std::span<const std::size_t>(view.moved_parts);
  const SceneInputs inputs{.parts = parts,
                           .mesh = &view.mesh,
                           .selected = selected,
                           .moved = moved,
                           .furniture = view.furniture,
                           .texture_mode = texture_mode(view),
                           .drag_offset = drag_offset,
                           .opening = view.opening ? &*view.opening : nullptr,
                           .room = view.room ? &*view.room : nullptr,
                           .moldings = view.moldings};
  // An edit that changed a few parts rewrites their shares of the scene, and the GPU only those.
  if (inputs_current && !view.mesh_changes->whole) {
    // `mesh_changes` is set here, because the early return above took the case of current inputs
    // without changes.
    std::vector<SceneStretch> written;
    if (patch_scene_mesh(inputs, view.mesh_changes->changed, *view.scene, written)) {
      // The base stays at the revision before the first pending patch: two patches on revision 7
      // give base 7 and revision 9.
      if (!view.scene_uploads) view.scene_uploads = SceneUploads{.base = view.scene_revision};
      std::vector<SceneStretch>& stretches = view.scene_uploads->stretches;
      stretches.insert(stretches.end(), std::make_move_iterator(written.begin()), std::make_move_iterator(written.end()));
      view.mesh_changes.reset();
      view.scene_uploads->revision = ++view.scene_revision;
      // Patches piled up for a GPU that has not drawn them cost more than the scene itself.
      if (stretch_bytes(stretches) <= scene_list_bytes(*view.scene) / 2) return true;
    }
  }
  // Reached when an input changed, the mesh was rewritten whole, the patch was refused or the
  // stretches grew too large. In the last case the revision rises twice, and the pending stretches
  // are dropped below.
  if (!view.scene) view.scene.emplace();
  build_scene_mesh(inputs, *view.scene);
  ++view.scene_revision;
  view.mesh_changes.reset();
  view.scene_uploads.reset();
  // These copies are what the next refresh compares with. A patch need not write them, as it runs
  // only when they already match.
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
  // Starting from a fresh state leaves the mesh revision unset, so the first refresh of the copy
  // builds everything whole.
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
  // The view's own counter goes on rather than taking the worker's: a view at 5 moves to 6 even if
  // the worker's scene was its first.
  ++view.scene_revision;
  // The worker's scene is new as a whole: nothing of it may be laid over the GPU's copy as a patch.
  view.mesh_changes.reset();
  view.scene_uploads.reset();
  // The inputs the worker built from come along, so if the view's mode or room changed meanwhile,
  // the next scene refresh sees the difference and builds again.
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
  scene.holes = {};
}

void release_view_scene(ViewState& view) {
  view.mesh = {};
  view.scene.reset();
  // An unset revision makes the next mesh refresh build whole and ask for a fit. `scene_revision`
  // is left as it is, so the next scene gets a number not used before.
  view.mesh_revision.reset();
  view.mesh_parts.reset();
  view.mesh_changes.reset();
  view.scene_uploads.reset();
  view.selection_built.reset();
  view.furniture_built = {};
  view.textures_built = {};
  view.moldings_built = {};
  view.room_built.reset();
  view.opening_built.reset();
}

}  // namespace velk
