// Copying a 100-panel block 500 times in a project of 2,000 tree panels: the action alone, and
// the whole command through the executor, which rebuilds the parts of the 52,000 panels.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "core/design/executor.h"
#include "core/design/object_actions.h"
#include "core/json/text_source.h"

namespace {

using namespace velk;

// Twenty blocks of a hundred 600 × 400 panels side by side; block 1 is the one copied.
Project panels_project() {
  Project p;
  p.name = "Panels";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}};
  Id id = 1;
  for (int b = 0; b < 20; ++b) {
    // Ids run on through blocks and their panels: block 1 takes id 1 and its panels 2 to 101, so
    // the next block is 102. The 700 step leaves 100 between blocks 600 wide.
    Block block{.id = id++, .name = fmt::format("Block {}", b + 1), .frame = Frame{{b * 700.0, 0, 0}}};
    for (int i = 0; i < 100; ++i) {
      FreePanel panel{.id = id++, .name = fmt::format("Panel {}", i + 1), .material = "Chipboard 16"};
      // The four segments close the contour, each starting where the one before ends.
      panel.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
                    SegLine{{0, 400}, {0, 0}}};
      // Panels 16 thick stand 20 apart along the third axis, so neighbours in a block keep a gap
      // of 4.
      panel.frame.origin = {0, 0, i * 20.0};
      block.children.push_back(Object{std::move(panel)});
    }
    p.objects.push_back(Object{std::move(block)});
  }
  return p;
}

const json::Value& copy_params() {
  // Parsed once and kept, so the loops pass ready parameters. Id 1 is the first block, and 500
  // copies of its 100 panels add 50,000 to the 2,000 already there.
  static const json::Value params = json::parse(R"({"ids": [1], "d": [0, 1000, 0], "count": 500})").value();
  return params;
}

void BM_CopyAction(benchmark::State& state) {
  const Project source = panels_project();
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass needs an untouched project, or the copies would pile up from pass to pass; making
    // it happens with the clock paused.
    Project p = source;
    state.ResumeTiming();
    auto reply = run_action(p, "object.copy", copy_params());
    if (!reply) state.SkipWithError(reply.error().c_str());
    benchmark::DoNotOptimize(p.objects.size());
  }
}
BENCHMARK(BM_CopyAction)->Unit(benchmark::kMillisecond);

void BM_CopyCommand(benchmark::State& state) {
  const Project source = panels_project();
  for (auto _ : state) {
    state.PauseTiming();
    // A new history each pass holds only the source project, so nothing from the previous command
    // carries over.
    ProjectHistory h{source};
    state.ResumeTiming();
    auto reply = run_command(h, "object.copy", copy_params(),
                             [](Project& p, std::string_view name, const json::Value& params) {
                               // Forwards to the same action BM_CopyAction times, so the
                               // difference between the two figures is what the executor adds.
                               return run_action(p, name, params);
                             });
    if (!reply) state.SkipWithError(reply.error().c_str());
    benchmark::DoNotOptimize(h.project.objects.size());
  }
}
BENCHMARK(BM_CopyCommand)->Unit(benchmark::kMillisecond);

}  // namespace
