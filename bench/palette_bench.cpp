// The palette's Cabinet button on the 200-cabinet kitchen: 50 presses in a row through the App,
// each one a placement, a `cabinet.add`, the parts taken back and the new cabinet selected. The
// figure is per press; the kitchen starts afresh for each batch of 50.
#include <benchmark/benchmark.h>

#include "app/command.h"
#include "app/palette_actions.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "bench_projects.h"

namespace velk {
namespace {

constexpr int presses = 50;

void PaletteCabinetPressKitchen(benchmark::State& state) {
  const PaletteAction cabinet{.kind = PaletteActionKind::AddModule, .text = "cabinet"};
  for (auto _ : state) {
    state.PauseTiming();
    test::FakeApp f;
    active_document(f.app).history = ProjectHistory{.project = bench::kitchen200()};
    refresh_parts(f.app);
    state.ResumeTiming();
    for (int i = 0; i < presses; ++i) {
      apply_palette_action(f.app, cabinet);
      f.platform->lines.clear();
    }
    if (active_project(f.app)->cabinets.size() != bench::kitchen200().cabinets.size() + presses)
      state.SkipWithError("a press added no cabinet");
    benchmark::DoNotOptimize(f.app.built_parts.parts->size());
  }
  state.counters["ms_per_press"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * presses * 1e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PaletteCabinetPressKitchen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 50 cabinets as bare commands at precomputed places: the command path's share.
void CabinetAddCommandKitchen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    test::FakeApp f;
    active_document(f.app).history = ProjectHistory{.project = bench::kitchen200()};
    refresh_parts(f.app);
    double x = next_placement_x(f.app);
    state.ResumeTiming();
    for (int i = 0; i < presses; ++i) {
      std::optional<PendingEdit> command = module_command(*active_project(f.app), "cabinet", x);
      if (!command || !run_document_command(f.app, command->name, std::move(command->params))) state.SkipWithError("refused");
      f.platform->lines.clear();
      x += 650;
    }
  }
  state.counters["ms_per_press"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * presses * 1e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CabinetAddCommandKitchen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Where the next module goes, alone: every part and every hardware model's corners.
void NextPlacementXKitchen(benchmark::State& state) {
  test::FakeApp f;
  active_document(f.app).history = ProjectHistory{.project = bench::kitchen200()};
  refresh_parts(f.app);
  for (auto _ : state) benchmark::DoNotOptimize(next_placement_x(f.app));
}
BENCHMARK(NextPlacementXKitchen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
