// kitchen.run through the executor: a three-wall kitchen of 40 units with countertops, the whole
// command (laying, countertops, the wall runs, the build check and the change test).
#include <benchmark/benchmark.h>

#include <string>

#include "core/design/executor.h"
#include "core/json/text_source.h"

namespace velk {
namespace {

std::string units(const char* kind, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + "{\"kind\": \"" + kind + "\"}";
  return "[" + list + "]";
}

// 8 base and 8 wall units on the back wall, 6 and 6 on each side wall.
std::string three_walls() {
  return R"({"material": "Chipboard 16", "back": "Chipboard 16", "countertop": {"material": "Chipboard 16"},
    "base": )" + units("base", 8) + R"(, "wall": )" + units("wall", 8) + R"(,
    "left": {"base": )" + units("base", 6) + R"(, "wall": )" + units("wall", 6) + R"(},
    "right": {"base": )" + units("base", 6) + R"(, "wall": )" + units("wall", 6) + "}}";
}

void KitchenRunThreeWalls(benchmark::State& state) {
  Project project;
  project.format = "velk/2";
  project.materials = {Material{.name = "Chipboard 16", .thickness = 16}};
  const json::Value params = json::parse(three_walls()).value();
  for (auto _ : state) {
    ProjectHistory history{project};
    auto reply = run_command(history, "kitchen.run", params);
    if (!reply) state.SkipWithError(reply.error().c_str());
    benchmark::DoNotOptimize(history.project.cabinets.size());
  }
}
BENCHMARK(KitchenRunThreeWalls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
