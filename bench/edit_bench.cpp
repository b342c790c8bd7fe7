// One edit of a kitchen the way each caller makes it: `object.move` of one base unit through the
// executor (50, 200 and 800 cabinets, for how an edit grows with the project), the MCP `command`
// tool, and the model check of one parts revision.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench_projects.h"
#include "core/design/executor.h"
#include "core/json/text_source.h"
#include "mcp/session.h"

namespace {

using namespace velk;

void KitchenMove(benchmark::State& state) {
  ProjectHistory history{bench::kitchen(static_cast<std::size_t>(state.range(0)))};
  bool back = false;
  // The first edit after opening builds everything; what is measured is the edits after it.
  (void)run_command(history, "object.move", bench::unit_move_params(back));
  for (auto _ : state) {
    back = !back;
    auto reply = run_command(history, "object.move", bench::unit_move_params(back));
    if (!reply) {
      state.SkipWithError(reply.error().c_str());
      return;
    }
    // The undo list would otherwise hold a whole kitchen per iteration.
    state.PauseTiming();
    history.undo.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(KitchenMove)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void McpCommandMove(benchmark::State& state) {
  McpSession session = new_session();
  set_session_project(session, bench::kitchen200(), std::nullopt);
  const json::Value there = json::parse(R"({"command": "object.move", "params": {"ids": [1], "d": [1, 0, 0]}})").value();
  const json::Value home = json::parse(R"({"command": "object.move", "params": {"ids": [1], "d": [-1, 0, 0]}})").value();
  bool back = false;
  for (auto _ : state) {
    back = !back;
    ToolResult result = mcp_call_tool(session, "command", back ? home : there);
    if (!result) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    state.PauseTiming();
    session.history.undo.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(McpCommandMove)->Unit(benchmark::kMillisecond);

}  // namespace
