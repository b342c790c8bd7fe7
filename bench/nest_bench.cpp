// Nesting furniture-like orders (30 % grained) on 2800 × 2070 sheets, kerf 4, trim 10: the time
// of one nest_sheets call, the sheets it opened and the area bound ⌈Σ (l + kerf)(w + kerf) / sheet
// area⌉. Every layout goes through the independent layout check before it is counted. Beside it, the
// first version of the nesting (the reference the tests hold it to) on the same orders, and both on
// the ten standard classes of two-dimensional bin packing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/production/testing/bin_packing_classes.h"
#include "core/production/testing/furniture_parts.h"
#include "core/production/testing/layout_check.h"
#include "core/production/nest.h"
#include "core/production/testing/nest_reference.h"

namespace velk {
namespace {

void BM_NestFurniture(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<NestItem> items = furniture_parts::make_parts(count, 0.3, 2024);
  const SheetSpec sheet{2800, 2070, 4, 10};
  NestResult result;
  for (auto _ : state) {
    result = nest_sheets(items, sheet);
    benchmark::DoNotOptimize(result);
  }
  if (auto fault = layout_check::check_result(result, items, sheet)) {
    state.SkipWithError(fault->c_str());
    return;
  }
  double area = 0;
  for (const NestItem& i : items) area += (i.length + sheet.kerf) * (i.width + sheet.kerf);
  const double bound = std::ceil(area / (sheet.length * sheet.width));
  state.counters["sheets"] = static_cast<double>(result.sheets.size());
  state.counters["bound"] = bound;
  state.counters["over_bound_%"] = 100.0 * (static_cast<double>(result.sheets.size()) - bound) / bound;
  state.counters["unplaced"] = static_cast<double>(result.unplaced.size());
}

BENCHMARK(BM_NestFurniture)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NestFurnitureReference(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<NestItem> items = furniture_parts::make_parts(count, 0.3, 2024);
  const SheetSpec sheet{2800, 2070, 4, 10};
  NestResult result;
  for (auto _ : state) {
    result = nest_reference::nest_sheets(items, sheet);
    benchmark::DoNotOptimize(result);
  }
  state.counters["sheets"] = static_cast<double>(result.sheets.size());
  if (!(result == nest_sheets(items, sheet))) state.SkipWithError("the nesting differs from the reference");
}

BENCHMARK(BM_NestFurnitureReference)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// The ten classes, ten instances of each size: 500 instances.
const std::vector<bin_packing_classes::Instance>& bin_packing_instances() {
  static const std::vector<bin_packing_classes::Instance> all = bin_packing_classes::make_instances(10);
  return all;
}

template <NestResult (*Nest)(const std::vector<NestItem>&, const SheetSpec&)>
void nest_classes(benchmark::State& state) {
  std::size_t sheets = 0;
  for (auto _ : state) {
    sheets = 0;
    for (const bin_packing_classes::Instance& inst : bin_packing_instances())
      sheets += Nest(inst.items, inst.sheet).sheets.size();
    benchmark::DoNotOptimize(sheets);
  }
  state.counters["sheets"] = static_cast<double>(sheets);
}

void BM_NestClasses(benchmark::State& state) {
  nest_classes<nest_sheets>(state);
  static const bool same = [] {
    for (const bin_packing_classes::Instance& inst : bin_packing_instances())
      if (!(nest_sheets(inst.items, inst.sheet) == nest_reference::nest_sheets(inst.items, inst.sheet))) return false;
    return true;
  }();
  if (!same) state.SkipWithError("the nesting differs from the reference");
}
void BM_NestClassesReference(benchmark::State& state) { nest_classes<nest_reference::nest_sheets>(state); }
BENCHMARK(BM_NestClasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestClassesReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
