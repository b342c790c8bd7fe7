// Selecting among the parts of a 200-cabinet kitchen: a click's pick and a rubber band over every
// part, each with the resolving of the selection that the views do after it.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

#include "app/app.h"
#include "app/selection.h"
#include "core/parts/expand/expand_parts.h"
#include "bench_projects.h"

namespace {

using namespace velk;

// An App showing the kitchen's parts; the selection needs no platform.
std::unique_ptr<App> kitchen_app(benchmark::State& state) {
  auto parts = expand_parts(bench::kitchen200());
  if (!parts) {
    state.SkipWithError(parts.error().c_str());
    return nullptr;
  }
  auto app = std::make_unique<App>();
  app->built_parts.parts = std::make_shared<const std::vector<BuiltPart>>(std::move(*parts));
  return app;
}

void SelectionClickKitchen(benchmark::State& state) {
  const auto app = kitchen_app(state);
  if (!app) return;
  const std::size_t count = app->built_parts.parts->size();
  std::size_t next = 0;
  for (auto _ : state) {
    select_part(*app, next);
    benchmark::DoNotOptimize(resolve_selection(*app));
    next = (next + 997) % count;  // spread over the list: a key costs more further down
  }
  state.counters["parts"] = static_cast<double>(count);
}
BENCHMARK(SelectionClickKitchen)->Unit(benchmark::kMicrosecond);

void SelectionBandKitchen(benchmark::State& state) {
  const auto app = kitchen_app(state);
  if (!app) return;
  std::vector<std::size_t> all(app->built_parts.parts->size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  for (auto _ : state) {
    select_band_parts(*app, all, false);
    benchmark::DoNotOptimize(resolve_selection(*app));
    benchmark::DoNotOptimize(selected_object_part_indices(*app));
  }
  state.counters["parts"] = static_cast<double>(all.size());
}
BENCHMARK(SelectionBandKitchen)->Unit(benchmark::kMicrosecond);

}  // namespace
