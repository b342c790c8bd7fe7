#pragma once
// Furniture-like parts for nesting tests and benchmarks: sides, shelves, doors, drawer fronts and
// plinth strips of ordinary cabinet sizes, a share of them grained. The same seed always gives the
// same parts on every machine (a generator of our own, no library distribution).
#include <cstdint>
#include <vector>

#include "core/production/nest.h"

namespace velk::furniture_parts {

class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed * 6364136223846793005ull + 1442695040888963407ull) {}
  // Uniform in [0, 1).
  double next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  // A whole number of millimetres in [lo, hi].
  double mm(double lo, double hi) { return lo + static_cast<double>(static_cast<int>(next() * (hi - lo + 1))); }

 private:
  std::uint64_t state_;
};

// `count` parts with indices 0 … count − 1; `grained_share` of them (about) fixed.
inline std::vector<NestItem> make_parts(std::size_t count, double grained_share, std::uint64_t seed) {
  struct Kind {
    double l_lo, l_hi, w_lo, w_hi, weight;
  };
  static constexpr Kind kinds[] = {
      {700, 2400, 300, 600, 0.25},  // sides
      {300, 1200, 300, 600, 0.30},  // shelves, tops, bottoms
      {300, 2300, 250, 600, 0.20},  // doors
      {250, 1000, 100, 300, 0.15},  // drawer fronts and box sides
      {300, 1200, 60, 150, 0.10},   // plinth strips and rails
  };
  Lcg rng(seed);
  std::vector<NestItem> items;
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    double pick = rng.next();
    const Kind* kind = &kinds[0];
    for (const Kind& k : kinds) {
      kind = &k;
      if (pick < k.weight) break;
      pick -= k.weight;
    }
    items.push_back({i, rng.mm(kind->l_lo, kind->l_hi), rng.mm(kind->w_lo, kind->w_hi), rng.next() < grained_share});
  }
  return items;
}

}  // namespace velk::furniture_parts
