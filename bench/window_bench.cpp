// One frame of the window with the strips and the default dock: ImGui's frame, the drawing, rendering and showing it,
// with the GPU's work finished (Mesa llvmpipe under Xvfb). Needs a display: run it under
// xvfb-run -a -s "-screen 0 1600x1000x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "app/testing/fake_platform.h"
#include "bench_window.h"
#include "ui/window/viewport.h"
#include "velk/window/look.h"
#include "velk/window/start_options.h"
#include "velk/window/workplace.h"

namespace velk {
namespace {

void BM_WorkplaceFrame(benchmark::State& state) {
  bench::BenchWindow& window = bench::bench_window();
  if (!window.viewport) {
    state.SkipWithError(window.error.c_str());
    return;
  }
  ui::Viewport* viewport = window.viewport.get();
  App app = make_app({}, std::make_shared<test::FakePlatform>());  // a platform of its own: no dialogs, a clock
  app.show_start_page = false;
  const ui::Rgba clear = dark_visuals().window_fill;
  NoSceneRenderer no_gpu;
  auto frame = [&] {
    viewport->begin_frame();
    Outbox out;
    draw_toolbar(app, out);
    draw_menu_panel(app, out);
    draw_document_tabs(app, out);
    draw_status_bar(app, out);
    draw_workplace(app, no_gpu, out);
    viewport->end_frame(clear);
    glFinish();
  };
  for (int i = 0; i < 3; ++i) frame();  // the font texture and shaders are made in the first frames
  for (auto _ : state) frame();
}
BENCHMARK(BM_WorkplaceFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
