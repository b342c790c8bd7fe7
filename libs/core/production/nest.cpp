#include "core/production/nest.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <compare>
#include <cstddef>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <thread>

#include "core/production/nest_fit.h"
#include "core/production/nest_side_index.h"

namespace velk {

namespace {

using nest_search::Candidate;
using nest_search::Fit;
using nest_search::fit_score;
using nest_search::pick;
using nest_search::SideClasses;
using nest_search::SideIndex;
using nest_search::WantedPair;

struct Candidates {
  Candidate c[2];
  int count = 0;
};

Candidates candidates_of(const NestItem& item) {
  Candidates out;
  out.c[out.count++] = {item.length, item.width, false};
  if (!item.fixed && item.length != item.width) out.c[out.count++] = {item.width, item.length, true};
  return out;
}

bool usable_size(double v) { return std::isfinite(v) && v > 0; }

// Kerf and trim below zero (or not numbers) would let parts overlap or leave the sheet.
double at_least_zero(double v) { return v > 0 ? v : 0; }

void remove_swapping_last(std::vector<FreeRect>& list, std::size_t at) {
  list[at] = list.back();
  list.pop_back();
}

bool continues_along_x(const FreeRect& a, const FreeRect& b, double kerf) {
  const double end = a.x + a.length;
  return std::abs(a.y - b.y) < nest_merge_tolerance && end - nest_merge_tolerance <= b.x &&
         b.x <= end + kerf + nest_merge_tolerance && std::abs(a.width - b.width) < nest_merge_tolerance;
}

bool continues_along_y(const FreeRect& a, const FreeRect& b, double kerf) {
  const double end = a.y + a.width;
  return std::abs(a.x - b.x) < nest_merge_tolerance && end - nest_merge_tolerance <= b.y &&
         b.y <= end + kerf + nest_merge_tolerance && std::abs(a.length - b.length) < nest_merge_tolerance;
}

}  // namespace

std::vector<FreeRect> merge_leftovers(std::vector<FreeRect> list, double kerf) {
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
        if (merged) remove_swapping_last(list, j);
      }
    }
  }
  return list;
}

namespace {

struct RunScore {
  std::size_t sheets = 0;
  double largest_leftover = 0;
  std::size_t leftovers = 0;
};

bool better(const RunScore& a, const RunScore& b) {
  if (a.sheets != b.sheets) return a.sheets < b.sheets;
  if (a.largest_leftover != b.largest_leftover) return a.largest_leftover > b.largest_leftover;
  return a.leftovers < b.leftovers;
}

struct Usable {
  FreeRect whole;
  double kerf = 0;
};

bool fits_room(const Candidate& c, double room_length, double room_width) {
  return c.length <= room_length && c.width <= room_width;
}

struct OpenSheet {
  std::vector<FreeRect> free;
  std::vector<PlacedPart> placed;
  std::vector<FreeRect> leftovers;
};

// One run's sheets; kept across the runs so that their lists keep their memory.
struct RunState {
  std::vector<OpenSheet> sheets;  // the first `open` are in use
  std::size_t open = 0;
  std::vector<std::uint64_t> unplaced;
  // Where sizes are finite, parts are fitted through the index; else sheet by sheet.
  bool indexed = false;
  SideIndex index;

  void start(bool use_index, SideClasses sides) {
    open = 0;
    unplaced.clear();
    indexed = use_index;
    index.clear(sides);
  }
  void open_sheet(const FreeRect& whole) {
    if (open == sheets.size()) sheets.emplace_back();
    OpenSheet& s = sheets[open];
    s.free.clear();
    s.placed.clear();
    s.free.push_back(whole);
    if (indexed) {
      index.open_sheet(open);
      index.add(open, whole);
    }
    ++open;
  }
};

// The shortest shorter side and the shortest longer side among the parts still to come: a
// rectangle whose room falls short of either can hold none of them.
struct Smallest {
  double shorter = INFINITY, longer = INFINITY;
  bool may_hold(double room_length, double room_width) const {
    return std::min(room_length, room_width) >= shorter && std::max(room_length, room_width) >= longer;
  }
};

// Puts the part into the sheet's rectangle and splits what is left of it; keeps the index, which
// leaves out the pieces that none of the parts still to come can fit.
void place(RunState& state, std::size_t sheet_index, std::size_t rect, const Candidate& c, std::uint64_t index,
           int split_rule, double kerf, const Smallest& to_come) {
  OpenSheet& sheet = state.sheets[sheet_index];
  const FreeRect r = sheet.free[rect];
  if (state.indexed) state.index.remove(sheet_index, rect);
  remove_swapping_last(sheet.free, rect);
  sheet.placed.push_back({index, r.x, r.y, c.length, c.width, c.rotated});
  const bool more_room_up = (r.width - c.width) > (r.length - c.length);
  // The cut runs along the part's upper edge (the upper piece keeps the whole length) or along its
  // right edge (the right piece keeps the whole width); chosen without a branch.
  const bool cut_along = more_room_up == (split_rule == 0);
  const FreeRect right{r.x + c.length + kerf, r.y, r.length - c.length - kerf, pick(cut_along, c.width, r.width)};
  const FreeRect upper{r.x, r.y + c.width + kerf, pick(cut_along, r.length, c.length), r.width - c.width - kerf};
  for (const FreeRect& piece : {right, upper}) {
    if (!(piece.length > 0 && piece.width > 0)) continue;
    sheet.free.push_back(piece);
    if (!state.indexed) continue;
    if (to_come.may_hold(piece.length + nest_fit_tolerance, piece.width + nest_fit_tolerance))
      state.index.add(sheet_index, piece);
    else state.index.add_out_of_reach(sheet_index);
  }
}

// What every run needs of a part, worked out once for all 24: its orientations, the classes of its
// sides, and the first orientation that fits an empty sheet (−1: the part is never placed).
struct PartFacts {
  Candidates cands;
  WantedPair wanted;
  int shorter_class = 0, longer_class = 0;  // the classes of the shorter and the longer side
  int first_fit = -1;
};

std::vector<PartFacts> part_facts(const std::vector<NestItem>& items, const Usable& usable, SideClasses sides) {
  const double whole_length = usable.whole.length + nest_fit_tolerance;
  const double whole_width = usable.whole.width + nest_fit_tolerance;
  std::vector<PartFacts> out(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const NestItem& item = items[i];
    PartFacts& f = out[i];
    f.cands = candidates_of(item);
    const bool sized = usable_size(item.length) && usable_size(item.width);
    for (int k = 0; k < f.cands.count && sized && f.first_fit < 0; ++k)
      if (fits_room(f.cands.c[k], whole_length, whole_width)) f.first_fit = k;
    const Candidate never{NAN, NAN, true};
    for (int k = 0; k < 2; ++k) f.wanted[k] = k < f.cands.count ? f.cands.c[k] : never;
    if (f.first_fit >= 0) {
      f.shorter_class = sides.of(std::min(item.length, item.width));
      f.longer_class = sides.of(std::max(item.length, item.width));
    }
  }
  return out;
}

// For each place in the order, the smallest sides among the parts after it that can be placed.
std::vector<Smallest> smallest_after(const std::vector<NestItem>& items, const std::vector<PartFacts>& facts,
                                     const std::vector<std::size_t>& order) {
  std::vector<Smallest> out(order.size());
  Smallest seen;
  for (std::size_t k = order.size(); k-- > 0;) {
    out[k] = seen;
    const NestItem& item = items[order[k]];
    if (facts[order[k]].first_fit < 0) continue;
    seen.shorter = std::min(seen.shorter, std::min(item.length, item.width));
    seen.longer = std::min(seen.longer, std::max(item.length, item.width));
  }
  return out;
}

// One run, given up (false) as soon as it needs more sheets than `fewest` holds: the best run has
// the fewest sheets, so such a run can never be chosen and its layout is not needed.
template <int FitRule>
bool run(const std::vector<NestItem>& items, const std::vector<PartFacts>& facts, const std::vector<std::size_t>& order,
         const std::vector<Smallest>& after, const Usable& usable, SideClasses sides, int split_rule,
         const std::atomic<std::size_t>& fewest, RunState& state) {
  // Rectangles only shrink from the usable sheet, so on a finite sheet of sane size every score is
  // finite.
  const bool sizes_finite = std::isfinite(usable.whole.length) && std::isfinite(usable.whole.width) &&
                            std::abs(usable.whole.length) < 1e150 && std::abs(usable.whole.width) < 1e150;
  state.start(sizes_finite, sides);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t at = order[k];
    const NestItem& item = items[at];
    const PartFacts& part = facts[at];
    const Candidates& cands = part.cands;
    if (part.first_fit < 0) {
      state.unplaced.push_back(item.index);
      continue;
    }
    std::size_t best_sheet = 0;
    bool found = false;
    std::size_t best_rect = 0;
    int best_cand = 0;
    double best_score = 0;
    if (sizes_finite) {
      Fit best;
      state.index.best_fit<FitRule>(part.wanted, part.shorter_class, part.longer_class, best);
      found = best.score < INFINITY;
      best_sheet = best.sheet;
      best_rect = best.rect;
      best_cand = best.cand;
    } else {
      for (std::size_t s = 0; s < state.open; ++s) {
        const std::vector<FreeRect>& free = state.sheets[s].free;
        for (std::size_t r = 0; r < free.size(); ++r) {
          const double room_length = free[r].length + nest_fit_tolerance;
          const double room_width = free[r].width + nest_fit_tolerance;
          for (int k = 0; k < cands.count; ++k) {
            if (!fits_room(cands.c[k], room_length, room_width)) continue;
            const double score = fit_score<FitRule>(cands.c[k].length, cands.c[k].width, free[r].length, free[r].width);
            if (!found || score < best_score) {
              found = true;
              best_sheet = s;
              best_rect = r;
              best_cand = k;
              best_score = score;
            }
          }
        }
      }
    }
    if (!found) {
      if (state.open >= fewest.load(std::memory_order_relaxed)) return false;
      state.open_sheet(usable.whole);
      best_sheet = state.open - 1;
      best_rect = 0;
      best_cand = part.first_fit;
    }
    place(state, best_sheet, best_rect, cands.c[best_cand], item.index, split_rule, usable.kerf, after[k]);
  }
  return true;
}

// Merges each sheet's free list into its leftovers and scores the run.
RunScore finish_run(RunState& state, double kerf) {
  RunScore s{state.open, 0, 0};
  for (std::size_t i = 0; i < state.open; ++i) {
    OpenSheet& sheet = state.sheets[i];
    sheet.leftovers.clear();
    sheet.leftovers.assign(sheet.free.begin(), sheet.free.end());
    sheet.leftovers = merge_leftovers(std::move(sheet.leftovers), kerf);
    s.leftovers += sheet.leftovers.size();
    for (const FreeRect& f : sheet.leftovers) s.largest_leftover = std::max(s.largest_leftover, f.length * f.width);
  }
  return s;
}

void keep_run(const RunState& state, NestResult& best) {
  best.sheets.resize(state.open);
  for (std::size_t i = 0; i < state.open; ++i) {
    best.sheets[i].placed = state.sheets[i].placed;
    best.sheets[i].leftovers = state.sheets[i].leftovers;
  }
  best.unplaced = state.unplaced;
}

using SortKey = double (*)(const NestItem&);
double key_area(const NestItem& i) { return i.length * i.width; }
double key_length(const NestItem& i) { return i.length; }
double key_width(const NestItem& i) { return i.width; }
double key_longest(const NestItem& i) { return std::max(i.length, i.width); }

std::vector<std::size_t> sorted_order(const std::vector<NestItem>& items, SortKey key) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const NestItem& x = items[a];
    const NestItem& y = items[b];
    if (auto c = std::strong_order(key(x), key(y)); c != 0) return c > 0;
    if (auto c = std::strong_order(key_area(x), key_area(y)); c != 0) return c > 0;
    return x.index < y.index;
  });
  return order;
}

// Below this many parts the runs are quicker than starting threads.
constexpr std::size_t parallel_nest_items = 500;

}  // namespace

NestResult nest_sheets(const std::vector<NestItem>& items, const SheetSpec& sheet) {
  if (items.empty()) return {};
  const double trim = at_least_zero(sheet.trim);
  const Usable usable{{trim, trim, sheet.length - 2 * trim, sheet.width - 2 * trim}, at_least_zero(sheet.kerf)};
  double narrowest = usable.whole.width;
  for (const NestItem& i : items)
    for (double side : {i.length, i.width})
      if (usable_size(side)) narrowest = std::min(narrowest, side);
  // The classes run up to the sheet's longer side; a side under 1/256 of it shares the lowest, so
  // that one tiny part does not leave every sheet-sized rectangle in the highest class.
  const double widest = std::max({usable.whole.length, usable.whole.width, 2e-3});
  const SideClasses sides(narrowest, widest, items.size() >= parallel_nest_items);
  constexpr std::array<SortKey, 4> keys{key_area, key_length, key_width, key_longest};
  std::array<std::vector<std::size_t>, keys.size()> orders;
  for (std::size_t k = 0; k < keys.size(); ++k) orders[k] = sorted_order(items, keys[k]);
  const std::vector<PartFacts> facts = part_facts(items, usable, sides);
  std::array<std::vector<Smallest>, keys.size()> afters;
  for (std::size_t k = 0; k < keys.size(); ++k) afters[k] = smallest_after(items, facts, orders[k]);
  // The fewest sheets of a finished run so far: a run that needs more is given up.
  std::atomic<std::size_t> fewest{std::numeric_limits<std::size_t>::max()};
  const auto note_sheets = [&](std::size_t sheets) {
    std::size_t seen = fewest.load(std::memory_order_relaxed);
    while (sheets < seen && !fewest.compare_exchange_weak(seen, sheets, std::memory_order_relaxed)) {
    }
  };
  // The 24 runs are independent: on a large job they share the machine's cores, and the best is
  // chosen in the same order as one after the other, so the result does not depend on the threads.
  constexpr std::size_t runs = keys.size() * 6;
  const auto run_at = [&](std::size_t i, RunState& state) -> std::optional<RunScore> {
    const int fit_rule = int(i % 6 / 2);
    const bool finished = (fit_rule == 0   ? run<0>
                           : fit_rule == 1 ? run<1>
                                           : run<2>)(items, facts, orders[i / 6], afters[i / 6], usable, sides, int(i % 2), fewest,
                                                     state);
    if (!finished) return std::nullopt;
    note_sheets(state.open);
    return finish_run(state, usable.kerf);
  };
  const std::size_t threads =
      items.size() < parallel_nest_items ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, runs);
  // The runs' sheets and lists stay with the calling thread for its next nesting, so that nesting
  // the same order again asks the system for no memory; one set per thread that shares the runs.
  thread_local std::vector<RunState> kept_states;
  if (kept_states.size() < threads) kept_states.resize(threads);
  if (threads == 1) {
    // One after the other: only a better run is copied out. The first run always finishes.
    RunState& state = kept_states[0];
    NestResult kept;
    RunScore kept_score;
    for (std::size_t i = 0; i < runs; ++i) {
      const std::optional<RunScore> score = run_at(i, state);
      if (score && (i == 0 || better(*score, kept_score))) {
        kept_score = *score;
        keep_run(state, kept);
      }
    }
    return kept;
  }
  std::vector<NestResult> results(runs);
  std::vector<std::optional<RunScore>> scores(runs);
  const auto run_one = [&](std::size_t i, RunState& state) {
    scores[i] = run_at(i, state);
    if (scores[i]) keep_run(state, results[i]);
  };
  std::atomic<std::size_t> next{0};
  const auto work = [&](RunState& state) {
    for (std::size_t i; (i = next.fetch_add(1)) < runs;) run_one(i, state);
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(kept_states[t]));
  work(kept_states[0]);
  for (std::thread& t : pool) t.join();
  // A run given up had more sheets than one that finished, so it is never the best.
  std::size_t best = runs;
  for (std::size_t i = 0; i < runs; ++i)
    if (scores[i] && (best == runs || better(*scores[i], *scores[best]))) best = i;
  return std::move(results[best]);
}

}  // namespace velk
