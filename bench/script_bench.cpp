// Scripts the way each caller runs them: a script adding 1, 50 and 500 front panels to a project
// of 2,000 free panels (every AddFrontPanel is a design command on the run's copy, followed by a
// rebuild of its parts) beside one expansion of that project, the runs after the first in one
// document (its parts kept between runs, as a session keeps them) and in a warm MCP session; an
// empty script in a warm MCP session beside the session's `ping`, in the process and through a
// `velk mcp` process's pipes; and a `velk script` process beside a `velk design` process making
// the same move on the same file, with each run's processor time (`cpu_ms`).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_projects.h"
#include "mcp_process.h"
#include "velk_binary.h"
#include "core/design/executor.h"
#include "core/io/project_files/project_file.h"
#include "core/json/text_source.h"
#include "core/parts/expand/expand_parts.h"
#include "core/util/atomic_write.h"
#include "mcp/server.h"
#include "mcp/session.h"
#include "script/script_run.h"

namespace {

using namespace velk;

std::string script_line(std::string_view source) {
  return R"({"jsonrpc": "2.0", "id": 3, "method": "tools/call", "params": {"name": "run_script", "arguments": {"source": ")" +
         std::string(source) + R"("}}})";
}

void BM_ScriptAddsFrontPanels(benchmark::State& state) {
  const Project start = bench::free_panels(2000);
  const std::string source = "for (var i = 0; i < " + std::to_string(state.range(0)) + "; i++) AddFrontPanel(i * 10, 0, i * 10 + 600, 720, 2000);";
  // The process's first run starts the engine and builds the document's parts; what is measured
  // is the runs after it, each from the same start with the parts its document keeps.
  ProjectHistory warm{.project = start};
  (void)run_script_to_end(warm, source, ScriptOptions{});
  for (auto _ : state) {
    state.PauseTiming();
    ProjectHistory history{.project = start, .parts = warm.parts};
    state.ResumeTiming();
    const ScriptOutcome outcome = run_script_to_end(history, source, ScriptOptions{});
    if (outcome.error) {
      state.SkipWithError(outcome.error->c_str());
      break;
    }
    benchmark::DoNotOptimize(history.project.objects.size());
  }
}
BENCHMARK(BM_ScriptAddsFrontPanels)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

// An MCP session on `project` answering one line after another; the first answer is not measured
// (a session's first script starts the engine).
void mcp_lines(benchmark::State& state, const Project& project, const std::string& line) {
  McpSession session = new_session();
  set_session_project(session, project, std::nullopt);
  (void)serve_line(session, line);
  for (auto _ : state) {
    std::optional<std::string> reply = serve_line(session, line);
    if (!reply || reply->find("isError") != std::string::npos) {
      state.SkipWithError(reply ? reply->c_str() : "no reply");
      return;
    }
  }
}

// One panel added by each run of a warm MCP session on the 2,000-panel project, the session's
// project growing by it each time.
void BM_ScriptAddsFrontPanelInMcpSession(benchmark::State& state) {
  mcp_lines(state, bench::free_panels(2000), script_line("AddFrontPanel(0, 0, 600, 720, 2000);"));
}
BENCHMARK(BM_ScriptAddsFrontPanelInMcpSession)->Unit(benchmark::kMillisecond);

// The anchor of one added panel: an expansion of the 2,000-panel project.
void BM_ScriptAnchorExpandPanels(benchmark::State& state) {
  const Project start = bench::free_panels(2000);
  for (auto _ : state) {
    auto parts = expand_parts(start);
    benchmark::DoNotOptimize(parts);
  }
}
BENCHMARK(BM_ScriptAnchorExpandPanels)->Unit(benchmark::kMillisecond);

// An empty script on an empty project: what a run costs the engine alone.
void BM_ScriptEmptyRun(benchmark::State& state) {
  ProjectHistory history;
  (void)run_script_to_end(history, "", ScriptOptions{});
  for (auto _ : state) {
    const ScriptOutcome outcome = run_script_to_end(history, "", ScriptOptions{});
    if (outcome.error) {
      state.SkipWithError(outcome.error->c_str());
      break;
    }
  }
}
BENCHMARK(BM_ScriptEmptyRun)->Unit(benchmark::kMicrosecond);

void BM_ScriptEmptyInMcpSession(benchmark::State& state) { mcp_lines(state, bench::kitchen200(), script_line("")); }
BENCHMARK(BM_ScriptEmptyInMcpSession)->Unit(benchmark::kMicrosecond);

void BM_ScriptAnchorMcpPing(benchmark::State& state) {
  mcp_lines(state, bench::kitchen200(), R"({"jsonrpc": "2.0", "id": 1, "method": "ping"})");
}
BENCHMARK(BM_ScriptAnchorMcpPing)->Unit(benchmark::kMicrosecond);

// The same two through a `velk mcp` process on the 200-cabinet kitchen, as the client sees them,
// with the server's processor time per line (`server_cpu_us`).
void mcp_process_lines(benchmark::State& state, const std::string& line) {
  bench::McpProcess mcp(200);
  if (!mcp.ok() || !mcp.call(line)) {
    state.SkipWithError("velk mcp did not open the kitchen");
    return;
  }
  const double cpu_before = mcp.cpu_ms();
  for (auto _ : state) {
    std::optional<std::string> reply = mcp.call(line);
    if (!reply || reply->find("isError") != std::string::npos) {
      state.SkipWithError(reply ? reply->c_str() : "velk mcp did not answer");
      return;
    }
  }
  state.counters["server_cpu_us"] = (mcp.cpu_ms() - cpu_before) * 1000 / double(state.iterations());
}

void BM_ScriptEmptyInMcpProcess(benchmark::State& state) { mcp_process_lines(state, script_line("")); }
BENCHMARK(BM_ScriptEmptyInMcpProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScriptAnchorMcpProcessPing(benchmark::State& state) {
  mcp_process_lines(state, R"({"jsonrpc": "2.0", "id": 1, "method": "ping"})");
}
BENCHMARK(BM_ScriptAnchorMcpProcessPing)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The 200-cabinet kitchen moved 1 mm right and back, by `velk design` or by `velk script` running
// the same command, in a folder of its own (the command line locks the project's folder).
void kitchen_processes(benchmark::State& state, bool by_script) {
  std::string folder_name = (std::filesystem::temp_directory_path() / "velk-bench-XXXXXX").string();
  if (::mkdtemp(folder_name.data()) == nullptr) {
    state.SkipWithError("no folder for the kitchen");
    return;
  }
  const std::filesystem::path folder = folder_name;
  const std::string file = (folder / "kitchen.velk").string();
  Project kitchen = bench::kitchen200();
  kitchen.format = "velk/2";
  const auto text = save_project(kitchen);
  if (!text || !write_atomically(file, *text)) {
    state.SkipWithError("the kitchen could not be written");
    return;
  }
  const char* moves[2] = {R"({"ids": [1], "d": [1, 0, 0]})", R"({"ids": [1], "d": [-1, 0, 0]})"};
  std::vector<std::string> runs[2];
  for (int i = 0; i < 2; ++i) {
    if (!by_script) {
      runs[i] = {bench::velk_binary(), "design", file, "object.move", moves[i]};
      continue;
    }
    const std::string script = (folder / ("move" + std::to_string(i) + ".js")).string();
    std::ofstream(script) << "__exec('object.move', " << moves[i] << ");\n";
    runs[i] = {bench::velk_binary(), "script", file, script};
  }
  bool flip = false;
  const double cpu_before = bench::children_cpu_ms();
  for (auto _ : state) {
    flip = !flip;
    if (!bench::run_quietly(runs[flip ? 0 : 1])) {
      state.SkipWithError("the process failed");
      break;
    }
  }
  if (state.iterations() > 0) state.counters["cpu_ms"] = (bench::children_cpu_ms() - cpu_before) / double(state.iterations());
  std::filesystem::remove_all(folder);
}

void BM_ScriptProcessMove(benchmark::State& state) { kitchen_processes(state, true); }
BENCHMARK(BM_ScriptProcessMove)->Unit(benchmark::kMillisecond);

void BM_ScriptAnchorDesignProcessMove(benchmark::State& state) { kitchen_processes(state, false); }
BENCHMARK(BM_ScriptAnchorDesignProcessMove)->Unit(benchmark::kMillisecond);

}  // namespace
