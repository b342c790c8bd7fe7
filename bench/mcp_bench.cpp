// The MCP server as a client sees it: a `velk mcp` process on pipes, one line in and its reply
// out. `ping` (the protocol and the pipes alone) beside `command object.move` on kitchens of 200
// and 2,000 cabinets, for what a command costs over the protocol and how it grows with the
// project. And an edit made after the thread built another project, beside the steady edit of
// the same project (KitchenMove/200 of the edit benchmarks).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_projects.h"
#include "mcp_process.h"
#include "core/design/executor.h"
#include "core/io/project_files/project_file.h"
#include "core/json/text_source.h"
#include "core/util/atomic_write.h"

extern char** environ;

namespace {

using namespace velk;

std::string move_line(int dx) {
  return R"({"jsonrpc": "2.0", "id": 3, "method": "tools/call", "params": {"name": "command", "arguments": )"
         R"({"command": "object.move", "params": {"ids": [1], "d": [)" +
         std::to_string(dx) + ", 0, 0]}}}}";
}

void McpPing(benchmark::State& state) {
  bench::McpProcess mcp(200);
  if (!mcp.ok()) {
    state.SkipWithError("velk mcp did not open the kitchen");
    return;
  }
  const std::string ping = R"({"jsonrpc": "2.0", "id": 4, "method": "ping"})";
  const double cpu_before = mcp.cpu_ms();
  for (auto _ : state)
    if (!mcp.call(ping)) {
      state.SkipWithError("velk mcp did not answer");
      return;
    }
  state.counters["server_cpu_us"] = (mcp.cpu_ms() - cpu_before) * 1000 / double(state.iterations());
}
BENCHMARK(McpPing)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Moves the first base unit 1 mm to the right and back, so the project stays the same size; the
// undo list grows by a handle per chunk of records each time, as it does for an agent.
void McpCommandMoveRoundTrip(benchmark::State& state) {
  bench::McpProcess mcp(static_cast<std::size_t>(state.range(0)));
  if (!mcp.ok()) {
    state.SkipWithError("velk mcp did not open the kitchen");
    return;
  }
  const std::string there = move_line(1), home = move_line(-1);
  (void)mcp.call(there);  // the first edit after opening builds what the opening did not keep
  bool back = true;
  const double cpu_before = mcp.cpu_ms();
  for (auto _ : state) {
    const std::optional<std::string> reply = mcp.call(back ? home : there);
    back = !back;
    if (!reply || reply->find("isError") != std::string::npos) {
      state.SkipWithError(reply ? reply->c_str() : "velk mcp did not answer");
      return;
    }
  }
  state.counters["server_cpu_us"] = (mcp.cpu_ms() - cpu_before) * 1000 / double(state.iterations());
}
BENCHMARK(McpCommandMoveRoundTrip)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Two documents edited in turn on one thread, as the window does with two tabs: each edit of one
// follows a build of the other. The time is per edit. With `one_store` the two keep their parts in
// one store, as every document of a thread did before each kept its own: what an edit after
// another project's build costs without them.
void edit_two_documents_in_turn(benchmark::State& state, bool one_store) {
  ProjectHistory first{bench::kitchen(200)};
  ProjectHistory second{bench::kitchen(210)};
  bool back = false;
  (void)run_command(first, "object.move", bench::unit_move_params(back));
  if (one_store) second.parts = first.parts;  // made by the first build
  (void)run_command(second, "object.move", bench::unit_move_params(back));
  for (auto _ : state) {
    back = !back;
    for (ProjectHistory* h : {&first, &second}) {
      auto reply = run_command(*h, "object.move", bench::unit_move_params(back));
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
  state.SetItemsProcessed(2 * state.iterations());
}

void KitchenMoveAfterAnotherProject(benchmark::State& state) { edit_two_documents_in_turn(state, false); }
BENCHMARK(KitchenMoveAfterAnotherProject)->Unit(benchmark::kMillisecond);

void KitchenMoveAfterAnotherProjectOneStore(benchmark::State& state) { edit_two_documents_in_turn(state, true); }
BENCHMARK(KitchenMoveAfterAnotherProjectOneStore)->Unit(benchmark::kMillisecond);

}  // namespace
