// A script adding 500 front panels to a project of 2,000 free panels: every AddFrontPanel is a
// design command on the run's copy, followed by a rebuild of its parts.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_projects.h"
#include "core/design/executor.h"
#include "script/script_run.h"

namespace {

using namespace velk;

void BM_ScriptAddsFrontPanels(benchmark::State& state) {
  const Project start = bench::free_panels(2000);
  const std::string source = "for (var i = 0; i < " + std::to_string(state.range(0)) + "; i++) AddFrontPanel(i * 10, 0, i * 10 + 600, 720, 2000);";
  for (auto _ : state) {
    state.PauseTiming();
    ProjectHistory history{.project = start};
    state.ResumeTiming();
    const ScriptOutcome outcome = run_script_to_end(history, source, ScriptOptions{});
    if (outcome.error) {
      state.SkipWithError(outcome.error->c_str());
      break;
    }
    benchmark::DoNotOptimize(history.project.objects.size());
  }
}
BENCHMARK(BM_ScriptAddsFrontPanels)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
