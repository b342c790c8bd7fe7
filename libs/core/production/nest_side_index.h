#pragma once
// The free rectangles of a nesting run's open sheets, by the classes of their shorter and their
// longer side, and the search for a part's best fit among them. Inside the nesting only.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/production/nest.h"
#include "core/production/nest_fit.h"

namespace velk::nest_search {

// Classes of a side, eight octaves from `base` up (the nesting starts them at the narrowest part
// side, or eight octaves below the sheet's longer side where that is more), a quarter of an octave
// each or, for a large order, a sixteenth: read off the bits of the number, which grow with it for
// positive numbers, so a rectangle that may hold a part never has a side in a lower class than the
// part's side it must hold. A large order leaves many rectangles near each part's size on its many
// sheets, and narrower classes keep the ones looked at near the part's own size.
struct SideClasses {
  static constexpr int most = 128;
  int bits = 2;  // bits of the mantissa per octave: 2 or 4
  int count = 32;
  int base = 0;
  SideClasses() = default;
  // The classes for parts down to `narrowest` on a sheet whose longer side is `widest`.
  SideClasses(double narrowest, double widest, bool large_order)
      : bits(large_order ? 4 : 2), count(8 << bits),
        base(std::max(step(std::max(narrowest, 1e-3)), step(std::max(widest, 2e-3)) - (count - 1))) {}
  int step(double side) const { return static_cast<int>(std::bit_cast<std::uint64_t>(side) >> (52 - bits)); }
  int of(double side) const { return std::clamp(step(side) - base, 0, count - 1); }
  // No room side of a class above 0 is shorter than this (the fit tolerance and rounding allowed for).
  double least_side(int c) const {
    return c == 0 ? 0.0 : std::bit_cast<double>(std::uint64_t(base + c) << (52 - bits)) - 1e-6;
  }
};

// The free rectangles of the open sheets in buckets by the classes of their shorter and longer room
// side: a part in either orientation fits only where the rectangle's shorter side holds the part's
// shorter side and its longer side the longer one, so it looks only at the buckets where both may,
// rectangle by rectangle without a branch. The order within a bucket is of no account: each
// rectangle carries its sheet and its place in the sheet's list, and of equal scores the first
// sheet and the first place win, as in a plain loop over the sheets in opening order.
class SideIndex {
 public:
  // Only the buckets in use are emptied: a small order is nested 24 times over.
  void clear(SideClasses sides) {
    for (int s = 0; s < sides_.count; ++s) {
      for (int w = 0; w < words; ++w) {
        for (std::uint64_t m = filled_[s][w]; m != 0; m &= m - 1) empty(s * sides_.count + 64 * w + std::countr_zero(m));
        filled_[s][w] = 0;
      }
    }
    sides_ = sides;
    for (std::vector<Slot>& s : slots_) s.clear();
  }
  void open_sheet(std::size_t sheet) {
    if (sheet == slots_.size()) slots_.emplace_back();
    slots_[sheet].clear();
  }
  // The rectangle just added at the end of the sheet's list.
  void add(std::size_t sheet, const FreeRect& r) {
    const double room_l = r.length + nest_fit_tolerance, room_w = r.width + nest_fit_tolerance;
    const int shorter = sides_.of(std::min(room_l, room_w)), longer = sides_.of(std::max(room_l, room_w));
    const auto at = static_cast<std::uint32_t>(shorter * sides_.count + longer);
    std::vector<Slot>& slots = slots_[sheet];
    buckets_[at].push_back({r.length, r.width, room_l, room_w, key_of(sheet, slots.size())});
    Bounds& b = bounds_[at];
    b.least_shorter = std::min(b.least_shorter, std::min(r.length, r.width));
    b.least_longer = std::min(b.least_longer, std::max(r.length, r.width));
    b.most_shorter = std::max(b.most_shorter, std::min(room_l, room_w));
    b.most_longer = std::max(b.most_longer, std::max(room_l, room_w));
    filled_[shorter][longer / 64] |= std::uint64_t{1} << longer % 64;
    slots.push_back({at, static_cast<std::uint32_t>(buckets_[at].size() - 1)});
  }
  // A rectangle just added at the end of the sheet's list that no part still to come can fit: it
  // keeps its place in the list but is never looked at.
  void add_out_of_reach(std::size_t sheet) { slots_[sheet].push_back({not_indexed, 0}); }
  // The rectangle at `at` taken out of the sheet's list, the last one moved into its place.
  void remove(std::size_t sheet, std::size_t at) {
    std::vector<Slot>& slots = slots_[sheet];
    if (slots[at].bucket != not_indexed) erase(slots[at]);
    const std::size_t last = slots.size() - 1;
    if (at != last) {
      slots[at] = slots[last];
      if (slots[at].bucket != not_indexed) buckets_[slots[at].bucket][slots[at].index].key = key_of(sheet, at);
    }
    slots.pop_back();
  }
  // The best fit of the part whose shorter side is in class `shorter` and longer in `longer`.
  template <int FitRule>
  void best_fit(const WantedPair& wanted, int shorter, int longer, Fit& best) const;
  // The least score a part of sides `p` ≤ `q` (of area `area`) may have in a rectangle whose
  // shorter side is at least `s` and longer at least `l`, in either orientation: rounding keeps
  // the order of numbers, so no rectangle of the bucket scores lower. A fit overhangs by the fit
  // tolerance at most, which is far below `overhang`.
  template <int FitRule>
  static double least_score(double p, double q, double area, double s, double l) {
    constexpr double overhang = -1e-6;
    if constexpr (FitRule == 1) {
      return s * l - area;
    } else if constexpr (FitRule == 0) {
      return std::min(std::max(std::min(s - p, l - q), overhang), std::max(std::min(s - q, l - p), overhang));
    } else {
      return std::min(std::max(std::max(s - p, l - q), overhang), std::max(std::max(s - q, l - p), overhang));
    }
  }

 private:
  struct Entry {
    double length, width, room_length, room_width;
    // The sheet in the high half, the place in its list below, shifted up by one: the lowest bit
    // is left for the orientation of the best fit, which then goes with its place in one number.
    std::uint64_t key;
  };
  struct Slot {
    std::uint32_t bucket, index;
  };
  // The least shorter and longer side and the most shorter and longer room a bucket's rectangles
  // had since it was last empty: never more, or less, than those of the rectangles in it.
  struct Bounds {
    double least_shorter = INFINITY, least_longer = INFINITY;
    double most_shorter = -INFINITY, most_longer = -INFINITY;
  };
  static constexpr std::uint32_t not_indexed = ~std::uint32_t{0};
  static std::uint64_t key_of(std::size_t sheet, std::size_t at) { return (std::uint64_t{sheet} << 32 | at) << 1; }
  void erase(const Slot& slot) {
    std::vector<Entry>& list = buckets_[slot.bucket];
    if (slot.index + 1 != list.size()) {
      list[slot.index] = list.back();
      const std::uint64_t key = list[slot.index].key;
      slots_[key >> 33][key >> 1 & 0xffffffffu].index = slot.index;
    }
    list.pop_back();
    if (list.empty()) {
      const auto longer = static_cast<int>(slot.bucket % static_cast<std::uint32_t>(sides_.count));
      filled_[slot.bucket / static_cast<std::uint32_t>(sides_.count)][longer / 64] &= ~(std::uint64_t{1} << longer % 64);
      bounds_[slot.bucket] = {};
    }
  }
  void empty(int at) {
    buckets_[at].clear();
    bounds_[at] = {};
  }

  static constexpr int words = SideClasses::most / 64;
  SideClasses sides_;
  // per shorter class: the longer classes with rectangles
  std::array<std::array<std::uint64_t, words>, SideClasses::most> filled_{};
  std::array<std::vector<Entry>, SideClasses::most * SideClasses::most> buckets_;  // by shorter × count + longer
  std::array<Bounds, SideClasses::most * SideClasses::most> bounds_{};
  std::vector<std::vector<Slot>> slots_;  // per sheet, per place in its list: where its entry is
};

template <int FitRule>
inline void SideIndex::best_fit(const WantedPair& wanted, int shorter, int longer, Fit& best) const {
  const double area = wanted[0].length * wanted[0].width;
  const double p = std::min(wanted[0].length, wanted[0].width), q = std::max(wanted[0].length, wanted[0].width);
  double low = INFINITY;
  std::uint64_t low_code = ~std::uint64_t{0};  // the best's key and orientation
  const auto score_bucket = [&](int at) {
    for (const Entry& e : buckets_[at]) {
      const RectScore r = score_in<FitRule>(wanted, area, e.length, e.width, e.room_length, e.room_width);
      // Keys differ by at least two, so the orientation bit does not change this compare.
      const bool lower = (r.score < low) | ((r.score == low) & (e.key < low_code));
      low = pick(lower, r.score, low);
      low_code = pick(lower, e.key | std::uint64_t{r.turned}, low_code);
    }
  };
  // The bound grows with both sides: past the first class whose least sides cannot score lower
  // than the best so far, no further class along either side can.
  if (sides_.bits == 2) {
    // A small order: few buckets, where a bucket's least sides are all that is worth testing.
    for (int s = shorter; s < sides_.count; ++s) {
      for (std::uint64_t m = filled_[s][0] & (~std::uint64_t{0} << longer); m != 0; m &= m - 1) {
        const int at = s * sides_.count + std::countr_zero(m);
        const Bounds& b = bounds_[at];
        if (least_score<FitRule>(p, q, area, b.least_shorter, b.least_longer) > low) continue;
        score_bucket(at);
      }
    }
  } else {
    const double least_longer = sides_.least_side(longer);
    for (int s = shorter; s < sides_.count; ++s) {
      const double least_shorter = sides_.least_side(s);
      if (least_score<FitRule>(p, q, area, least_shorter, least_longer) > low) break;
      bool row_ends = false;
      for (int w = longer / 64; w < words && !row_ends; ++w) {
        const std::uint64_t from_longer = w == longer / 64 ? ~std::uint64_t{0} << longer % 64 : ~std::uint64_t{0};
        for (std::uint64_t m = filled_[s][w] & from_longer; m != 0; m &= m - 1) {
          const int l = 64 * w + std::countr_zero(m);
          if (least_score<FitRule>(p, q, area, least_shorter, sides_.least_side(l)) > low) {
            row_ends = true;
            break;
          }
          const int at = s * sides_.count + l;
          const Bounds& b = bounds_[at];
          // A bucket none of whose rectangles can hold the part, or score lower than the best so
          // far, is passed over; of an equal score the first place wins, so that bucket is looked at.
          if (b.most_shorter < p || b.most_longer < q) continue;
          if (least_score<FitRule>(p, q, area, b.least_shorter, b.least_longer) > low) continue;
          score_bucket(at);
        }
      }
    }
  }
  if (low < INFINITY)
    best = {low, static_cast<std::size_t>(low_code >> 33), static_cast<std::size_t>(low_code >> 1 & 0xffffffffu),
            int(low_code & 1)};
}

}  // namespace velk::nest_search
