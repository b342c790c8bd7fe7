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
#include "velk_binary.h"
#include "core/design/executor.h"
#include "core/io/project_files/project_file.h"
#include "core/json/text_source.h"
#include "core/util/atomic_write.h"

extern char** environ;

namespace {

using namespace velk;

// A `velk mcp` process with a kitchen of `cabinets` opened from a folder of its own.
class McpProcess {
 public:
  explicit McpProcess(std::size_t cabinets) {
    std::string folder_name = (std::filesystem::temp_directory_path() / "velk-bench-XXXXXX").string();
    if (::mkdtemp(folder_name.data()) == nullptr) return;
    folder_ = folder_name;
    const std::filesystem::path file = folder_ / "kitchen.velk";
    Project kitchen = bench::kitchen(cabinets);
    kitchen.format = "velk/2";
    const auto text = save_project(kitchen);
    if (!text || !write_atomically(file.string(), *text)) return;
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0) return;
    if (::pipe(from_child) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    std::string binary = bench::velk_binary(), word = "mcp";
    char* argv[] = {binary.data(), word.data(), nullptr};
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
    if (spawned != 0) {
      pid_ = 0;
      return;
    }
    ok_ = call(R"({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"protocolVersion": "2025-06-18"}})")
              .has_value() &&
          call(R"({"jsonrpc": "2.0", "id": 2, "method": "tools/call", "params": {"name": "project_open", "arguments": {"path": ")" +
               file.string() + R"("}}})")
              .has_value();
  }
  ~McpProcess() {
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0) {
      int status = 0;
      (void)waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  McpProcess(const McpProcess&) = delete;
  McpProcess& operator=(const McpProcess&) = delete;

  bool ok() const { return ok_; }

  // The server's processor time so far, user and system, in milliseconds (at the clock's ticks).
  double cpu_ms() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k)
      if (k >= 14) ticks += std::stod(field);
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
  }

  // Sends one line and reads its reply line; none when the pipe broke.
  std::optional<std::string> call(const std::string& line) {
    const std::string sent = line + "\n";
    for (std::size_t at = 0; at < sent.size();) {
      const ssize_t n = ::write(in_, sent.data() + at, sent.size() - at);
      if (n <= 0) return std::nullopt;
      at += static_cast<std::size_t>(n);
    }
    for (;;) {
      if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
        std::string reply = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return reply;
      }
      char chunk[65536];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = 0;
  int in_ = -1, out_ = -1;
  std::string buffer_;
  bool ok_ = false;
};

std::string move_line(int dx) {
  return R"({"jsonrpc": "2.0", "id": 3, "method": "tools/call", "params": {"name": "command", "arguments": )"
         R"({"command": "object.move", "params": {"ids": [1], "d": [)" +
         std::to_string(dx) + ", 0, 0]}}}}";
}

void McpPing(benchmark::State& state) {
  McpProcess mcp(200);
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
  McpProcess mcp(static_cast<std::size_t>(state.range(0)));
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
