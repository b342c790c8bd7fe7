#pragma once
// The ten standard classes of two-dimensional bin packing: Berkey and Wang's six (sizes uniform in
// [1, m] on a square bin of side b) and Martello and Vigo's four (a 100 × 100 bin, 70 % of the
// parts of the class's own type, 10 % of each other), `per_size` instances of each of 20, 40, 60,
// 80 and 100 parts. Whole sizes, no kerf, no trim, every part free to turn; the same instances on
// every machine.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/production/nest.h"
#include "core/production/testing/furniture_parts.h"

namespace velk::bin_packing_classes {

struct Instance {
  std::vector<NestItem> items;
  SheetSpec sheet;
};

inline std::vector<Instance> make_instances(int per_size) {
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
      for (int k = 0; k < per_size; ++k) {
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
}

}  // namespace velk::bin_packing_classes
