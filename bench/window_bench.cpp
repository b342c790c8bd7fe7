// One frame of the window's workplace with the default dock: ImGui's frame, the drawing, rendering and showing it,
// with the GPU's work finished (Mesa llvmpipe under Xvfb). Needs a display: run it under
// xvfb-run -a -s "-screen 0 1600x1000x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "app/testing/fake_platform.h"
#include "ui/window/viewport.h"
#include "velk/window/look.h"
#include "velk/window/start_options.h"
#include "velk/window/workplace.h"

namespace velk {
namespace {

void BM_WorkplaceFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  auto viewport = ui::Viewport::open({.title = "VELK", .app_id = "velk", .width = 1400, .height = 900, .vsync = false});
  if (!viewport) {
    state.SkipWithError(viewport.error().c_str());
    return;
  }
  install_look_and_fonts();
  App app = make_app({}, std::make_shared<test::FakePlatform>());  // a platform of its own: no dialogs, a clock
  const ui::Rgba clear = dark_visuals().window_fill;
  auto frame = [&] {
    (*viewport)->begin_frame();
    Outbox out;
    draw_workplace(app, out);
    (*viewport)->end_frame(clear);
    glFinish();
  };
  for (int i = 0; i < 3; ++i) frame();  // the font texture and shaders are made in the first frames
  for (auto _ : state) frame();
}
BENCHMARK(BM_WorkplaceFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
