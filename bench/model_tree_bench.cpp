// The model structure tree of the 200-cabinet kitchen: building it from the parts list, a frame
// whose parts did not change (the kept tree is reused), and one whole frame of the tab drawn.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <memory>

#include "app/app.h"
#include "app/model_tree.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "bench_projects.h"
#include "core/parts/expand/expand_parts.h"
#include "ui/testing/harness.h"
#include "velk/window/project_tabs/structure_tab.h"

namespace {

using namespace velk;

void ModelTreeBuildKitchen(benchmark::State& state) {
  const Project& project = bench::kitchen200();
  auto parts = expand_parts(project);
  if (!parts) {
    state.SkipWithError(parts.error().c_str());
    return;
  }
  // The tree lives outside the loop, so each build goes into the same object the last one filled.
  StructureTree tree;
  std::uint64_t revision = 0;
  // The revision runs 1, 2, 3 and so on, so no call sees the one before it and the tree cannot
  // pass as unchanged.
  for (auto _ : state) benchmark::DoNotOptimize(refresh_structure_tree(tree, *parts, &project, ++revision));
  state.counters["parts"] = static_cast<double>(parts->size());
  state.counters["top_nodes"] = static_cast<double>(tree.nodes.size());
}
BENCHMARK(ModelTreeBuildKitchen)->Unit(benchmark::kMillisecond);

void ModelTreeUnchangedKitchen(benchmark::State& state) {
  const Project& project = bench::kitchen200();
  auto parts = expand_parts(project);
  if (!parts) {
    state.SkipWithError(parts.error().c_str());
    return;
  }
  StructureTree tree;
  // Builds the tree once off the clock; the timed calls repeat revision 1 with the same parts and
  // project, which is the unchanged case.
  refresh_structure_tree(tree, *parts, &project, 1);
  for (auto _ : state) benchmark::DoNotOptimize(refresh_structure_tree(tree, *parts, &project, 1));
}
BENCHMARK(ModelTreeUnchangedKitchen)->Unit(benchmark::kMicrosecond);

void StructureTabFrameKitchen(benchmark::State& state) {
  test::FakeApp f;
  active_document(f.app).history->project = bench::kitchen200();
  // The project was put straight into the history, so the parts have to be brought up to date
  // before the tab draws them.
  refresh_parts(f.app);
  ui::test::Harness ui({.width = 500, .height = 900});
  const auto frame = [&] {
    Outbox out;
    ui.frame([&] {
      // Position and size are pinned to the harness's 500 × 900 display, so every frame draws the
      // tab in the same area.
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({500, 900});
      ImGui::Begin("Model structure");
      draw_structure_tab(f.app, out);
      ImGui::End();
    });
  };
  // One frame runs before the clock starts, which keeps first-frame work out of the figure.
  frame();
  for (auto _ : state) frame();
}
BENCHMARK(StructureTabFrameKitchen)->Unit(benchmark::kMillisecond);

}  // namespace
