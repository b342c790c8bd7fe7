// The built program as a user starts it, on the display of the run (xvfb-run -a -s "-screen 0
// 1600x1000x24"): the window's memory with the 200-cabinet kitchen (resident after thirty frames,
// and its peak) beside `velk mcp`'s peak with the same file, the window's with 2,000 cabinets, and
// the time to the first picture of the 2,000-cabinet project beside the start page's (a
// screenshot of the third frame, then the end).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_projects.h"
#include "core/io/project_files/project_file.h"
#include "core/util/atomic_write.h"

extern char** environ;

namespace {

using namespace velk;
namespace fs = std::filesystem;

// The program measured: the build's own, or another build's named by VELK_BENCH_BINARY, so that
// two builds can be set side by side.
std::string velk_binary() {
  const char* other = std::getenv("VELK_BENCH_BINARY");
  return other && *other ? other : VELK_BINARY;
}

struct Run {
  bool ok = false;
  double seconds = 0;
  double peak_mb = 0;
  // The resident memory the program keeps: the most of the last ten readings (a fifth of a second)
  // before its end, so that what its end frees does not count.
  double last_mb = 0;
};

// A line of the process's status in MB: "VmRSS" what it holds now, "VmHWM" the most it held.
double status_mb(pid_t pid, std::string_view key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
      return std::stod(line.substr(key.size() + 1)) / 1024;
  return 0;
}

// The program run to its end with `input` as its standard input (none: /dev/null), its output
// thrown away; in a configuration folder of its own.
Run run_measured(const std::vector<std::string>& args, const fs::path& folder, const std::string& input = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string config = "XDG_CONFIG_HOME=" + (folder / "config").string();
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) envp.push_back(*e);
  envp.push_back(const_cast<char*>(config.c_str()));
  envp.push_back(nullptr);
  const fs::path in = folder / "input";
  if (!input.empty() && !write_atomically(in.string(), input)) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  Run r;
  std::deque<double> readings;
  for (;;) {
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) return {};
    if (const double mb = status_mb(pid, "VmRSS"); mb > 0) readings.push_back(mb);
    // Not `wait4`'s maximum: a child started by `posix_spawn` keeps the high-water mark of this
    // process, which shares its memory until the exec, so a large bench would be read as the peak.
    r.peak_mb = std::max(r.peak_mb, status_mb(pid, "VmHWM"));
    if (readings.size() > 10) readings.pop_front();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (double mb : readings) r.last_mb = std::max(r.last_mb, mb);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

struct Folder {
  fs::path path;
  Folder() {
    std::string name = (fs::temp_directory_path() / "velk-bench-XXXXXX").string();
    if (::mkdtemp(name.data())) path = name;
  }
  ~Folder() {
    if (!path.empty()) fs::remove_all(path);
  }
};

bool write_kitchen(const fs::path& file, std::size_t cabinets) {
  Project kitchen = cabinets == 200 ? bench::kitchen200() : bench::kitchen(cabinets);
  kitchen.format = "velk/2";
  const auto text = save_project(kitchen);
  return text && write_atomically(file.string(), *text);
}

// The window's first frames drawn and shot, then its end.
std::vector<std::string> window_shot(const fs::path& folder, std::vector<std::string> files, int frames = 3) {
  std::vector<std::string> args{velk_binary()};
  args.insert(args.end(), files.begin(), files.end());
  args.insert(args.end(), {"--screenshot", (folder / "shot.png").string(), "--frames", std::to_string(frames)});
  return args;
}

void BM_WindowMemoryOfTheKitchen(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Folder folder;
  const fs::path file = folder.path / "kitchen.velk";
  if (folder.path.empty() || !write_kitchen(file, 200)) {
    state.SkipWithError("the kitchen could not be written");
    return;
  }
  const std::string requests =
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}})"
      "\n"
      R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
      "\n"
      R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"project_open","arguments":{"path":")" +
      file.string() + R"("}}})" + "\n";
  Run window, mcp;
  for (auto _ : state) {
    // Thirty frames: the window has settled, its scene on the GPU.
    window = run_measured(window_shot(folder.path, {file.string()}, 30), folder.path);
    mcp = run_measured({velk_binary(), "mcp"}, folder.path, requests);
  }
  if (!window.ok || !mcp.ok) {
    state.SkipWithError("the window or velk mcp failed");
    return;
  }
  state.counters["window_mb"] = window.last_mb;
  state.counters["window_peak_mb"] = window.peak_mb;
  state.counters["mcp_mb"] = mcp.peak_mb;
  state.counters["ratio"] = window.last_mb / mcp.peak_mb;
}
BENCHMARK(BM_WindowMemoryOfTheKitchen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowFirstPictureOf2000Cabinets(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Folder folder;
  const fs::path file = folder.path / "kitchen2000.velk";
  if (folder.path.empty() || !write_kitchen(file, 2000)) {
    state.SkipWithError("the project could not be written");
    return;
  }
  Run start, big, settled;
  for (auto _ : state) {
    start = run_measured(window_shot(folder.path, {}), folder.path);
    big = run_measured(window_shot(folder.path, {file.string()}), folder.path);
    settled = run_measured(window_shot(folder.path, {file.string()}, 30), folder.path);
  }
  if (!start.ok || !big.ok || !settled.ok) {
    state.SkipWithError("the window failed");
    return;
  }
  state.counters["start_page_s"] = start.seconds;
  state.counters["project_s"] = big.seconds;
  state.counters["ratio"] = big.seconds / start.seconds;
  state.counters["window_mb"] = settled.last_mb;
  state.counters["window_peak_mb"] = settled.peak_mb;
}
BENCHMARK(BM_WindowFirstPictureOf2000Cabinets)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
