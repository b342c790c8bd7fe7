// Expanding a 200-cabinet kitchen into its parts: the whole pass, beside the unit builders alone
// (no fastener joints, holes, hardware drilling or position numbers).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/units/cabinet.h"
#include "core/parts/units/countertop.h"

namespace {

using namespace velk;

// Base units with doors, drawers or shelves, wall units on hangers, a countertop per ten base units.
Project kitchen(std::size_t cabinets) {
  Project p;
  p.name = "Kitchen";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4},
                 Material{.name = "MDF 18", .thickness = 18}, Material{.name = "Worktop 38", .thickness = 38}};
  p.edges = {EdgeMaterial{.name = "PVC 2", .thickness = 2, .width = 22},
             EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4, .width = 19}};
  Id id = 1;
  double x = 0;
  for (std::size_t i = 0; i < cabinets; ++i) {
    const bool wall = i % 2 == 1;
    const double width = (i / 2) % 3 == 0 ? 400 : ((i / 2) % 3 == 1 ? 600 : 800);
    Cabinet c{.id = id++, .name = fmt::format("{} {}", wall ? "Wall" : "Base", i + 1),
              .fastener = "Confirmat 7x50", .position = {x, wall ? 1400.0 : 0.0, 0}, .width = width,
              .height = 720, .depth = wall ? 300.0 : 560.0, .material = "Chipboard 16", .edge = "PVC 0.4",
              .door_edge = "PVC 2", .plinth = wall ? 0.0 : 100.0, .hangers = wall, .back = "HDF 4",
              .door_material = "MDF 18", .handle = Handle{.centres = 128}};
    if (!wall && i % 6 == 2) c.drawers = {0, 0, 0};
    else c.doors = width > 500 ? 2 : 1;
    if (c.drawers.empty()) c.shelves = {Shelf{.section = 0, .height = 300}};
    if (wall) x += width;
    p.cabinets.push_back(std::move(c));
  }
  for (double at = 0; at < x; at += 3000)
    p.countertops.push_back(Countertop{.id = id++, .name = "Worktop", .material = "Worktop 38",
                                       .position = {at, 720, 0}, .length = 3000, .depth = 600});
  return p;
}

const Project& kitchen200() {
  static const Project p = kitchen(200);
  return p;
}

void ExpandKitchen(benchmark::State& state) {
  const Project& p = kitchen200();
  std::size_t parts = 0;
  for (auto _ : state) {
    auto result = expand_parts(p);
    if (!result) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    parts = result->size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(ExpandKitchen)->Unit(benchmark::kMillisecond);

void ExpandKitchenUnitsOnly(benchmark::State& state) {
  const Project& p = kitchen200();
  for (auto _ : state) {
    std::vector<BuiltPart> parts;
    for (const Cabinet& c : p.cabinets)
      if (auto ok = expand_cabinet(p, c, parts); !ok) {
        state.SkipWithError(ok.error().c_str());
        return;
      }
    for (const Countertop& t : p.countertops)
      if (auto ok = expand_countertop(p, t, parts); !ok) {
        state.SkipWithError(ok.error().c_str());
        return;
      }
    benchmark::DoNotOptimize(parts);
  }
}
BENCHMARK(ExpandKitchenUnitsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
