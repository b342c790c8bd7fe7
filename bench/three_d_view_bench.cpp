// The 3D view of the 200-cabinet kitchen: building its scene from the parts and the mesh (what a
// selection change costs), bringing its mesh and scene up to date after an edit, and one whole
// window frame of the view drawn with Mesa llvmpipe at 1400 × 900 with the GPU's work finished.
// The frame needs a display: run it under xvfb-run -a -s "-screen 0 1600x1000x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/testing/fake_platform.h"
#include "bench_projects.h"
#include "bench_window.h"
#include "core/design/executor.h"
#include "core/parts/expand/expand_parts.h"
#include "ui/window/viewport.h"
#include "velk/window/look.h"
#include "velk/window/views/three_d_view.h"
#include "view/gl/gl_scene_renderer.h"
#include "view/scene_refresh.h"
#include "view/view_frame.h"

namespace velk {
namespace {

double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const std::vector<BuiltPart>& kitchen_parts() {
  static const std::vector<BuiltPart> parts = expand_parts(bench::kitchen(200)).value();
  return parts;
}

void BM_SceneBuildOfTheKitchen(benchmark::State& state) {
  const std::vector<BuiltPart>& parts = kitchen_parts();
  const ViewMesh mesh = build_view_mesh(parts, {}, true);
  const std::vector<std::size_t> selected{0, 1, 2};
  // The view builds into the scene it had, as here; the first build touches the lists' pages.
  SceneMesh scene;
  build_scene_mesh({.parts = parts, .mesh = &mesh}, scene);
  for (auto _ : state) {
    build_scene_mesh({.parts = parts, .mesh = &mesh, .selected = selected, .moved = selected}, scene);
    benchmark::DoNotOptimize(scene);
  }
  const std::size_t vertices = scene.vertices.size();
  std::size_t holes = 0;
  for (const BuiltPart& part : parts) holes += part.holes.size();
  state.counters["holes"] = double(holes);
  state.counters["vertices"] = double(vertices);
  state.counters["parts"] = double(parts.size());
  state.counters["triangles"] = double(mesh.geometry.indices.size() / 3);
}
BENCHMARK(BM_SceneBuildOfTheKitchen)->Unit(benchmark::kMillisecond);

// What the frame after an edit of the kitchen (its first base unit moved 1 mm, and back) spends
// bringing the view's mesh and scene up to date: the whole build (0) as the anchor, and the view
// that keeps the parts it was built from, meshes again only those that changed and patches their
// shares of the scene (1).
void BM_ViewRefreshAfterAKitchenEdit(benchmark::State& state) {
  ProjectHistory history{bench::kitchen(200)};
  std::shared_ptr<const std::vector<BuiltPart>> lists[2];
  for (int k = 0; k < 2; ++k) {
    if (!run_command(history, "object.move", bench::unit_move_params(k == 1))) {
      state.SkipWithError("the move failed");
      return;
    }
    lists[k] = std::make_shared<const std::vector<BuiltPart>>(expand_parts(history.project).value());
  }
  const bool kept = state.range(0) != 0;
  ViewState view = new_main_view_state();
  std::uint64_t revision = 0;
  auto refresh = [&] {
    ++revision;
    const auto& parts = lists[revision % 2];
    if (kept) refresh_shared_view_mesh(view, parts, revision, {}, true);
    else refresh_view_mesh(view, *parts, revision, {}, true);
    refresh_view_scene(view, *parts, {}, {0, 0, 0});
    // As the window does once the GPU has taken the patch.
    view.scene_uploads.reset();
  };
  refresh();
  for (auto _ : state) refresh();
}
BENCHMARK(BM_ViewRefreshAfterAKitchenEdit)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ThreeDViewFrameOfTheKitchen(benchmark::State& state) {
  bench::BenchWindow& window = bench::bench_window();
  if (!window.viewport) {
    state.SkipWithError(window.error.c_str());
    return;
  }
  ui::Viewport* viewport = window.viewport.get();
  test::FakeApp f;
  ViewState& view = f.app.three_d_view;
  refresh_view_mesh(view, kitchen_parts(), 1, {}, true);
  refresh_view_scene(view, kitchen_parts(), {}, {0, 0, 0});
  const ui::Rgba clear = dark_visuals().window_fill;
  // Each frame turns the camera a little, so that every frame is drawn anew (as while orbiting);
  // an unchanged view shows the picture it drew last.
  const bool turning = state.range(0) != 0;
  auto frame = [&] {
    if (turning) view.camera.yaw += 0.001f;
    viewport->begin_frame();
    Outbox out;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("3D", nullptr, ImGuiWindowFlags_NoDecoration);
    draw_three_d_view(f.app, *window.gpu, out);
    ImGui::End();
    viewport->end_frame(clear);
    glFinish();
    apply_all(f.app, out);
  };
  for (int i = 0; i < 3; ++i) frame();  // the upload, the fit and the toolkit's first frames
  // Wall time, and the processor time of every thread of the process (llvmpipe's rasterizers too),
  // which a loaded machine stretches less.
  std::vector<double> times, cpu_times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = process_cpu_ms();
    frame();
    cpu_times.push_back(process_cpu_ms() - cpu_start);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  auto median = [](std::vector<double>& list) {
    std::sort(list.begin(), list.end());
    return list.empty() ? 0 : list[list.size() / 2];
  };
  state.counters["median_ms"] = median(times);
  state.counters["median_cpu_ms"] = median(cpu_times);
  // What the GPU shades of the view as it stands (the holes under a pixel by their caps).
  if (const std::optional<ViewFrame> planned = plan_view_frame(view, view.camera, 1400, 900, 1))
    state.counters["vertices"] = double(drawn_vertices(*view.scene, planned->hole_detail));
}
BENCHMARK(BM_ThreeDViewFrameOfTheKitchen)->ArgName("turning")->Arg(1)->Arg(0)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
