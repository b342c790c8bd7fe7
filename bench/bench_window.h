#pragma once
// The one window the window's benchmarks draw in, opened by the first that needs it and kept to
// the end of the run: under xvfb-run the X server resets when its last client leaves, and a case
// that opened its own window after another closed one then found no display.
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/window/viewport.h"
#include "velk/window/look.h"
#include "view/gl/gl_scene_renderer.h"

namespace velk::bench {

struct BenchWindow {
  std::unique_ptr<ui::Viewport> viewport;
  std::unique_ptr<GlSceneRenderer> gpu;
  std::string error;  // why there is none
};

inline BenchWindow& bench_window() {
  static BenchWindow window = [] {
    BenchWindow w;
    if (!std::getenv("DISPLAY")) {
      w.error = "no display: run under xvfb-run";
      return w;
    }
    auto viewport = ui::Viewport::open({.title = "VELK", .app_id = "velk", .width = 1400, .height = 900, .vsync = false});
    if (!viewport) {
      w.error = viewport.error();
      return w;
    }
    w.viewport = std::move(*viewport);
    install_look_and_fonts();
    auto gpu = GlSceneRenderer::create();
    if (!gpu) {
      w.error = gpu.error();
      w.viewport.reset();
      return w;
    }
    w.gpu = std::move(*gpu);
    return w;
  }();
  return window;
}

}  // namespace velk::bench
