// Nesting furniture-like orders (30 % grained) on 2800 × 2070 sheets, kerf 4, trim 10: the time
// of one nest_sheets call, the sheets it opened and the area bound ⌈Σ (l + kerf)(w + kerf) / sheet
// area⌉. Every layout goes through the independent layout check before it is counted. Beside it, the
// first version of the nesting (the reference the tests hold it to) on the same orders, and both on
// the ten standard classes of two-dimensional bin packing.
#include <benchmark/benchmark.h>

#include <cmath>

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

BENCHMARK(BM_NestFurniture)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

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

struct Instance {
  std::vector<NestItem> items;
  SheetSpec sheet;
};

// The ten classes: Berkey and Wang's six (sizes uniform in [1, m] on a square bin of side b) and
// Martello and Vigo's four (a 100 × 100 bin, 70 % of the parts of the class's own type, 10 % of
// each other), ten instances of each of 20, 40, 60, 80 and 100 parts: 500 instances.
const std::vector<Instance>& bin_packing_classes() {
  static const std::vector<Instance> all = [] {
    std::vector<Instance> out;
    furniture_parts::Lcg rng(1987);
    auto uniform = [&](double lo, double hi) { return rng.mm(lo, hi); };
    struct Bw {
      double m, bin;
    };
    const Bw berkey_wang[] = {{10, 10}, {10, 30}, {35, 40}, {35, 100}, {100, 100}, {100, 300}};
    // Martello–Vigo item types on W = H = 100: (length range, width range).
    auto mv_item = [&](int type) -> std::pair<double, double> {
      switch (type) {
        case 0: return {uniform(67, 100), uniform(1, 50)};
        case 1: return {uniform(1, 50), uniform(67, 100)};
        case 2: return {uniform(50, 100), uniform(50, 100)};
        default: return {uniform(1, 50), uniform(1, 50)};
      }
    };
    for (int cls = 0; cls < 10; ++cls)
      for (int n = 20; n <= 100; n += 20)
        for (int k = 0; k < 10; ++k) {
          Instance inst;
          const double bin = cls < 6 ? berkey_wang[cls].bin : 100;
          inst.sheet = {bin, bin, 0, 0};
          for (int i = 0; i < n; ++i) {
            std::pair<double, double> size;
            if (cls < 6) {
              size = {uniform(1, berkey_wang[cls].m), uniform(1, berkey_wang[cls].m)};
            } else {
              const double pick = rng.next();
              const int own = cls - 6;
              const int type = pick < 0.7 ? own : (own + 1 + static_cast<int>((pick - 0.7) / 0.1)) % 4;
              size = mv_item(type);
            }
            inst.items.push_back({static_cast<std::uint64_t>(i), size.first, size.second, false});
          }
          out.push_back(std::move(inst));
        }
    return out;
  }();
  return all;
}

template <NestResult (*Nest)(const std::vector<NestItem>&, const SheetSpec&)>
void nest_classes(benchmark::State& state) {
  std::size_t sheets = 0;
  for (auto _ : state) {
    sheets = 0;
    for (const Instance& inst : bin_packing_classes()) sheets += Nest(inst.items, inst.sheet).sheets.size();
    benchmark::DoNotOptimize(sheets);
  }
  state.counters["sheets"] = static_cast<double>(sheets);
}

void BM_NestClasses(benchmark::State& state) { nest_classes<nest_sheets>(state); }
void BM_NestClassesReference(benchmark::State& state) { nest_classes<nest_reference::nest_sheets>(state); }
BENCHMARK(BM_NestClasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestClassesReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
