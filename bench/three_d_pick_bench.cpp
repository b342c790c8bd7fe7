// Picking in the 3D view of the 200-cabinet kitchen: one click's ray cast against every triangle
// of the view mesh (and the furniture's), aimed at one part of the fitted 3D view.
#include <benchmark/benchmark.h>

#include "bench_projects.h"
#include "core/parts/expand/expand_parts.h"
#include "view/scene_refresh.h"
#include "view/three_d_pick.h"

namespace velk {
namespace {

void BM_PickOnePartOfTheKitchen(benchmark::State& state) {
  static const std::vector<BuiltPart> parts = expand_parts(bench::kitchen200()).value();
  ViewState view = new_main_view_state();
  refresh_view_mesh(view, parts, 1, {}, true);
  refresh_view_scene(view, parts, {}, {0, 0, 0});
  const SceneMesh& scene = *view.scene;
  fit_camera(view.camera, {{scene.min[0], scene.min[1], scene.min[2]}, {scene.max[0], scene.max[1], scene.max[2]}}, 1400,
             900);
  // Aimed at the middle of a part half way along the list.
  const BuiltPart& aim = parts[parts.size() / 2];
  const ScreenPoint at = model_to_screen(view.camera,
                                         {aim.box_origin[0] + aim.box_size[0] / 2, aim.box_origin[1] + aim.box_size[1] / 2,
                                          aim.box_origin[2] + aim.box_size[2] / 2},
                                         {0, 0});
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<PickHit> hits = hits_under_point(view, at.x, at.y);
    found = hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = double(found);
  state.counters["triangles"] = double(view.mesh.geometry.indices.size() / 3);
}
BENCHMARK(BM_PickOnePartOfTheKitchen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk
