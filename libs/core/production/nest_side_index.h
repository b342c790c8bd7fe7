#pragma once
// The free rectangles of the first few open sheets of a nesting run, by the class of their shorter
// side, and the search for a part's best fit among them. Inside the nesting only.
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

// Classes of the shorter side of a rectangle, half an octave each from the narrowest part side up:
// read off the bits of the number, which grow with it for positive numbers, so a rectangle that may
// hold a part is never in a lower class than the part's shorter side.
struct SideClasses {
  static constexpr int count = 12;
  int base = 0;
  static int step(double side) { return static_cast<int>(std::bit_cast<std::uint64_t>(side) >> 51); }
  int of(double side) const { return std::clamp(step(side) - base, 0, count - 1); }
};

// The free rectangles of the first few open sheets, sorted into side classes by their shorter room
// side: a part looks only at the classes where that side may be as long as its own shorter side,
// rectangle by rectangle without a branch. The order within a class is of no account: each
// rectangle carries its sheet and its place in the sheet's list, and of equal scores the first
// sheet and the first place win, as in a plain loop over the sheets in opening order.
class ShortSideIndex {
 public:
  void clear(SideClasses sides) {
    sides_ = sides;
    for (std::vector<Entry>& b : classes_) b.clear();
    for (std::vector<Slot>& s : slots_) s.clear();
  }
  void open_sheet(std::size_t sheet) {
    if (sheet == slots_.size()) slots_.emplace_back();
    slots_[sheet].clear();
  }
  // The rectangle just added at the end of the sheet's list.
  void add(std::size_t sheet, const FreeRect& r) {
    const double room_l = r.length + nest_fit_tolerance, room_w = r.width + nest_fit_tolerance;
    const auto cls = static_cast<std::uint32_t>(sides_.of(std::min(room_l, room_w)));
    std::vector<Slot>& slots = slots_[sheet];
    classes_[cls].push_back({r.length, r.width, room_l, room_w, key_of(sheet, slots.size())});
    slots.push_back({cls, static_cast<std::uint32_t>(classes_[cls].size() - 1)});
  }
  // The rectangle at `at` taken out of the sheet's list, the last one moved into its place.
  void remove(std::size_t sheet, std::size_t at) {
    std::vector<Slot>& slots = slots_[sheet];
    erase(slots[at]);
    const std::size_t last = slots.size() - 1;
    if (at != last) {
      slots[at] = slots[last];
      classes_[slots[at].cls][slots[at].index].key = key_of(sheet, at);
    }
    slots.pop_back();
  }
  template <int FitRule>
  void best_fit(const WantedPair& wanted, int from_class, Fit& best) const;

 private:
  struct Entry {
    double length, width, room_length, room_width;
    // The sheet in the high half, the place in its list below, shifted up by one: the lowest bit
    // is left for the orientation of the best fit, which then goes with its place in one number.
    std::uint64_t key;
  };
  struct Slot {
    std::uint32_t cls, index;
  };
  static std::uint64_t key_of(std::size_t sheet, std::size_t at) { return (std::uint64_t{sheet} << 32 | at) << 1; }
  void erase(const Slot& slot) {
    std::vector<Entry>& list = classes_[slot.cls];
    if (slot.index + 1 != list.size()) {
      list[slot.index] = list.back();
      const std::uint64_t key = list[slot.index].key;
      slots_[key >> 33][key >> 1 & 0xffffffffu].index = slot.index;
    }
    list.pop_back();
  }

  SideClasses sides_;
  std::array<std::vector<Entry>, SideClasses::count> classes_;
  std::vector<std::vector<Slot>> slots_;  // per sheet, per place in its list: where its entry is
};

template <int FitRule>
inline void ShortSideIndex::best_fit(const WantedPair& wanted, int from_class, Fit& best) const {
  const double area = wanted[0].c.length * wanted[0].c.width;
  double low = INFINITY;
  std::uint64_t low_code = ~std::uint64_t{0};  // the best's key and orientation
  for (int k = from_class; k < SideClasses::count; ++k) {
    for (const Entry& e : classes_[k]) {
      const RectScore r = score_in<FitRule>(wanted, area, e.length, e.width, e.room_length, e.room_width);
      // Keys differ by at least two, so the orientation bit does not change this compare.
      const bool lower = (r.score < low) | ((r.score == low) & (e.key < low_code));
      low = pick(lower, r.score, low);
      low_code = pick(lower, e.key | std::uint64_t{r.turned}, low_code);
    }
  }
  if (low < INFINITY)
    best = {low, static_cast<std::size_t>(low_code >> 33), static_cast<std::size_t>(low_code >> 1 & 0xffffffffu),
            int(low_code & 1)};
}

}  // namespace velk::nest_search
