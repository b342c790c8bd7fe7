// Whole processes of the command line, beside /bin/true for what starting any process costs:
// `velk --version` (the start alone) and `velk design FILE object.move` on the kitchens of 200 and
// 2,000 cabinets (their ratio is how opening a project grows with its size).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_projects.h"
#include "velk_binary.h"
#include "core/io/project_files/project_file.h"
#include "core/util/atomic_write.h"

extern char** environ;

namespace {

using namespace velk;

// Each run's processor time is counted too (`cpu_ms`): on a busy machine the wall time of a
// process is mostly its wait for a processor.
void run_each(benchmark::State& state, const std::vector<std::string>& first, const std::vector<std::string>& second) {
  bool flip = false;
  const double cpu_before = bench::children_cpu_ms();
  for (auto _ : state) {
    flip = !flip;
    if (!bench::run_quietly(flip ? first : second)) {
      state.SkipWithError("the process failed");
      return;
    }
  }
  if (state.iterations() > 0) state.counters["cpu_ms"] = (bench::children_cpu_ms() - cpu_before) / double(state.iterations());
}

void ProcessTrue(benchmark::State& state) { run_each(state, {"/bin/true"}, {"/bin/true"}); }
BENCHMARK(ProcessTrue)->Unit(benchmark::kMillisecond);

void ProcessVersion(benchmark::State& state) {
  run_each(state, {bench::velk_binary(), "--version"}, {bench::velk_binary(), "--version"});
}
BENCHMARK(ProcessVersion)->Unit(benchmark::kMillisecond);

void ProcessDesignMove(benchmark::State& state) {
  // A folder of its own: the command line locks the project's folder, which /tmp itself is shared.
  std::string folder_name = (std::filesystem::temp_directory_path() / "velk-bench-XXXXXX").string();
  if (::mkdtemp(folder_name.data()) == nullptr) {
    state.SkipWithError("no folder for the kitchen");
    return;
  }
  const std::filesystem::path folder = folder_name;
  const std::filesystem::path file = folder / "kitchen.velk";
  Project kitchen = bench::kitchen(static_cast<std::size_t>(state.range(0)));
  kitchen.format = "velk/2";
  const auto text = save_project(kitchen);
  if (!text || !write_atomically(file.string(), *text)) {
    state.SkipWithError("the kitchen could not be written");
    return;
  }
  run_each(state, {bench::velk_binary(), "design", file.string(), "object.move", R"({"ids": [1], "d": [1, 0, 0]})"},
           {bench::velk_binary(), "design", file.string(), "object.move", R"({"ids": [1], "d": [-1, 0, 0]})"});
  std::filesystem::remove_all(folder);
}
BENCHMARK(ProcessDesignMove)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
