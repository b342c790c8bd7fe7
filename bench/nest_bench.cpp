// Nesting furniture-like orders (30 % grained) on 2800 × 2070 sheets, kerf 4, trim 10: the time
// of one nest_sheets call, the sheets it opened and the area bound ⌈Σ (l + kerf)(w + kerf) / sheet
// area⌉. Every layout goes through the independent layout check before it is counted.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/production/testing/furniture_parts.h"
#include "core/production/testing/layout_check.h"
#include "core/production/nest.h"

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

BENCHMARK(BM_NestFurniture)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
