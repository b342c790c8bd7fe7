// The whole model check on the 200-cabinet kitchen and on 2,000 free panels, beside one expansion
// pass of the free panels (the kitchen's is ExpandKitchen of the expansion benchmarks); and on
// kitchens of 800 and 8,000 cabinets, for how the check grows with the project (their ratio is
// the figure: the check has no pass that looks at every part for every unit).
#include <benchmark/benchmark.h>

#include "bench_projects.h"
#include "core/check/model_check.h"
#include "core/parts/expand/expand_parts.h"

namespace {

using namespace velk;

using bench::kitchen200;
using bench::panels2000;

void run_check(benchmark::State& state, const Project& p) {
  std::size_t found = 0;
  (void)check_model(p);  // the first check builds the parts the timed ones find kept
  for (auto _ : state) {
    auto issues = check_model(p);
    if (!issues) {
      state.SkipWithError(issues.error().c_str());
      return;
    }
    found = issues->size();
    benchmark::DoNotOptimize(issues);
  }
  state.counters["issues"] = static_cast<double>(found);
}

void run_expand(benchmark::State& state, const Project& p) {
  for (auto _ : state) {
    auto parts = expand_parts(p);
    benchmark::DoNotOptimize(parts);
  }
}

const Project& kitchen800() {
  static const Project p = bench::kitchen(800);
  return p;
}
const Project& kitchen8000() {
  static const Project p = bench::kitchen(8000);
  return p;
}

void CheckKitchen(benchmark::State& state) { run_check(state, kitchen200()); }
void CheckKitchen800(benchmark::State& state) { run_check(state, kitchen800()); }
void CheckKitchen8000(benchmark::State& state) { run_check(state, kitchen8000()); }
void CheckFreePanels(benchmark::State& state) { run_check(state, panels2000()); }
void ExpandFreePanels(benchmark::State& state) { run_expand(state, panels2000()); }
BENCHMARK(CheckKitchen)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckKitchen800)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckKitchen8000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckFreePanels)->Unit(benchmark::kMillisecond);
BENCHMARK(ExpandFreePanels)->Unit(benchmark::kMillisecond);

}  // namespace
