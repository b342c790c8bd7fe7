// One edit from the window on the 200-cabinet kitchen: run_document_command (the executor's command,
// its build check, the parts taken back from it, the job made again) beside the executor's command
// alone, so the window's share of an edit shows.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/command.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "bench_projects.h"

namespace velk {
namespace {

json::Value rename_to(const char* name) {
  json::Object params;
  params.insert("name", name);
  return json::Value(std::move(params));
}

void DocumentCommandKitchen(benchmark::State& state) {
  test::FakeApp f;
  active_document(f.app).history = ProjectHistory{.project = bench::kitchen200()};
  refresh_parts(f.app);
  bool flip = false;
  for (auto _ : state) {
    auto reply = run_document_command(f.app, "project.rename", rename_to((flip = !flip) ? "A" : "B"));
    if (!reply) state.SkipWithError(reply.error().c_str());
    f.platform->lines.clear();
    benchmark::DoNotOptimize(f.app.built_parts.parts->size());
  }
}
BENCHMARK(DocumentCommandKitchen)->Unit(benchmark::kMillisecond);

void ExecutorCommandKitchen(benchmark::State& state) {
  ProjectHistory history{.project = bench::kitchen200()};
  bool flip = false;
  for (auto _ : state) {
    std::optional<std::vector<BuiltPart>> rebuilt;
    auto reply = run_command(history, "project.rename", rename_to((flip = !flip) ? "A" : "B"), rebuilt);
    if (!reply) state.SkipWithError(reply.error().c_str());
    benchmark::DoNotOptimize(rebuilt);
  }
}
BENCHMARK(ExecutorCommandKitchen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
