// Expanding a 200-cabinet kitchen into its parts: the whole pass from nothing (and on kitchens of
// 2,000 and 8,000 cabinets, for how it grows), the pass that finds every object built already
// (what an edit pays for what it did not change), beside the unit builders alone (no fastener
// joints, holes, hardware drilling or position numbers).
#include <benchmark/benchmark.h>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/units/cabinet.h"
#include "core/parts/units/countertop.h"
#include "bench_projects.h"

namespace {

using namespace velk;
using velk::bench::kitchen200;

template <class Expand>
void expand_kitchen(benchmark::State& state, Expand expand) {
  const Project& p = kitchen200();
  std::size_t parts = 0;
  for (auto _ : state) {
    auto result = expand(p);
    if (!result) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    parts = result->size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["parts"] = static_cast<double>(parts);
}

void ExpandKitchen(benchmark::State& state) { expand_kitchen(state, expand_parts_whole); }
BENCHMARK(ExpandKitchen)->Unit(benchmark::kMillisecond);

// The whole pass on kitchens of 2,000 and 8,000 cabinets: how it grows with the project.
void ExpandLargeKitchen(benchmark::State& state) {
  const Project p = velk::bench::kitchen(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto result = expand_parts_whole(p);
    if (!result) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ExpandLargeKitchen)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void ExpandKitchenKept(benchmark::State& state) {
  (void)expand_parts(kitchen200());
  expand_kitchen(state, [](const Project& p) { return expand_parts(p); });
}
BENCHMARK(ExpandKitchenKept)->Unit(benchmark::kMillisecond);

void ExpandKitchenUnitsOnly(benchmark::State& state) {
  const Project& p = kitchen200();
  for (auto _ : state) {
    std::vector<BuiltPart> parts;
    for (const Cabinet& c : p.cabinets)
      if (auto ok = expand_cabinet(p, c, parts); !ok) {
        state.SkipWithError(ok.error().c_str());
        return;
      }
    for (const Countertop& t : p.countertops)
      if (auto ok = expand_countertop(p, t, parts); !ok) {
        state.SkipWithError(ok.error().c_str());
        return;
      }
    benchmark::DoNotOptimize(parts);
  }
}
BENCHMARK(ExpandKitchenUnitsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
