#include "app/three_d_view.h"

#include <algorithm>
#include <memory>

#include "app/app.h"
#include "app/front_view_data.h"
#include "app/hardware_rows.h"
#include "app/platform/platform.h"
#include "app/selection.h"
#include "core/check/front_motion.h"
#include "core/check/kept_hardware.h"
#include "core/check/opening_clash.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/part_key.h"
#include "view/scene_refresh.h"
#include "view/three_d_drag.h"

namespace velk {

namespace {
std::vector<bool> hidden_flags(const Document& document, std::span<const BuiltPart> parts) {
  std::vector<bool> hidden;
  if (document.hidden_parts.empty()) return hidden;
  hidden.assign(parts.size(), false);
  const PartKeyIndex index = part_key_index(parts);
  for (const PartKey& key : document.hidden_parts)
    if (auto at = index.find(key); at != index.end()) hidden[at->second] = true;
  return hidden;
}


// The hardware as the views draw it, for each parts revision once and again when a model's mesh
// has been read: its mesh in its own axes, or its box until the mesh is there or when it has none.
void refresh_furniture(App& app, const Project* project) {
  const bool arrived = app.hardware_meshes && app.hardware_meshes->take_in();
  if (app.furniture_revision == app.parts_revision && !arrived) return;
  app.furniture_revision = app.parts_revision;
  app.furniture_cache.clear();
  if (!project) return;
  if (!app.hardware_meshes)
    app.hardware_meshes = std::make_shared<HardwareMeshes>(
        [platform = app.platform](std::string_view line) { platform->diagnostic(line); }, app.wake_frame);
  std::vector<PlacedHardware> placed;
  // The cabinets' hardware as the document's last build made it: making it again for every
  // cabinet of a large project would hold this frame for seconds.
  std::optional<UsePartsStore> use;
  if (const Document& d = active_document(app); d.history) use.emplace(d.history->parts);
  for (HardwareItem& item : kept_hardware_items(*project)) placed.push_back({std::move(item.furniture), item.world});
  for (HardwareDrawRow& row : hardware_draw_rows(placed, std::nullopt, *app.hardware_meshes))
    app.furniture_cache.push_back(
        SceneFurniture{std::move(row.mesh), row.world, row.lo, row.hi, std::uint32_t(row.id), false, row.pending});
}

// Doors and drawers shown open: their motions and clashes once per parts revision, shared by
// every view. The fronts open at once; none while they are closed or the parts did not build.
std::optional<OpeningState> opening_state(App& app, const Project* project) {
  app.opening_amount = app.openings_open ? 1.0f : 0.0f;
  if (app.opening_amount <= 0 || app.built_parts.error) return std::nullopt;
  const std::vector<BuiltPart>& parts = *app.built_parts.parts;
  if (!app.opening_cache || app.opening_cache->revision != app.parts_revision) {
    const std::vector<Point> hinges = project ? hinge_points(*project) : std::vector<Point>{};
    auto motions = std::make_shared<const std::vector<std::optional<FrontMotion>>>(front_motions(parts, hinges));
    std::vector<bool> flags(parts.size(), false);
    for (std::size_t i : clashing_parts(parts, *motions))
      if (i < flags.size()) flags[i] = true;
    app.opening_cache = OpeningState{motions, std::make_shared<const std::vector<bool>>(std::move(flags)),
                                     app.parts_revision, app.opening_amount};
  }
  OpeningState state = *app.opening_cache;
  state.t = app.opening_amount;
  return state;
}

void drop_view_build(std::optional<ViewBuild>& build) {
  if (build) build->done->close();
  build.reset();
}

// True while the view waits for its build of this document; a build that arrived is taken in
// (an edit since then updates it as usual), one of another document dropped.
bool take_view_build(ViewState& view, std::optional<ViewBuild>& build, std::uint64_t document) {
  if (!build) return false;
  if (build->document != document) {
    drop_view_build(build);
    return false;
  }
  std::optional<ViewState> built = build->done->try_receive();
  if (!built) return true;
  build.reset();
  take_built_view(view, std::move(*built));
  view.mesh_document = document;
  return false;
}

// The view meets a large parts list where it showed nothing, a small list (the empty project
// shown while the file was read) or another document: the whole build goes to a worker.
bool first_large_build(const App& app, const ViewState& view, const std::optional<ViewBuild>& build,
                       std::uint64_t document) {
  return !build && app.built_parts.parts->size() >= worker_view_build_parts &&
         (!view.mesh_revision || view.mesh_document != document || !view.mesh_parts ||
          view.mesh_parts->size() < worker_view_build_parts);
}
}  // namespace

std::vector<MaterialTexture> material_textures(const Project& project) {
  std::vector<MaterialTexture> textures;
  for (const Material& m : project.materials) {
    if (!m.texture) continue;
    const Pair tile = m.texture_size.value_or(Pair{1000, 1000});
    textures.push_back({m.article.empty() ? m.name : m.name + '\r' + m.article, *m.texture, tile[0], tile[1]});
  }
  return textures;
}

std::vector<bool> hidden_part_flags(const App& app) {
  return hidden_flags(active_document(app), *app.built_parts.parts);
}

ViewState& view_of_window(App& app, std::uint8_t window) {
  return window < 3 ? app.fixed_views[window] : app.three_d_view;
}
const ViewState& view_of_window(const App& app, std::uint8_t window) {
  return window < 3 ? app.fixed_views[window] : app.three_d_view;
}

void refresh_three_d_view(App& app) {
  const Project* project = active_project(app);
  refresh_furniture(app, project);
  const std::optional<OpeningState> opening = opening_state(app, project);
  const std::vector<BuiltPart>& parts = *app.built_parts.parts;
  const std::vector<bool> hidden = hidden_part_flags(app);
  const std::vector<std::size_t> selected = resolve_selection(app);
  const std::vector<std::size_t> moved = selected_object_part_indices(app);
  const std::optional<std::uint32_t> focused = active_document(app).selected_object;

  const std::uint64_t document = active_document_serial(app);
  auto fill = [&](ViewState& view, std::optional<ViewBuild>& build) {
    view.textures = project ? material_textures(*project) : std::vector<MaterialTexture>{};
    view.room = project ? project->room : std::nullopt;
    view.moldings = project ? project->moldings.to_vector() : std::vector<Molding>{};
    view.guides = project ? view_guides(*project) : std::vector<ViewGuide>{};
    view.furniture = app.furniture_cache;
    for (SceneFurniture& item : view.furniture) item.selected = focused == item.id;
    view.grid = app.grid;
    view.opening = opening;
    view.moved_parts = moved;
    const std::array<double, 3> axis_offset = choose_drag_axis(view);
    const Float3 offset{float(axis_offset[0]), float(axis_offset[1]), float(axis_offset[2])};
    if (take_view_build(view, build, document)) return;
    if (first_large_build(app, view, build, document)) {
      release_view_scene(view);
      build = start_view_build(view_build_inputs(view), document, app.built_parts.parts, app.parts_revision, hidden,
                               app.fronts_shown, selected, offset, app.wake_frame);
      if (build) return;
    }
    refresh_shared_view_mesh(view, app.built_parts.parts, app.parts_revision, hidden, app.fronts_shown);
    refresh_view_scene(view, parts, selected, offset);
    view.mesh_document = document;
  };
  fill(app.three_d_view, app.view_builds[3]);
  if (!app.four_views) return;
  for (std::size_t window = 0; window < app.fixed_views.size(); ++window) {
    ViewState& view = app.fixed_views[window];
    view.mode = app.three_d_view.mode;
    if (!app.three_d_view.fitted) view.fitted = false;
    fill(view, app.view_builds[window]);
  }
}

bool view_builds_pending(const App& app) {
  return std::ranges::any_of(app.view_builds, [](const std::optional<ViewBuild>& b) { return b.has_value(); });
}

void fit_all_views(App& app) {
  app.three_d_view.fitted = false;
  for (ViewState& view : app.fixed_views) view.fitted = false;
}

void release_view_scenes(App& app) {
  release_view_scene(app.three_d_view);
  for (ViewState& view : app.fixed_views) release_view_scene(view);
  for (std::optional<ViewBuild>& build : app.view_builds) drop_view_build(build);
  app.furniture_cache = {};
  app.furniture_revision.reset();
  app.opening_cache.reset();
}

}  // namespace velk
