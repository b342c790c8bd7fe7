#include "view/view_mesh.h"

#include <malloc.h>

#include <algorithm>

#include "core/parts/panel_measures.h"
#include "view/view_threads.h"

namespace velk {

namespace {

bool meshed(std::span<const BuiltPart> parts, std::size_t i, const std::vector<bool>& hidden, bool fronts_shown) {
  const BuiltPart& part = parts[i];
  if (!part.frame) return false;
  if (i < hidden.size() && hidden[i]) return false;
  return fronts_shown || (part.kind != Kind::Door && part.kind != Kind::Drawer);
}

void mesh_one(std::span<const BuiltPart> parts, std::size_t i, const std::vector<bool>& hidden, bool fronts_shown,
              MeshScene& out) {
  if (!meshed(parts, i, hidden, fronts_shown)) return;
  const BuiltPart& part = parts[i];
  const Pair span = thickness_span(part);
  mesh_part({*part.frame, part.segs, span[0], span[1]}, static_cast<std::uint32_t>(i), out);
}

MeshStart ends_of(const MeshScene& g) {
  return {static_cast<std::uint32_t>(g.vertices.size()), static_cast<std::uint32_t>(g.indices.size()),
          static_cast<std::uint32_t>(g.lines.size()), static_cast<std::uint32_t>(g.failures.size())};
}

void write_failure_texts(std::span<const BuiltPart> parts, ViewMesh& mesh) {
  mesh.failure_texts.clear();
  for (const MeshFailure& failure : mesh.geometry.failures)
    mesh.failure_texts.push_back({parts[failure.part].name, failure.message});
}

// Copies part `i`'s share of `from` (its starts `a` to `b`) to the end of `to`, its indices moved
// to where its vertices now begin.
void append_share(const MeshScene& from, MeshStart a, MeshStart b, MeshScene& to) {
  const std::uint32_t base = static_cast<std::uint32_t>(to.vertices.size());
  to.vertices.insert(to.vertices.end(), from.vertices.begin() + a.vertex, from.vertices.begin() + b.vertex);
  for (std::uint32_t k = a.index; k < b.index; ++k) to.indices.push_back(from.indices[k] - a.vertex + base);
  to.lines.insert(to.lines.end(), from.lines.begin() + a.line, from.lines.begin() + b.line);
  to.failures.insert(to.failures.end(), from.failures.begin() + a.failure, from.failures.begin() + b.failure);
}

}  // namespace

namespace {

// A slice of the parts meshed into lists of its own, its starts counted from its own beginning.
struct MeshSlice {
  MeshScene geometry;
  std::vector<MeshStart> starts;
};

// Meshes the parts `from` to `to` after what `geometry` holds, each part's start in `starts`.
void mesh_range(std::span<const BuiltPart> parts, std::size_t from, std::size_t to, const std::vector<bool>& hidden,
                bool fronts_shown, MeshScene& geometry, std::vector<MeshStart>& starts) {
  starts.reserve(starts.size() + (to - from));
  for (std::size_t i = from; i < to; ++i) {
    starts.push_back(ends_of(geometry));
    mesh_one(parts, i, hidden, fronts_shown, geometry);
  }
}

void mesh_slice(std::span<const BuiltPart> parts, std::size_t from, std::size_t to, const std::vector<bool>& hidden,
                bool fronts_shown, MeshSlice& slice) {
  mesh_range(parts, from, to, hidden, fronts_shown, slice.geometry, slice.starts);
}

// Puts `slice` after what `mesh` holds, its starts and indices moved to where its lists now
// begin, and empties it for the next round.
void append_slice(MeshSlice& slice, ViewMesh& mesh) {
  const MeshStart base = ends_of(mesh.geometry);
  for (const MeshStart& s : slice.starts)
    mesh.starts.push_back({s.vertex + base.vertex, s.index + base.index, s.line + base.line, s.failure + base.failure});
  append_share(slice.geometry, {}, ends_of(slice.geometry), mesh.geometry);
  // Emptied, not freed: the next round's slice fills the same room.
  slice.starts.clear();
  slice.geometry.vertices.clear();
  slice.geometry.indices.clear();
  slice.geometry.lines.clear();
  slice.geometry.failures.clear();
}

// A large list is meshed in this many rounds.
constexpr std::size_t mesh_rounds = 8;

// Room for the whole mesh before the first round of slices is joined: each list of the round,
// meshed from the first `done` of `count` parts, grown to the whole with some to spare, on large
// pages faulted in on the cores, so that the rounds append without moving the lists or faulting.
void reserve_whole_mesh(std::span<const MeshSlice> round, std::size_t done, std::size_t count, std::size_t threads,
                        MeshScene& g) {
  if (done == 0) return;
  std::size_t sizes[3] = {};
  for (const MeshSlice& slice : round) {
    sizes[0] += slice.geometry.vertices.size();
    sizes[1] += slice.geometry.indices.size();
    sizes[2] += slice.geometry.lines.size();
  }
  auto reserve = [&](auto& list, std::size_t size) {
    list.reserve(size * count / done + size / 4 + 1024);
    fault_in(list.data(), list.capacity() * sizeof(list[0]), threads);
  };
  reserve(g.vertices, sizes[0]);
  reserve(g.indices, sizes[1]);
  reserve(g.lines, sizes[2]);
}

}  // namespace

ViewMesh build_view_mesh(std::span<const BuiltPart> parts, const std::vector<bool>& hidden, bool fronts_shown) {
  ViewMesh mesh;
  mesh.kinds.reserve(parts.size());
  mesh.starts.reserve(parts.size() + 1);
  for (const BuiltPart& part : parts) mesh.kinds.push_back(static_cast<std::uint8_t>(part.kind));
  // The parts mesh independently: a large list is meshed a round of slices at a time, one slice a
  // core, and each round joined in order before the next, which gives the same lists as one pass
  // and holds only a round's slices twice.
  const std::size_t threads = view_build_threads(parts.size());
  if (threads == 1) {
    mesh_range(parts, 0, parts.size(), hidden, fronts_shown, mesh.geometry, mesh.starts);
    mesh.starts.push_back(ends_of(mesh.geometry));
    write_failure_texts(parts, mesh);
    return mesh;
  }
  std::vector<MeshSlice> round(threads);
  for (std::size_t r = 0; r < mesh_rounds; ++r) {
    const std::size_t from = parts.size() * r / mesh_rounds, to = parts.size() * (r + 1) / mesh_rounds;
    run_slices(to - from, threads, [&](std::size_t s, std::size_t a, std::size_t b) {
      mesh_slice(parts, from + a, from + b, hidden, fronts_shown, round[s]);
    });
    if (r == 0) reserve_whole_mesh(round, to, parts.size(), threads, mesh.geometry);
    for (MeshSlice& slice : round) append_slice(slice, mesh);
  }
  round = {};
  // The slices' lists were written on the threads' own heaps, which keep what they free: given
  // back to the system, so that what the scene and the GPU's copy take next does not stack on it.
  malloc_trim(0);
  mesh.starts.push_back(ends_of(mesh.geometry));
  write_failure_texts(parts, mesh);
  return mesh;
}

MeshUpdate update_view_mesh(ViewMesh& mesh, std::span<const BuiltPart> before, std::span<const BuiltPart> parts,
                            const std::vector<bool>& hidden, bool fronts_shown) {
  MeshUpdate update;
  if (before.size() != parts.size() || mesh.starts.size() != parts.size() + 1) {
    mesh = build_view_mesh(parts, hidden, fronts_shown);
    update.whole = true;
    for (std::size_t i = 0; i < parts.size(); ++i) update.changed.push_back(i);
    return update;
  }
  if (before.data() != parts.data())
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (!(before[i] == parts[i])) update.changed.push_back(i);
  if (update.changed.empty()) return update;

  // Each changed part meshed alone, its indices from 0; in place where its share keeps its sizes.
  std::vector<MeshScene> fresh(update.changed.size());
  bool same_sizes = true;
  for (std::size_t c = 0; c < update.changed.size(); ++c) {
    const std::size_t i = update.changed[c];
    mesh_one(parts, i, hidden, fronts_shown, fresh[c]);
    const MeshStart a = mesh.starts[i], b = mesh.starts[i + 1];
    const MeshStart n = ends_of(fresh[c]);
    same_sizes = same_sizes && n.vertex == b.vertex - a.vertex && n.index == b.index - a.index &&
                 n.line == b.line - a.line && n.failure == b.failure - a.failure;
  }
  MeshScene& g = mesh.geometry;
  if (same_sizes) {
    for (std::size_t c = 0; c < update.changed.size(); ++c) {
      const MeshStart a = mesh.starts[update.changed[c]];
      const MeshScene& f = fresh[c];
      std::ranges::copy(f.vertices, g.vertices.begin() + a.vertex);
      std::ranges::transform(f.indices, g.indices.begin() + a.index, [&](std::uint32_t k) { return k + a.vertex; });
      std::ranges::copy(f.lines, g.lines.begin() + a.line);
      std::ranges::copy(f.failures, g.failures.begin() + a.failure);
    }
  } else {
    MeshScene out;
    out.vertices.reserve(g.vertices.size());
    out.indices.reserve(g.indices.size());
    out.lines.reserve(g.lines.size());
    std::vector<MeshStart> starts;
    starts.reserve(parts.size() + 1);
    std::size_t c = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      starts.push_back(ends_of(out));
      if (c < update.changed.size() && update.changed[c] == i) append_share(fresh[c], {}, ends_of(fresh[c]), out), ++c;
      else append_share(g, mesh.starts[i], mesh.starts[i + 1], out);
    }
    starts.push_back(ends_of(out));
    g = std::move(out);
    mesh.starts = std::move(starts);
    update.whole = true;
  }
  for (std::size_t i : update.changed) mesh.kinds[i] = static_cast<std::uint8_t>(parts[i].kind);
  write_failure_texts(parts, mesh);
  return update;
}

}  // namespace velk
