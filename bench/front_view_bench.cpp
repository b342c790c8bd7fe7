// The front view of a 200-cabinet kitchen: one frame in the headless harness (the decisions, the
// paint list and the toolkit's draw lists, no GPU), and the frame's decisions alone.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

#include "app/app.h"
#include "app/front_view_data.h"
#include "app/part_refs.h"
#include "core/parts/expand/expand_parts.h"
#include "ui/testing/harness.h"
#include "velk/window/views/front_view_draw.h"
#include "bench_projects.h"

namespace {

using namespace velk;

// The kitchen open with its first cabinet selected and the pointer over the model.
std::unique_ptr<App> front_kitchen_app(benchmark::State& state) {
  Project project = bench::kitchen200();
  auto parts = expand_parts(project);
  if (!parts) {
    state.SkipWithError(parts.error().c_str());
    return nullptr;
  }
  auto app = std::make_unique<App>();
  active_document(*app).history->project = std::move(project);
  app->built_parts.parts = std::make_shared<const std::vector<BuiltPart>>(std::move(*parts));
  const std::vector<std::size_t> first{0};
  active_document(*app).selected_parts = part_refs_of_indices(*app->built_parts.parts, first);
  app->main_view = MainView::Front;
  return app;
}

void FrontViewHarnessFrameKitchen(benchmark::State& state) {
  const auto app = front_kitchen_app(state);
  if (!app) return;
  ui::test::Harness h({.width = 1400, .height = 900});
  auto body = [&] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({1400, 900});
    ImGui::Begin("front", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    Outbox out;
    draw_front_view(*app, out);
    ImGui::End();
  };
  h.move(700, 450);
  h.frames(3, body);
  for (auto _ : state) h.frame(body);
  state.counters["parts"] = static_cast<double>(app->built_parts.parts->size());
}
BENCHMARK(FrontViewHarnessFrameKitchen)->Unit(benchmark::kMillisecond);

void FrontViewDecisionsKitchen(benchmark::State& state) {
  const auto app = front_kitchen_app(state);
  if (!app) return;
  PointerFacts pointer{.position = ScreenPoint{700, 450}};
  for (auto _ : state) {
    const FrontViewData data = front_view_data(*app);
    benchmark::DoNotOptimize(front_view_frame(front_view_input(*app, data, {0, 40, 1400, 860}, pointer), app->front_view));
  }
}
BENCHMARK(FrontViewDecisionsKitchen)->Unit(benchmark::kMillisecond);

}  // namespace
