// Triangulating and meshing every part of the 200-cabinet kitchen and 100 curved free panels, as
// the 3D view does when it rebuilds its scene; beside it, one expansion pass of the same project.
#include <benchmark/benchmark.h>

#include "bench_projects.h"
#include "core/check/part_views.h"
#include "core/parts/expand/expand_parts.h"

namespace {

using namespace velk;

const Project& scene_project() {
  static const Project p = [] {
    Project k = bench::kitchen(200);
    const std::vector<Seg> curved = bench::curved_contour();
    for (Id i = 0; i < 100; ++i) {
      FreePanel panel{.id = 100000 + i, .name = "Round table", .material = "Chipboard 16", .segs = curved};
      panel.frame.origin = {double(i) * 1300, 3000, 2000};
      k.objects.push_back(Object{panel});
    }
    return k;
  }();
  return p;
}

void MeshKitchenAndCurvedPanels(benchmark::State& state) {
  const auto parts = expand_parts(scene_project());
  if (!parts) {
    state.SkipWithError(parts.error().c_str());
    return;
  }
  MeshScene scene;
  for (auto _ : state) {
    // The lists keep their room between rebuilds, as the view's do: this times the meshing, not
    // the first touch of fresh pages.
    scene.vertices.clear();
    scene.indices.clear();
    scene.lines.clear();
    scene.failures.clear();
    for (std::size_t i = 0; i < parts->size(); ++i) mesh_part((*parts)[i], static_cast<std::uint32_t>(i), scene);
    benchmark::DoNotOptimize(scene);
  }
  state.counters["parts"] = static_cast<double>(parts->size());
  state.counters["triangles"] = static_cast<double>(scene.indices.size() / 3);
  state.counters["vertices"] = static_cast<double>(scene.vertices.size());
  state.counters["failures"] = static_cast<double>(scene.failures.size());
}
BENCHMARK(MeshKitchenAndCurvedPanels)->Unit(benchmark::kMillisecond);

void ExpandKitchenAndCurvedPanels(benchmark::State& state) {
  for (auto _ : state) {
    auto parts = expand_parts(scene_project());
    benchmark::DoNotOptimize(parts);
  }
}
BENCHMARK(ExpandKitchenAndCurvedPanels)->Unit(benchmark::kMillisecond);

}  // namespace
