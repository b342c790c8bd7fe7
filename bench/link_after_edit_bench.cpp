// How soon the window answers a link request that follows an edit of the 200-cabinet kitchen:
// the real frame of the window (its logic, the dock with the 3D view drawn by Mesa llvmpipe at
// 1400 × 900, the GPU's work finished) runs on the bench window while a peer, as `velk mcp` does,
// sends a move of the first base unit and, as soon as it is answered, `window.info`. Counted: the
// frames finished between the two answers, and the time between them. Requests are served once a
// frame, so the second waits for the frame that served the edit to end. Needs a display: run it
// under xvfb-run -a -s "-screen 0 1600x1000x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "app/chat/chat_state.h"
#include "app/testing/fake_platform.h"
#include "bench_projects.h"
#include "bench_window.h"
#include "core/io/project_files/project_file.h"
#include "core/link/window_requests.h"
#include "core/util/atomic_write.h"
#include "velk/window/frame.h"
#include "velk/window/look.h"
#include "velk/window/start_options.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

void BM_LinkAnswerAfterAKitchenEdit(benchmark::State& state) {
  bench::BenchWindow& window = bench::bench_window();
  if (!window.viewport) {
    state.SkipWithError(window.error.c_str());
    return;
  }
  std::string name = (fs::temp_directory_path() / "velk-bench-XXXXXX").string();
  if (!::mkdtemp(name.data())) {
    state.SkipWithError("no folder for the kitchen");
    return;
  }
  const fs::path folder = name, file = folder / "kitchen.velk";
  Project kitchen = bench::kitchen200();
  kitchen.format = "velk/2";
  const auto text = save_project(kitchen);
  if (!text || !write_atomically(file.string(), *text)) {
    state.SkipWithError("the kitchen could not be written");
    fs::remove_all(folder);
    return;
  }
  {
    const std::vector<std::string> args{file.string()};
    auto platform = std::make_shared<test::FakePlatform>();
    App app = make_app(args, platform);
    *app.chat = load_chat_state(platform->config_folder(), platform->load_login());
    TextureState textures;
    const FrameResources resources{.renderer = *window.gpu, .textures = textures};
    test::ScriptedWindow commands;
    ui::Viewport* viewport = window.viewport.get();
    const ui::Rgba clear = dark_visuals().window_fill;
    std::atomic<std::uint64_t> frames{0};
    auto frame = [&] {
      viewport->begin_frame();
      run_frame(app, commands, resources);
      viewport->end_frame(clear);
      glFinish();
      ++frames;
    };
    // The kitchen opened, its view built, uploaded and fitted.
    for (int i = 0; i < 600 && !(app.three_d_view.scene && app.built_parts.parts->size() > 1000); ++i) frame();
    for (int i = 0; i < 5; ++i) frame();
    if (!app.three_d_view.scene) {
      state.SkipWithError("the kitchen's 3D view was not drawn");
      fs::remove_all(folder);
      return;
    }
    const RequestSender sender = app.link_requests.sender();
    std::vector<double> waits, counts;
    bool back = false, failed = false;
    for (auto _ : state) {
      std::atomic<bool> done{false};
      std::uint64_t edited_at = 0, answered_at = 0;
      std::chrono::steady_clock::time_point edited, answered;
      std::thread peer([&] {
        const auto edit = forward_link_request(sender, [] {}, "object.move", bench::unit_move_params(back));
        edited = std::chrono::steady_clock::now();
        edited_at = frames.load();
        const auto info = forward_link_request(sender, [] {}, "window.info", json::Value(json::Object{}));
        answered = std::chrono::steady_clock::now();
        answered_at = frames.load();
        failed = failed || !edit || !edit->has_value() || !info || !info->has_value();
        done = true;
      });
      while (!done) frame();
      peer.join();
      back = !back;
      counts.push_back(double(answered_at - edited_at));
      waits.push_back(std::chrono::duration<double, std::milli>(answered - edited).count());
    }
    if (failed) state.SkipWithError("a link request failed");
    std::ranges::sort(waits);
    std::ranges::sort(counts);
    state.counters["frames"] = counts.empty() ? 0 : counts[counts.size() / 2];
    state.counters["frames_most"] = counts.empty() ? 0 : counts.back();
    state.counters["answer_ms"] = waits.empty() ? 0 : waits[waits.size() / 2];
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_LinkAnswerAfterAKitchenEdit)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
