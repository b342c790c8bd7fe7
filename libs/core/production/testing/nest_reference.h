/*
 * Packs rectangular items onto equal sheets in 24 greedy runs (four sort orders, three fit rules,
 * two split rules) and keeps the best-scoring result. A run takes the items in order, puts each
 * into the best-scoring free rectangle of the open sheets or onto a new sheet, and splits what
 * remains of that rectangle in two. Kerf is taken off at each split, and leftovers are merged only
 * once the last item is placed.
 */
#pragma once
// The nesting as it was first written, kept for the tests and benchmarks only: the faster nesting must
// give exactly its layouts, and the benchmarks time both in one run.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <numeric>
#include <vector>

#include "core/production/nest.h"

namespace velk::nest_reference {


namespace detail {

struct Candidate {
  double length = 0, width = 0;
  bool rotated = false;
};

struct Candidates {
  Candidate c[2];
  int count = 0;
};

// The unturned candidate comes first, so it wins ties within a rectangle. A square item gets one
// candidate, as turning it changes nothing.
inline Candidates candidates_of(const NestItem& item) {
  Candidates out;
  out.c[out.count++] = {item.length, item.width, false};
  if (!item.fixed && item.length != item.width) out.c[out.count++] = {item.width, item.length, true};
  return out;
}

inline bool fits(const Candidate& c, double length, double width) {
  return c.length <= length + nest_fit_tolerance && c.width <= width + nest_fit_tolerance;
}

inline bool usable_size(double v) { return std::isfinite(v) && v > 0; }

// Kerf and trim below zero (or not numbers) would let parts overlap or leave the sheet.
inline double at_least_zero(double v) { return v > 0 ? v : 0; }

// Lower is better. A 60×30 candidate in a 100×50 rectangle leaves 40 and 20, so rule 0 scores 20,
// rule 1 the spare area 3200, and any other rule 40.
inline double score(int rule, const Candidate& c, const FreeRect& r) {
  const double dl = r.length - c.length;
  const double dw = r.width - c.width;
  switch (rule) {
    case 0: return std::min(dl, dw);
    case 1: return r.length * r.width - c.length * c.width;
    default: return std::max(dl, dw);
  }
}

struct OpenSheet {
  std::vector<FreeRect> free;
  SheetLayout layout;
  // The longest and the widest free rectangle bound what can still fit, so a full sheet is passed
  // over without looking at each of its rectangles.
  double max_length = 0, max_width = 0;

  // Minus infinity makes a sheet without free rectangles fit nothing. The two maxima may come from
  // different rectangles, so passing this bound does not prove a fit.
  void refresh_bounds() {
    max_length = -INFINITY;
    max_width = -INFINITY;
    for (const FreeRect& r : free) {
      max_length = std::max(max_length, r.length);
      max_width = std::max(max_width, r.width);
    }
  }
};

// Changes the order of the list. Ties in run go to the earlier slot, so an order-keeping erase
// here could change the layouts.
inline void remove_swapping_last(std::vector<FreeRect>& list, std::size_t at) {
  list[at] = list.back();
  list.pop_back();
}

inline void place(OpenSheet& sheet, std::size_t rect, const Candidate& c, std::uint64_t index, int split_rule, double kerf) {
  // Copied, because the removal overwrites this slot.
  const FreeRect r = sheet.free[rect];
  remove_swapping_last(sheet.free, rect);
  sheet.layout.placed.push_back({index, r.x, r.y, c.length, c.width, c.rotated});
  const bool more_room_up = (r.width - c.width) > (r.length - c.length);
  FreeRect right, upper;
  // Rule 0 gives the longer cut to the side with more room, rule 1 to the other. For a 60×30 part
  // in a 100×50 rectangle with kerf 4, rule 0 leaves 36×50 to the right and 60×16 above.
  if (more_room_up == (split_rule == 0)) {
    right = {r.x + c.length + kerf, r.y, r.length - c.length - kerf, c.width};
    upper = {r.x, r.y + c.width + kerf, r.length, r.width - c.width - kerf};
  } else {
    right = {r.x + c.length + kerf, r.y, r.length - c.length - kerf, r.width};
    upper = {r.x, r.y + c.width + kerf, c.length, r.width - c.width - kerf};
  }
  // A remainder no larger than the kerf comes out zero or negative and is dropped.
  for (const FreeRect& piece : {right, upper})
    if (piece.length > 0 && piece.width > 0) sheet.free.push_back(piece);
  sheet.refresh_bounds();
}

// Tests one direction only: b has to start between the end of a and one kerf beyond it. The gap
// may be bridged because it is still uncut material when no part lies between the two.
inline bool continues_along_x(const FreeRect& a, const FreeRect& b, double kerf) {
  const double end = a.x + a.length;
  return std::abs(a.y - b.y) < nest_merge_tolerance && end - nest_merge_tolerance <= b.x &&
         b.x <= end + kerf + nest_merge_tolerance && std::abs(a.width - b.width) < nest_merge_tolerance;
}

inline bool continues_along_y(const FreeRect& a, const FreeRect& b, double kerf) {
  const double end = a.y + a.width;
  return std::abs(a.x - b.x) < nest_merge_tolerance && end - nest_merge_tolerance <= b.y &&
         b.y <= end + kerf + nest_merge_tolerance && std::abs(a.length - b.length) < nest_merge_tolerance;
}

}  // namespace detail

using namespace detail;

// Each merge removes one rectangle, so this ends. The search restarts after a merge because the
// grown rectangle may match one passed over before. With kerf 4, lengths 36 at x 0 and 60 at x 40
// join into 100.
inline std::vector<FreeRect> merge_leftovers(std::vector<FreeRect> list, double kerf) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < list.size() && !merged; ++i) {
      for (std::size_t j = 0; j < list.size() && !merged; ++j) {
        if (j == i) continue;
        FreeRect& a = list[i];
        const FreeRect& b = list[j];
        if (continues_along_x(a, b, kerf)) {
          a.length = b.x + b.length - a.x;
          merged = true;
        } else if (continues_along_y(a, b, kerf)) {
          a.width = b.y + b.width - a.y;
          merged = true;
        }
        // This may move a as well as b, so neither reference may be read afterwards; the flag ends
        // both loops.
        if (merged) remove_swapping_last(list, j);
      }
    }
  }
  return list;
}

namespace detail {

struct RunScore {
  std::size_t sheets = 0;
  double largest_leftover = 0;
  std::size_t leftovers = 0;
};

// Equal scores give false, so the earlier run is kept.
inline bool better(const RunScore& a, const RunScore& b) {
  if (a.sheets != b.sheets) return a.sheets < b.sheets;
  if (a.largest_leftover != b.largest_leftover) return a.largest_leftover > b.largest_leftover;
  return a.leftovers < b.leftovers;
}

// Unplaced items need no part in the score: they depend only on the item and the usable area, so
// their number is the same in every run.
inline RunScore score_of(const NestResult& r) {
  RunScore s{r.sheets.size(), 0, 0};
  for (const SheetLayout& sheet : r.sheets) {
    s.leftovers += sheet.leftovers.size();
    for (const FreeRect& f : sheet.leftovers) s.largest_leftover = std::max(s.largest_leftover, f.length * f.width);
  }
  return s;
}

struct Usable {
  FreeRect whole;
  double kerf = 0;
};

inline NestResult run(const std::vector<NestItem>& items, const std::vector<std::size_t>& order, const Usable& usable,
               int fit_rule, int split_rule) {
  std::vector<OpenSheet> sheets;
  NestResult result;
  for (std::size_t at : order) {
    const NestItem& item = items[at];
    const Candidates cands = candidates_of(item);
    const bool sized = usable_size(item.length) && usable_size(item.width);
    // An item that does not fit the whole usable area fits no sheet and is unplaced. Otherwise
    // this is also its orientation on a new sheet.
    int first_fit = -1;
    for (int k = 0; k < cands.count && sized && first_fit < 0; ++k)
      if (fits(cands.c[k], usable.whole.length, usable.whole.width)) first_fit = k;
    if (first_fit < 0) {
      result.unplaced.push_back(item.index);
      continue;
    }
    OpenSheet* best_sheet = nullptr;
    std::size_t best_rect = 0;
    int best_cand = 0;
    double best_score = 0;
    for (OpenSheet& sheet : sheets) {
      bool may_fit = false;
      for (int k = 0; k < cands.count; ++k) may_fit = may_fit || fits(cands.c[k], sheet.max_length, sheet.max_width);
      if (!may_fit) continue;
      for (std::size_t r = 0; r < sheet.free.size(); ++r) {
        const FreeRect& rect = sheet.free[r];
        for (int k = 0; k < cands.count; ++k) {
          if (!fits(cands.c[k], rect.length, rect.width)) continue;
          const double s = score(fit_rule, cands.c[k], rect);
          // Strictly less, so ties go to the oldest sheet, then the lowest slot, then the unturned
          // candidate.
          if (!best_sheet || s < best_score) {
            best_sheet = &sheet;
            best_rect = r;
            best_cand = k;
            best_score = s;
          }
        }
      }
    }
    if (!best_sheet) {
      // Growing the vector may move the sheets, so the pointer is taken only afterwards. The zero
      // bounds are replaced in place before the next item reads them.
      sheets.push_back(OpenSheet{{usable.whole}, {}, 0, 0});
      best_sheet = &sheets.back();
      best_rect = 0;
      best_cand = first_fit;
    }
    place(*best_sheet, best_rect, cands.c[best_cand], item.index, split_rule, usable.kerf);
  }
  result.sheets.reserve(sheets.size());
  for (OpenSheet& sheet : sheets) {
    sheet.layout.leftovers = nest_reference::merge_leftovers(std::move(sheet.free), usable.kerf);
    result.sheets.push_back(std::move(sheet.layout));
  }
  return result;
}

using SortKey = double (*)(const NestItem&);
inline double key_area(const NestItem& i) { return i.length * i.width; }
inline double key_length(const NestItem& i) { return i.length; }
inline double key_width(const NestItem& i) { return i.width; }
inline double key_longest(const NestItem& i) { return std::max(i.length, i.width); }

inline std::vector<std::size_t> sorted_order(const std::vector<NestItem>& items, SortKey key) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const NestItem& x = items[a];
    const NestItem& y = items[b];
    // Largest first. A strong order stays consistent even for NaN keys, where a plain comparison
    // would break what the sort requires.
    if (auto c = std::strong_order(key(x), key(y)); c != 0) return c > 0;
    if (auto c = std::strong_order(key_area(x), key_area(y)); c != 0) return c > 0;
    return x.index < y.index;
  });
  return order;
}

}  // namespace detail

inline NestResult nest_sheets(const std::vector<NestItem>& items, const SheetSpec& sheet) {
  if (items.empty()) return {};
  const double trim = at_least_zero(sheet.trim);
  // Trim comes off both ends: a length of 2800 with trim 10 leaves 2780, starting at x 10.
  const Usable usable{{trim, trim, sheet.length - 2 * trim, sheet.width - 2 * trim}, at_least_zero(sheet.kerf)};
  NestResult best;
  RunScore best_score;
  bool have_best = false;
  for (SortKey key : {key_area, key_length, key_width, key_longest}) {
    const std::vector<std::size_t> order = sorted_order(items, key);
    for (int fit_rule = 0; fit_rule < 3; ++fit_rule) {
      for (int split_rule = 0; split_rule < 2; ++split_rule) {
        NestResult r = run(items, order, usable, fit_rule, split_rule);
        const RunScore s = score_of(r);
        // Only a strictly better run replaces the best, so the nesting order of these loops
        // decides ties and thus the layout returned.
        if (!have_best || better(s, best_score)) {
          best = std::move(r);
          best_score = s;
          have_best = true;
        }
      }
    }
  }
  return best;
}

}  // namespace velk::nest_reference
