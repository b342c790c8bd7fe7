/*
 * Rewrites the shares of a few changed parts in a built scene instead of building it anew. It
 * first checks that those parts still fit the places the scene gave them, then makes their faces,
 * edges, axes and holes in a scratch scene and moves each out as a stretch with its position in
 * the target list. Stretches that meet are joined and handed to the caller, and are copied into
 * the scene only while it still holds its lists. Bounds are updated along the way, and the world
 * axes are written again when the bounds they depend on change.
 */
#include "view/scene_patch.h"

#include <algorithm>

#include "view/scene_writer.h"

namespace velk {

namespace {

using namespace scene_detail;

// The sum of all five line ranges. It comes from the counts, so it can be had after the line list
// itself is gone.
std::uint32_t line_vertex_count(const SceneMesh& scene) {
  return scene.edge_vertices + scene.axis_vertices + scene.part_axis_vertices + scene.furniture_box_vertices +
         scene.outline_vertices;
}

// `Lines` and `Vertices` both keep their data in `vertices`, so the default case serves the two.
std::size_t stretch_length(const SceneStretch& s) {
  switch (s.list) {
    case SceneList::Indices: return s.indices.size();
    case SceneList::Holes: return s.holes.size();
    default: return s.vertices.size();
  }
}

// Relies on `starts` having one entry more than there are parts.
bool part_in_mesh(const ViewMesh& mesh, std::size_t i) { return mesh.starts[i + 1].vertex > mesh.starts[i].vertex; }

// Whether part `i`'s axes and holes still take the places the scene gave them.
bool keeps_its_places(const SceneInputs& in, const SceneMesh& scene, std::size_t i) {
  const BuiltPart& part = in.parts[i];
  const bool axes = scene.part_axis_starts[i + 1] - scene.part_axis_starts[i] != 0;
  if (axes != part.frame.has_value()) return false;
  const std::uint32_t from = scene.hole_slot_starts[i], to = scene.hole_slot_starts[i + 1];
  // Must count as the full build does, which lists no holes for a part without a frame or without
  // vertices in the mesh.
  const std::size_t holes = part.frame && part_in_mesh(*in.mesh, i) ? part.holes.size() : 0;
  if (to - from != holes) return false;
  // Records lie in order of width, so a hole that goes from 5 to 8 would belong in another slot
  // and the part is refused. A new position or depth leaves the slot as it is.
  for (std::size_t j = 0; j < holes; ++j)
    if (hole_width(part.holes[j]) != scene.hole_diameters[scene.hole_slots[from + j]]) return false;
  return true;
}

// Stretches of one list in order, runs that meet joined into one.
void add_joined(std::vector<SceneStretch>& runs, std::vector<SceneStretch>& out) {
  // Sorting by list and position puts runs that meet side by side. A vertex run of 24 at 24 ends
  // at 48, so a run starting at 48 is appended to it.
  std::ranges::sort(runs, [](const SceneStretch& a, const SceneStretch& b) {
    return a.list != b.list ? a.list < b.list : a.first < b.first;
  });
  for (SceneStretch& run : runs) {
    if (!out.empty()) {
      SceneStretch& last = out.back();
      if (last.list == run.list && last.first + stretch_length(last) == run.first) {
        last.vertices.insert(last.vertices.end(), run.vertices.begin(), run.vertices.end());
        last.indices.insert(last.indices.end(), run.indices.begin(), run.indices.end());
        last.holes.insert(last.holes.end(), run.holes.begin(), run.holes.end());
        continue;
      }
    }
    out.push_back(std::move(run));
  }
}

}  // namespace

// The counts and hole diameters outlive the lists, so a mismatch means the lists were dropped.
bool scene_lists_held(const SceneMesh& scene) {
  return scene.indices.size() == scene.index_count && scene.lines.size() == line_vertex_count(scene) &&
         scene.vertices.size() == scene.vertex_count && scene.holes.size() == scene.hole_diameters.size();
}

// Every refusal comes before the first write, so after false the scene and `written` are as they
// were and the caller has to build the whole scene. The mesh must still give the parts the same
// vertex, index and line positions as when the scene was built; only the number of starts is
// compared here.
bool patch_scene_mesh(const SceneInputs& in, std::span<const std::size_t> changed, SceneMesh& scene,
                      std::vector<SceneStretch>& written) {
  const std::size_t count = in.parts.size();
  if (!in.mesh || in.mesh->starts.size() != count + 1 || scene.part_bounds.size() != count ||
      scene.part_axis_starts.size() != count + 1 || scene.hole_slot_starts.size() != count + 1)
    return false;
  // With pictures the triangles are sorted by picture, so a part's indices no longer lie where the
  // mesh has them.
  if (std::ranges::any_of(scene.batches, [](const DrawBatch& b) { return b.textured != 0; })) return false;
  const PartLook look = part_look(in);
  // The range check has to come first, as the tests after it use `i` as an index.
  for (std::size_t i : changed)
    if (i >= count || look.entries[i] >= 0 || !keeps_its_places(in, scene, i)) return false;

  // Taken before the loop replaces the part bounds, to tell afterwards whether they changed.
  const SceneBounds inner_before = axis_bounds(scene);
  const ViewMesh& mesh = *in.mesh;
  const std::uint32_t part_axes_first = scene.edge_vertices + scene.axis_vertices;
  std::vector<SceneStretch> runs;
  SceneMesh scratch;
  SceneWriter out{scratch};
  // Clearing after the move matters: a moved-from vector has no promised content, and the next
  // part must start with an empty list.
  auto take = [&](SceneList list, std::uint32_t first, std::vector<SceneVertex>& from) {
    runs.push_back({list, first, std::move(from), {}, {}});
    from.clear();
  };
  for (std::size_t i : changed) {
    const MeshStart a = mesh.starts[i], b = mesh.starts[i + 1];
    SceneBounds& bounds = scene.part_bounds[i];
    // Reset first because `add` can only widen the box, and an edited part may have shrunk.
    bounds = {};
    for (std::uint32_t k = a.vertex; k < b.vertex; ++k) {
      scratch.vertices.push_back(face_vertex(in, look, mesh.geometry.vertices[k]));
      bounds.add(scratch.vertices.back().pos);
    }
    take(SceneList::Vertices, a.vertex, scratch.vertices);
    // Untextured, the triangles are drawn in the mesh's order, turned outwards.
    SceneStretch& triangles = runs.emplace_back(SceneStretch{
        SceneList::Indices, a.index, {}, {mesh.geometry.indices.begin() + a.index, mesh.geometry.indices.begin() + b.index}, {}});
    // Swapping the second and third corner reverses the turn: 0, 1, 2 becomes 0, 2, 1. The
    // reference into `runs` is good only until the next run is added.
    if (part_wound_inward(mesh, i))
      for (std::size_t t = 0; t + 2 < triangles.indices.size(); t += 3) std::swap(triangles.indices[t + 1], triangles.indices[t + 2]);
    for (std::uint32_t k = a.line; k < b.line; ++k) write_part_edge(in, look, mesh.geometry.lines[k], out);
    take(SceneList::Lines, 2 * a.line, scratch.lines);
    write_part_axes_of(in.parts[i], out);
    take(SceneList::Lines, part_axes_first + scene.part_axis_starts[i], scratch.lines);
    const BuiltPart& part = in.parts[i];
    // Each hole gets a run of its own, because sorting by width scatters a part's holes over the
    // list.
    for (std::uint32_t j = 0; j < scene.hole_slot_starts[i + 1] - scene.hole_slot_starts[i]; ++j) {
      const std::uint32_t slot = scene.hole_slots[scene.hole_slot_starts[i] + j];
      SceneStretch& run = runs.emplace_back(SceneStretch{SceneList::Holes, slot, {}, {}, {HoleRecord{}}});
      write_hole(*part.frame, part.holes[j], look.moves[i], in.drag_offset, run.holes[0]);
    }
  }
  const SceneBounds inner = axis_bounds(scene);
  if (inner != inner_before) {
    write_world_axes(inner, out);
    take(SceneList::Lines, scene.edge_vertices, scratch.lines);
  }
  // The outlines count towards the scene's extent but not towards the bounds the world axes are
  // made from.
  SceneBounds all = inner;
  all.add(scene.outline_bounds);
  scene.min = all.lo;
  scene.max = all.hi;
  // A part without a frame, for example, leaves an empty axes stretch.
  std::erase_if(runs, [](const SceneStretch& s) { return stretch_length(s) == 0; });

  const std::size_t from = written.size();
  add_joined(runs, written);
  if (scene_lists_held(scene))
    lay_stretches(std::span(written).subspan(from), scene);
  return true;
}

// Overwrites in place and never grows a list, so the scene must hold its lists and each stretch
// must fit inside its own.
void lay_stretches(std::span<const SceneStretch> stretches, SceneMesh& scene) {
  for (const SceneStretch& s : stretches) {
    switch (s.list) {
      case SceneList::Indices: std::ranges::copy(s.indices, scene.indices.begin() + s.first); break;
      case SceneList::Holes: std::ranges::copy(s.holes, scene.holes.begin() + s.first); break;
      case SceneList::Lines: std::ranges::copy(s.vertices, scene.lines.begin() + s.first); break;
      case SceneList::Vertices: std::ranges::copy(s.vertices, scene.vertices.begin() + s.first); break;
    }
  }
}

// Works from the counts, so the size is right even when the lists have been dropped.
std::size_t scene_list_bytes(const SceneMesh& scene) {
  return (scene.vertex_count + line_vertex_count(scene)) * sizeof(SceneVertex) + scene.index_count * sizeof(std::uint32_t) +
         scene.hole_diameters.size() * sizeof(HoleRecord);
}

// A stretch fills only one of its three lists, so adding all three needs no switch: 24 vertices
// and 36 indices in two stretches make 1152 + 144 = 1296 bytes.
std::size_t stretch_bytes(std::span<const SceneStretch> stretches) {
  std::size_t bytes = 0;
  for (const SceneStretch& s : stretches)
    bytes += s.vertices.size() * sizeof(SceneVertex) + s.indices.size() * sizeof(std::uint32_t) +
             s.holes.size() * sizeof(HoleRecord);
  return bytes;
}

}  // namespace velk
