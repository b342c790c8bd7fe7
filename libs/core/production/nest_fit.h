#pragma once
// What the nesting's search for a part's free rectangle is made of: a part's orientations, how well
// one fits a rectangle under each fit rule, and the best fit found so far. Inside the nesting only.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velk::nest_search {

struct Candidate {
  double length = 0, width = 0;
  bool rotated = false;
};

// How well a part of length × width fits a free rectangle of r_length × r_width: lower is better.
template <int Rule>
inline double fit_score(double length, double width, double r_length, double r_width) {
  const double dl = r_length - length;
  const double dw = r_width - width;
  if constexpr (Rule == 0) return std::min(dl, dw);
  else if constexpr (Rule == 1) return r_length * r_width - length * width;
  else return std::max(dl, dw);
}

// Both orientations of a part, the second one that fits nowhere (not a number) when the part may
// not turn: every test then looks at two without a branch on how many there are.
using WantedPair = std::array<Candidate, 2>;

// The best fit so far: the lowest score, the first met of equal ones (sheets in opening order,
// rectangles in list order, the part as given before turned).
struct Fit {
  double score = INFINITY;
  std::size_t sheet = 0, rect = 0;
  int cand = 0;
};

// `a` where `take`, else `b`, without a branch (the compiler makes one for a choice of doubles): in
// the best-fit loops whether a rectangle is the best so far is as good as random.
template <class T>
inline T pick(bool take, T a, T b) {
  static_assert(sizeof(T) == 8);
  const std::uint64_t mask = std::uint64_t{0} - std::uint64_t{take};
  return std::bit_cast<T>((std::bit_cast<std::uint64_t>(a) & mask) | (std::bit_cast<std::uint64_t>(b) & ~mask));
}

// +∞ where the part does not fit: whether it fits is as good as random.
inline double score_if(bool fits, double score) { return pick(fits, score, double(INFINITY)); }

// The score of the better orientation of a part in a rectangle of l × w (+∞ where neither fits its
// room), and whether that is the turned one; of equal scores the part as given. By area both
// orientations score the same (l·w = w·l), so there the part is turned only when it fits no other
// way.
struct RectScore {
  double score;
  bool turned;
};

template <int FitRule>
inline RectScore score_in(const WantedPair& wanted, double area, double l, double w, double room_l, double room_w) {
  const double l0 = wanted[0].length, w0 = wanted[0].width;
  const double l1 = wanted[1].length, w1 = wanted[1].width;
  const bool fits0 = (l0 <= room_l) & (w0 <= room_w);
  const bool fits1 = (l1 <= room_l) & (w1 <= room_w);
  if constexpr (FitRule == 1) {
    return {score_if(fits0 | fits1, l * w - area), !fits0};
  } else {
    const double s0 = score_if(fits0, fit_score<FitRule>(l0, w0, l, w));
    const double s1 = score_if(fits1, fit_score<FitRule>(l1, w1, l, w));
    const bool turned = s1 < s0;
    return {pick(turned, s1, s0), turned};
  }
}

}  // namespace velk::nest_search
