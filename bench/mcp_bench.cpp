// The MCP server's round trips as a client sees them, one line in and its reply out: `ping` (the
// protocol alone) beside `command object.move` on kitchens of 200 and 2,000 cabinets, for what a
// command costs over the protocol and how it grows with the project; and an edit made after the
// thread built another project, beside the steady edit of the same project.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>

#include "bench_projects.h"
#include "core/design/executor.h"
#include "core/json/text_source.h"
#include "mcp/server.h"
#include "mcp/session.h"

namespace {

using namespace velk;

const std::string ping_line = R"({"jsonrpc": "2.0", "id": 1, "method": "ping"})";

std::string move_line(int dx) {
  return R"({"jsonrpc": "2.0", "id": 2, "method": "tools/call", "params": {"name": "command", "arguments": )"
         R"({"command": "object.move", "params": {"ids": [1], "d": [)" +
         std::to_string(dx) + ", 0, 0]}}}}";
}

void McpPing(benchmark::State& state) {
  McpSession session = new_session();
  set_session_project(session, bench::kitchen200(), std::nullopt);
  for (auto _ : state) {
    std::optional<std::string> reply = serve_line(session, ping_line);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(McpPing)->Unit(benchmark::kMicrosecond);

// Moves the first base unit 1 mm to the right and back, so the project stays the same size.
void McpLineMove(benchmark::State& state) {
  McpSession session = new_session();
  set_session_project(session, bench::kitchen(static_cast<std::size_t>(state.range(0))), std::nullopt);
  const std::string there = move_line(1), home = move_line(-1);
  (void)serve_line(session, home);  // the first edit after opening builds everything
  bool back = false;
  for (auto _ : state) {
    back = !back;
    std::optional<std::string> reply = serve_line(session, back ? home : there);
    if (!reply || reply->find("isError") != std::string::npos) {
      state.SkipWithError(reply ? reply->c_str() : "no reply");
      return;
    }
    // The undo list would otherwise hold a whole kitchen per iteration.
    state.PauseTiming();
    session.history.undo.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(McpLineMove)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

const json::Value& move_params(bool back) {
  static const json::Value there = json::parse(R"({"ids": [1], "d": [1, 0, 0]})").value();
  static const json::Value home = json::parse(R"({"ids": [1], "d": [-1, 0, 0]})").value();
  return back ? home : there;
}

// Two documents edited in turn on one thread, as the window does with two tabs: each edit of one
// follows a build of the other. Beside it the steady edit of one document (KitchenMove/200).
void KitchenMoveAfterAnotherProject(benchmark::State& state) {
  ProjectHistory first{bench::kitchen(200)};
  ProjectHistory second{bench::kitchen(210)};
  bool back = false;
  (void)run_command(first, "object.move", move_params(back));
  (void)run_command(second, "object.move", move_params(back));
  for (auto _ : state) {
    back = !back;
    for (ProjectHistory* h : {&first, &second}) {
      auto reply = run_command(*h, "object.move", move_params(back));
      if (!reply) {
        state.SkipWithError(reply.error().c_str());
        return;
      }
    }
    state.PauseTiming();
    first.undo.clear();
    second.undo.clear();
    state.ResumeTiming();
  }
  state.counters["edits"] = 2;
}
BENCHMARK(KitchenMoveAfterAnotherProject)->Unit(benchmark::kMillisecond);

}  // namespace
