// The production tabs on the 200-cabinet kitchen (2,147 parts): one frame of the parts table in
// the headless harness (only the rows on screen are made), and what the interface thread does
// before the cutting maps go to their worker (the groups and the parts' texts).
#include <benchmark/benchmark.h>

#include <imgui.h>

#include "app/production/cutting_tab.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "bench_projects.h"
#include "ui/testing/harness.h"
#include "velk/window/production/production_tabs.h"

namespace velk {
namespace {

void open_bench_kitchen(App& app) {
  Document& d = active_document(app);
  d.history = ProjectHistory{.project = bench::kitchen200()};
  d.job = project_job(bench::kitchen200());
  refresh_parts(app);
}

void BM_PartsTableFrame(benchmark::State& state) {
  test::FakeApp fake;
  open_bench_kitchen(fake.app);
  ui::test::Harness h;
  const auto body = [&] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({1400, 900});
    ImGui::Begin("parts tab");
    Outbox out;
    draw_parts_tab(fake.app, out);
    ImGui::End();
  };
  h.frames(3, body);
  for (auto _ : state) h.frame(body);
  state.counters["parts"] = static_cast<double>(active_document(fake.app).job.parts.size());
}
BENCHMARK(BM_PartsTableFrame)->Unit(benchmark::kMicrosecond);

// What the interface thread does to start the cutting worker: a copy of the job.
void BM_CuttingJobCopyOnTheInterfaceThread(benchmark::State& state) {
  test::FakeApp fake;
  open_bench_kitchen(fake.app);
  for (auto _ : state) {
    Job copy = active_document(fake.app).job;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CuttingJobCopyOnTheInterfaceThread)->Unit(benchmark::kMicrosecond);

// The worker's first step: the groups and labels of the parts.
void BM_CuttingWorkOnTheWorker(benchmark::State& state) {
  test::FakeApp fake;
  open_bench_kitchen(fake.app);
  const Job& job = active_document(fake.app).job;
  for (auto _ : state) benchmark::DoNotOptimize(cutting_work(job, cutting_key(fake.app), window_default_sheet, std::nullopt));
}
BENCHMARK(BM_CuttingWorkOnTheWorker)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk
