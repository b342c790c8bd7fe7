#include "core/production/nest.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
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
using nest_search::RectScore;
using nest_search::score_in;
using nest_search::ShortSideIndex;
using nest_search::SideClasses;
using nest_search::Wanted;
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

// Widths that sort the free rectangles into classes: for each, a sheet keeps the longest room among
// its rectangles at least that wide, so a part goes only to sheets where one rectangle may hold
// it, not to those whose longest and widest rectangles are two different slivers.
constexpr int width_classes = 8;
struct WidthClasses {
  std::array<double, width_classes> from{};  // ascending, from[0] = −∞

  WidthClasses(double narrowest, double widest) {
    from[0] = -INFINITY;
    for (int j = 1; j < width_classes; ++j)
      from[j] = narrowest * std::pow(widest / narrowest, double(j - 1) / (width_classes - 2));
  }
  // The last class whose lower bound the width reaches: every rectangle that can hold the width
  // is in it.
  int of(double width) const {
    int j = 0;
    bool reached = true;
    for (int k = 1; k < width_classes; ++k) {
      reached &= from[k] <= width;
      j += reached;
    }
    return j;
  }
};

// What a sheet or a group of sheets may still hold: per width class the longest room among the
// rectangles of that class, and the widest room.
struct Reach {
  std::array<double, width_classes> length;
  double width = -INFINITY;
  Reach() { length.fill(-INFINITY); }
  void take(const Reach& o) {
    for (int j = 0; j < width_classes; ++j) length[j] = std::max(length[j], o.length[j]);
    width = std::max(width, o.width);
  }
};

bool may_hold(const Reach& r, const Wanted& w) { return (w.c.length <= r.length[w.width_class]) & (w.c.width <= r.width); }

struct OpenSheet {
  std::vector<FreeRect> free;
  // The free rectangles' sizes again, each in a list of its own: the search for the best fit runs
  // over them without a branch per rectangle. Not kept while the run fits parts through the index.
  bool sized = true;
  std::vector<double> lengths, widths;
  std::vector<double> room_lengths, room_widths;  // the sizes plus the fit tolerance
  std::vector<PlacedPart> placed;
  std::vector<FreeRect> leftovers;
  Reach reach;

  void add_free(const FreeRect& r) {
    free.push_back(r);
    if (sized) add_sizes(r);
  }
  void add_sizes(const FreeRect& r) {
    lengths.push_back(r.length);
    widths.push_back(r.width);
    room_lengths.push_back(r.length + nest_fit_tolerance);
    room_widths.push_back(r.width + nest_fit_tolerance);
  }
  void remove_free(std::size_t at) {
    free[at] = free.back();
    free.pop_back();
    if (!sized) return;
    lengths[at] = lengths.back();
    lengths.pop_back();
    widths[at] = widths.back();
    widths.pop_back();
    room_lengths[at] = room_lengths.back();
    room_lengths.pop_back();
    room_widths[at] = room_widths.back();
    room_widths.pop_back();
  }
  void clear_free(bool keep_sizes) {
    free.clear();
    clear_sizes();
    sized = keep_sizes;
  }
  void clear_sizes() {
    lengths.clear();
    widths.clear();
    room_lengths.clear();
    room_widths.clear();
  }
  // The size lists made again from the free list, to be kept from now on.
  void start_sizes() {
    clear_sizes();
    for (const FreeRect& r : free) add_sizes(r);
    sized = true;
  }

  void refresh_reach(const WidthClasses& classes) {
    reach = Reach();
    for (std::size_t i = 0; i < free.size(); ++i)
      add_reach(room_lengths[i], room_widths[i], classes);
  }
  // Over every class without an early end: the loop has no branch to mispredict.
  void add_reach(double room_length, double room_width, const WidthClasses& classes) {
    reach.width = std::max(reach.width, room_width);
    for (int j = 0; j < width_classes; ++j) {
      const double l = classes.from[j] <= room_width ? room_length : -INFINITY;
      reach.length[j] = reach.length[j] < l ? l : reach.length[j];
    }
  }
  // Whether the rectangle gives one of the sheet's maxima: only then does taking it away lower them.
  bool holds_reach(std::size_t at, const WidthClasses& classes) const {
    const double room_length = room_lengths[at], room_width = room_widths[at];
    bool holds = room_width == reach.width;
    for (int j = 0; j < width_classes; ++j) holds |= (classes.from[j] <= room_width) & (room_length == reach.length[j]);
    return holds;
  }
};

// The open sheets' reaches in a tree of maxima, so a part visits, in opening order, only the
// sheets where one of its candidates may fit, without looking at the others one by one. A few
// sheets are looked at one by one: the tree is kept only past them.
class ReachTree {
 public:
  void clear() {
    size_ = 0;
    joined_ = false;
    std::fill(nodes_.begin(), nodes_.end(), Reach());
  }
  void push(const Reach& r) {
    if (size_ == leaves_) grow();
    set(size_++, r);
  }
  void set(std::size_t sheet, const Reach& r) {
    std::size_t at = leaves_ + sheet;
    nodes_[at] = r;
    if (size_ <= few) return;
    if (!joined_) {
      for (std::size_t up = leaves_ - 1; up >= 1; --up) join(up);
      joined_ = true;
      return;
    }
    for (at /= 2; at >= 1; at /= 2) join(at);
  }
  // Calls visit(sheet) for each sheet, in order, whose reach may hold one of the wanted sizes.
  template <class Visit>
  void each_fitting(const WantedPair& wanted, Visit&& visit) const {
    if (size_ > few) return descend(1, wanted, visit);
    // The few sheets marked first, without a branch each, then visited in order.
    std::uint64_t marked = 0;
    for (std::size_t i = 0; i < size_; ++i) marked |= std::uint64_t{holds_one(leaves_ + i, wanted)} << i;
    for (; marked != 0; marked &= marked - 1) visit(static_cast<std::size_t>(std::countr_zero(marked)));
  }

 private:
  static constexpr std::size_t few = 32;
  static_assert(few <= 64);
  bool holds_one(std::size_t node, const WantedPair& wanted) const {
    return may_hold(nodes_[node], wanted[0]) | may_hold(nodes_[node], wanted[1]);
  }
  void join(std::size_t at) {
    nodes_[at] = nodes_[2 * at];
    nodes_[at].take(nodes_[2 * at + 1]);
  }
  template <class Visit>
  void descend(std::size_t node, const WantedPair& wanted, Visit& visit) const {
    if (!holds_one(node, wanted)) return;
    if (node >= leaves_) {
      visit(node - leaves_);
      return;
    }
    descend(2 * node, wanted, visit);
    descend(2 * node + 1, wanted, visit);
  }
  void grow() {
    const std::size_t old = leaves_;
    leaves_ = std::max<std::size_t>(16, 2 * leaves_);
    std::vector<Reach> nodes(2 * leaves_);
    for (std::size_t i = 0; i < size_; ++i) nodes[leaves_ + i] = nodes_[old + i];
    nodes_ = std::move(nodes);
    if (joined_)
      for (std::size_t at = leaves_ - 1; at >= 1; --at) join(at);
  }

  std::vector<Reach> nodes_;  // heap order: node 1 the root, leaves from `leaves_`
  std::size_t leaves_ = 0, size_ = 0;
  bool joined_ = false;  // the inner nodes are kept: there are more than a few sheets
};

// One run's sheets; kept across the runs so that their lists keep their memory.
struct RunState {
  std::vector<OpenSheet> sheets;  // the first `open` are in use
  std::size_t open = 0;
  std::vector<std::uint64_t> unplaced;
  // While few sheets are open (and sizes are finite) parts are fitted through the index and the
  // sheets' reaches are not kept; past them through the reaches, worked out once then.
  bool indexed = false;
  ShortSideIndex index;
  ReachTree reaches;

  void start(bool use_index, SideClasses sides) {
    open = 0;
    unplaced.clear();
    indexed = use_index;
    index.clear(sides);
    reaches.clear();
  }
  void open_sheet(const FreeRect& whole, const WidthClasses& classes) {
    if (indexed && open == indexed_sheets) {
      indexed = false;
      for (std::size_t i = 0; i < open; ++i) {
        sheets[i].start_sizes();
        sheets[i].refresh_reach(classes);
        reaches.push(sheets[i].reach);
      }
    }
    if (open == sheets.size()) sheets.emplace_back();
    OpenSheet& s = sheets[open];
    s.clear_free(!indexed);
    s.placed.clear();
    s.add_free(whole);
    if (indexed) {
      index.open_sheet(open);
      index.add(open, whole);
    } else {
      s.refresh_reach(classes);
      reaches.push(s.reach);
    }
    ++open;
  }
  static constexpr std::size_t indexed_sheets = 64;
};

// Puts the part into the sheet's rectangle and splits what is left of it; keeps the index, or else
// the sheet's reach.
void place(RunState& state, std::size_t sheet_index, std::size_t rect, const Candidate& c, std::uint64_t index,
           int split_rule, double kerf, const WidthClasses& classes) {
  OpenSheet& sheet = state.sheets[sheet_index];
  const FreeRect r = sheet.free[rect];
  const bool indexed = state.indexed;
  const bool lowers_reach = !indexed && sheet.holds_reach(rect, classes);
  if (indexed) state.index.remove(sheet_index, rect);
  sheet.remove_free(rect);
  sheet.placed.push_back({index, r.x, r.y, c.length, c.width, c.rotated});
  const bool more_room_up = (r.width - c.width) > (r.length - c.length);
  // The cut runs along the part's upper edge (the upper piece keeps the whole length) or along its
  // right edge (the right piece keeps the whole width); chosen without a branch.
  const bool cut_along = more_room_up == (split_rule == 0);
  const FreeRect right{r.x + c.length + kerf, r.y, r.length - c.length - kerf, pick(cut_along, c.width, r.width)};
  const FreeRect upper{r.x, r.y + c.width + kerf, pick(cut_along, r.length, c.length), r.width - c.width - kerf};
  for (const FreeRect& piece : {right, upper}) {
    if (!(piece.length > 0 && piece.width > 0)) continue;
    sheet.add_free(piece);
    if (indexed) state.index.add(sheet_index, piece);
    else if (!lowers_reach) sheet.add_reach(piece.length + nest_fit_tolerance, piece.width + nest_fit_tolerance, classes);
  }
  if (lowers_reach) sheet.refresh_reach(classes);
  if (!indexed) state.reaches.set(sheet_index, sheet.reach);
}

// Scores every rectangle of the sheet for both candidates and keeps the lowest below the best so
// far, with no branch per rectangle. Only for finite sheets: every score of a fitting rectangle is
// then finite, so +∞ can stand for "does not fit", and a strict compare keeps the first of equal
// scores as a plain loop over rectangles and candidates does.
template <int FitRule>
void best_fit_on_sheet(const OpenSheet& sheet, const WantedPair& wanted, std::size_t sheet_index, Fit& best) {
  const std::size_t n = sheet.lengths.size();
  const double area = wanted[0].c.length * wanted[0].c.width;
  double low = best.score;
  std::size_t at = best.rect;
  int cand = best.cand;
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const RectScore r = score_in<FitRule>(wanted, area, sheet.lengths[i], sheet.widths[i], sheet.room_lengths[i],
                                          sheet.room_widths[i]);
    const bool lower = r.score < low;
    low = lower ? r.score : low;
    at = lower ? i : at;
    cand = lower ? int(r.turned) : cand;
    any |= lower;
  }
  if (any) best = {low, sheet_index, at, cand};
}

// What every run needs of a part, worked out once for all 24: its orientations, their width
// classes, and the first orientation that fits an empty sheet (−1: the part is never placed).
struct PartFacts {
  Candidates cands;
  WantedPair wanted;
  int shorter_class = 0;  // the class of the shorter side
  int first_fit = -1;
};

std::vector<PartFacts> part_facts(const std::vector<NestItem>& items, const Usable& usable, const WidthClasses& classes,
                                  SideClasses sides) {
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
    for (int k = 0; k < 2; ++k) {
      const Candidate& c = k < f.cands.count ? f.cands.c[k] : never;
      f.wanted[k] = {c, classes.of(c.width)};
    }
    if (f.first_fit >= 0) f.shorter_class = sides.of(std::min(item.length, item.width));
  }
  return out;
}

// One run, given up (false) as soon as it needs more sheets than `fewest` holds: the best run has
// the fewest sheets, so such a run can never be chosen and its layout is not needed.
template <int FitRule>
bool run(const std::vector<NestItem>& items, const std::vector<PartFacts>& facts, const std::vector<std::size_t>& order,
         const Usable& usable, const WidthClasses& classes, SideClasses sides, int split_rule,
         const std::atomic<std::size_t>& fewest, RunState& state) {
  // Rectangles only shrink from the usable sheet, so on a finite sheet of sane size every score is
  // finite.
  const bool sizes_finite = std::isfinite(usable.whole.length) && std::isfinite(usable.whole.width) &&
                            std::abs(usable.whole.length) < 1e150 && std::abs(usable.whole.width) < 1e150;
  state.start(sizes_finite, sides);
  for (std::size_t at : order) {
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
      if (state.indexed)
        state.index.best_fit<FitRule>(part.wanted, part.shorter_class, best);
      else
        state.reaches.each_fitting(part.wanted, [&](std::size_t s) {
          best_fit_on_sheet<FitRule>(state.sheets[s], part.wanted, s, best);
        });
      found = best.score < INFINITY;
      best_sheet = best.sheet;
      best_rect = best.rect;
      best_cand = best.cand;
    } else {
      state.reaches.each_fitting(part.wanted, [&](std::size_t s) {
        const OpenSheet& sheet = state.sheets[s];
        for (std::size_t r = 0; r < sheet.free.size(); ++r) {
          const double room_length = sheet.room_lengths[r];
          const double room_width = sheet.room_widths[r];
          for (int k = 0; k < cands.count; ++k) {
            if (!fits_room(cands.c[k], room_length, room_width)) continue;
            const double score = fit_score<FitRule>(cands.c[k].length, cands.c[k].width, sheet.lengths[r], sheet.widths[r]);
            if (!found || score < best_score) {
              found = true;
              best_sheet = s;
              best_rect = r;
              best_cand = k;
              best_score = score;
            }
          }
        }
      });
    }
    if (!found) {
      if (state.open >= fewest.load(std::memory_order_relaxed)) return false;
      state.open_sheet(usable.whole, classes);
      best_sheet = state.open - 1;
      best_rect = 0;
      best_cand = part.first_fit;
    }
    place(state, best_sheet, best_rect, cands.c[best_cand], item.index, split_rule, usable.kerf, classes);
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
  const WidthClasses classes(std::max(narrowest, 1e-3), std::max(usable.whole.width, 2e-3));
  const SideClasses sides{SideClasses::step(std::max(narrowest, 1e-3))};
  constexpr std::array<SortKey, 4> keys{key_area, key_length, key_width, key_longest};
  std::array<std::vector<std::size_t>, keys.size()> orders;
  for (std::size_t k = 0; k < keys.size(); ++k) orders[k] = sorted_order(items, keys[k]);
  const std::vector<PartFacts> facts = part_facts(items, usable, classes, sides);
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
                                           : run<2>)(items, facts, orders[i / 6], usable, classes, sides, int(i % 2), fewest, state);
    if (!finished) return std::nullopt;
    note_sheets(state.open);
    return finish_run(state, usable.kerf);
  };
  const std::size_t threads =
      items.size() < parallel_nest_items ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, runs);
  if (threads == 1) {
    // One after the other: only a better run is copied out. The first run always finishes.
    RunState state;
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
  const auto work = [&] {
    RunState state;  // each thread's sheets and lists, kept across its runs
    for (std::size_t i; (i = next.fetch_add(1)) < runs;) run_one(i, state);
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // A run given up had more sheets than one that finished, so it is never the best.
  std::size_t best = runs;
  for (std::size_t i = 0; i < runs; ++i)
    if (scores[i] && (best == runs || better(*scores[i], *scores[best]))) best = i;
  return std::move(results[best]);
}

}  // namespace velk
