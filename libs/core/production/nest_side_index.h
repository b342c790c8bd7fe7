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

// Classes of a side, a quarter of an octave each from `base` up (the nesting starts them at the
// narrowest part side, or at 1/256 of the sheet's longer side where that is more): read off the
// bits of the number, which grow with it for positive numbers, so a rectangle that may hold a part
// never has a side in a lower class than the part's side it must hold.
struct SideClasses {
  static constexpr int count = 32;
  int base = 0;
  static int step(double side) { return static_cast<int>(std::bit_cast<std::uint64_t>(side) >> 50); }
  int of(double side) const { return std::clamp(step(side) - base, 0, count - 1); }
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
    sides_ = sides;
    for (int s = 0; s < SideClasses::count; ++s) {
      for (std::uint32_t m = filled_[s]; m != 0; m &= m - 1) {
        const int at = s * SideClasses::count + std::countr_zero(m);
        buckets_[at].clear();
        least_[at] = {INFINITY, INFINITY};
      }
      filled_[s] = 0;
    }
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
    const auto at = static_cast<std::uint32_t>(shorter * SideClasses::count + longer);
    std::vector<Slot>& slots = slots_[sheet];
    buckets_[at].push_back({r.length, r.width, room_l, room_w, key_of(sheet, slots.size())});
    Least& least = least_[at];
    least.shorter = std::min(least.shorter, std::min(r.length, r.width));
    least.longer = std::min(least.longer, std::max(r.length, r.width));
    filled_[shorter] |= std::uint32_t{1} << longer;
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
  // The least shorter and longer side a bucket's rectangles had since it was last empty: never
  // more than those of the rectangles in it.
  struct Least {
    double shorter = INFINITY, longer = INFINITY;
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
      filled_[slot.bucket / SideClasses::count] &= ~(std::uint32_t{1} << slot.bucket % SideClasses::count);
      least_[slot.bucket] = {INFINITY, INFINITY};
    }
  }

  static_assert(SideClasses::count <= 32);
  SideClasses sides_;
  std::array<std::uint32_t, SideClasses::count> filled_{};  // per shorter class: the longer classes with rectangles
  std::array<std::vector<Entry>, SideClasses::count * SideClasses::count> buckets_;
  std::array<Least, SideClasses::count * SideClasses::count> least_{};
  std::vector<std::vector<Slot>> slots_;  // per sheet, per place in its list: where its entry is
};

template <int FitRule>
inline void SideIndex::best_fit(const WantedPair& wanted, int shorter, int longer, Fit& best) const {
  const double area = wanted[0].length * wanted[0].width;
  const double p = std::min(wanted[0].length, wanted[0].width), q = std::max(wanted[0].length, wanted[0].width);
  double low = INFINITY;
  std::uint64_t low_code = ~std::uint64_t{0};  // the best's key and orientation
  const std::uint32_t from_longer = ~std::uint32_t{0} << longer;
  for (int s = shorter; s < SideClasses::count; ++s) {
    for (std::uint32_t m = filled_[s] & from_longer; m != 0; m &= m - 1) {
      const int at = s * SideClasses::count + std::countr_zero(m);
      // A bucket none of whose rectangles can score lower than the best so far is passed over; of
      // an equal score the first place wins, so that bucket is looked at.
      if (least_score<FitRule>(p, q, area, least_[at].shorter, least_[at].longer) > low) continue;
      for (const Entry& e : buckets_[at]) {
        const RectScore r = score_in<FitRule>(wanted, area, e.length, e.width, e.room_length, e.room_width);
        // Keys differ by at least two, so the orientation bit does not change this compare.
        const bool lower = (r.score < low) | ((r.score == low) & (e.key < low_code));
        low = pick(lower, r.score, low);
        low_code = pick(lower, e.key | std::uint64_t{r.turned}, low_code);
      }
    }
  }
  if (low < INFINITY)
    best = {low, static_cast<std::size_t>(low_code >> 33), static_cast<std::size_t>(low_code >> 1 & 0xffffffffu),
            int(low_code & 1)};
}

}  // namespace velk::nest_search
