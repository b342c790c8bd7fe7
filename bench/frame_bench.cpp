// The window's whole frame in the headless harness: the logic step, the toolbar, menu, tab strip
// and status bar, and the start page or the dock, on an empty new project. ImGui's frame and the
// draw lists, no GPU.
#include <benchmark/benchmark.h>

#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

void full_frame(benchmark::State& state, bool start_page) {
  test::AppHarness h;
  h.app().show_start_page = start_page;
  h.ui.move(640, 400);
  h.frames(3);
  for (auto _ : state) h.frame();
}
void BM_FullFrameStartPage(benchmark::State& state) { full_frame(state, true); }
void BM_FullFrameDock(benchmark::State& state) { full_frame(state, false); }
BENCHMARK(BM_FullFrameStartPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFrameDock)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk
