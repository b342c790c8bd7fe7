/*
 * Makes the corner and index tables of a hole with a unit axis and a unit radius, once, on first
 * use. Three functions lend spans into those tables, hole_corner_vertex places one corner on a
 * real hole, and hole_index_run repeats an index pattern for a batch. The index numbers rest on
 * the order in which the constructor writes the corners, so the two must change together.
 */
#include "view/hole_shape.h"

#include <array>
#include <cmath>
#include <numbers>

namespace velk {

namespace {

struct Tables {
  std::array<HoleCorner, hole_prism_corners + hole_cap_corners> corners{};
  std::array<std::uint16_t, hole_prism_indices> prism{};
  std::array<std::uint16_t, hole_cap_indices> caps{};
  Tables() {
    // The rim at k · 45°, the last sector closing exactly on the first.
    float c[9], s[9];
    for (int k = 0; k < 8; ++k) {
      const double a = k * std::numbers::pi / 4;
      c[k] = float(std::cos(a));
      s[k] = float(std::sin(a));
    }
    c[8] = c[0];
    s[8] = s[0];
    std::size_t n = 0;
    // Side corners come in pairs, 2k at the start and 2k + 1 at the end, which the triangles below
    // count on.
    for (int k = 0; k <= 8; ++k) {
      corners[n++] = {0, c[k], s[k], 0};
      corners[n++] = {1, c[k], s[k], 0};
    }
    // The rim is written again for the ends because a corner carries one facing, and so one
    // normal.
    for (const float along : {0.0f, 1.0f}) {
      const float facing = along == 0 ? -1.0f : 1.0f;
      corners[n++] = {along, 0, 0, facing};
      for (int k = 0; k <= 8; ++k) corners[n++] = {along, c[k], s[k], facing};
    }
    // A cap is a triangle of the hole's area: the circle's radius round it is r √(4π / 3√3).
    const auto reach = float(std::sqrt(4 * std::numbers::pi / (3 * std::sqrt(3.0))));
    for (const float along : {0.0f, 1.0f})
      for (int k = 0; k < 3; ++k) {
        const double a = std::numbers::pi / 2 + k * 2 * std::numbers::pi / 3;
        corners[n++] = {along, reach * float(std::cos(a)), reach * float(std::sin(a)), along == 0 ? -1.0f : 1.0f};
      }

    // The start cap's centre follows the 2 · 9 side corners; the end cap's follows that centre and
    // its 9 rim corners, 18 + 10 = 28.
    constexpr std::uint16_t start_cap = 18, end_cap = 28;
    std::size_t i = 0;
    for (std::uint16_t k = 0; k < 8; ++k) {
      const auto next = std::uint16_t(k + 1);
      const auto sk = std::uint16_t(2 * k), sn = std::uint16_t(2 * next);
      for (std::uint16_t v : {sk, sn, std::uint16_t(sn + 1), sk, std::uint16_t(sn + 1), std::uint16_t(sk + 1),
                              start_cap, std::uint16_t(start_cap + 1 + next), std::uint16_t(start_cap + 1 + k), end_cap,
                              std::uint16_t(end_cap + 1 + k), std::uint16_t(end_cap + 1 + next)})
        prism[i++] = v;
    }
    // These count from the caps' own first corner, and the start triangle runs backwards because
    // it faces the other way.
    caps = {0, 2, 1, 3, 4, 5};
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

std::span<const HoleCorner> hole_corners() { return tables().corners; }
std::span<const std::uint16_t> hole_prism_pattern() { return tables().prism; }
std::span<const std::uint16_t> hole_cap_pattern() { return tables().caps; }

SceneVertex hole_corner_vertex(const HoleRecord& hole, const HoleCorner& corner) {
  SceneVertex v;
  for (int a = 0; a < 3; ++a) {
    const float axis = hole.end[a] - hole.start[a];
    const float across = corner.c * hole.across_u[a] + corner.s * hole.across_v[a];
    v.pos[a] = hole.start[a] + corner.along * axis + across;
    v.normal[a] = corner.facing == 0 ? across : corner.facing * axis;
  }
  return v;
}

// The highest index, holes · corners − 1, must fit in 16 bits: at 38 corners a run holds at most
// 1724 holes.
std::vector<std::uint16_t> hole_index_run(std::span<const std::uint16_t> pattern, std::uint32_t corners, std::uint32_t holes) {
  std::vector<std::uint16_t> run;
  run.reserve(pattern.size() * holes);
  for (std::uint32_t h = 0; h < holes; ++h)
    for (std::uint16_t i : pattern) run.push_back(std::uint16_t(h * corners + i));
  return run;
}

}  // namespace velk
