// One frame of the default dock with its seven tabs (their placeholder contents) in the headless
// harness: ImGui's frame and the dock's layout, widgets, child windows and draw lists, no GPU.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/testing/fake_platform.h"
#include "ui/testing/harness.h"
#include "velk/window/dock_step.h"

namespace velk {
namespace {

void BM_DefaultDockFrame(benchmark::State& state) {
  ui::test::Harness h;
  test::FakeApp f;
  NoSceneRenderer no_gpu;
  Outbox out;
  const auto frame = [&] {
    ImGui::SetNextWindowPos({0, 34});
    ImGui::SetNextWindowSize({1400, 842});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    show_dock_area(f.app, no_gpu, out);
    ImGui::End();
    out.clear();
  };
  h.move(640, 400);  // over the 3D tab, as a pointer mostly is
  h.frames(3, frame);
  for (auto _ : state) h.frame(frame);
}
BENCHMARK(BM_DefaultDockFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk
