#include "core/build/joints/hole_merge.h"

#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "core/build/joints/test_boards.h"

namespace velk {
namespace {

// The plain rule the merger must agree with: scan the whole list, the first match takes it.
void merge_by_scan(std::vector<Hole>& holes, const Hole& hole) {
  for (Hole& h : holes)
    if (same_hole(h, hole)) {
      h.depth = std::max(h.depth, hole.depth);
      return;
    }
  holes.push_back(hole);
}

Hole at(double x, double y = 0, double z = 0, double diameter = 8, double depth = 10) {
  return {{x, y, z}, {0, 0, 1}, diameter, depth};
}

TEST(HoleMerger, TheToleranceRuleAcrossCellBorders) {
  struct Case {
    const char* what;
    Hole existing, added;
    bool merges;
  };
  const double border = 1e-3;  // where two position cells meet
  const Case cases[] = {
      {"same place", at(100), at(100, 0, 0, 8, 12), true},
      {"just within the tolerance", at(100), at(100 + 0.9e-6), true},
      {"beyond the tolerance", at(100), at(100 + 1.1e-6), false},
      {"on either side of a cell border", at(border - 0.4e-6), at(border + 0.4e-6), true},
      {"either side of a border, on y and z", at(5, border - 0.4e-6, -border + 0.4e-6), at(5, border + 0.4e-6, -border - 0.4e-6), true},
      {"across zero", at(-0.5e-6), at(0.4e-6), true},
      {"another diameter", at(100), at(100, 0, 0, 5), false},
      {"another direction", at(100), Hole{{100, 0, 0}, {0, 0, -1}, 8, 10}, false},
      {"a direction off by more than 1e-9", at(100), Hole{{100, 0, 0}, {0, 2e-9, 1}, 8, 10}, false},
      {"far out", at(1e13), at(1e13), true},
      {"far out, apart", at(2e13), at(3e13), false},
      {"not a number", at(std::numeric_limits<double>::quiet_NaN()), at(std::numeric_limits<double>::quiet_NaN()), false},
  };
  for (const Case& c : cases) {
    std::vector<Hole> holes{c.existing};
    HoleMerger merger(holes);
    merger.merge(c.added);
    ASSERT_EQ(holes.size(), c.merges ? 1u : 2u) << c.what;
    if (c.merges) {
      EXPECT_EQ(holes[0].pos, c.existing.pos) << c.what;
      EXPECT_EQ(holes[0].depth, std::max(c.existing.depth, c.added.depth)) << c.what;
    }
  }
}

TEST(HoleMerger, TheFirstMatchInTheListTakesTheHoleWhicheverCellItIsIn) {
  // Both lie within the tolerance of the added hole; the first one sits in the higher cell.
  std::vector<Hole> holes{at(1e-3 + 0.3e-6, 0, 0, 8, 5), at(1e-3 - 0.6e-6, 0, 0, 8, 5)};
  HoleMerger merger(holes);
  merger.merge(at(1e-3 - 0.2e-6, 0, 0, 8, 30));
  EXPECT_EQ(holes[0].depth, 30);
  EXPECT_EQ(holes[1].depth, 5);
  // A hole added through the merger is found by the next one like any other.
  merger.merge(at(700, 0, 0, 8, 5));
  merger.merge(at(700, 0, 0, 8, 9));
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ(holes[2].depth, 9);
}

TEST(HoleMerger, AgreesWithAScanOfTheWholeList) {
  // Holes crowded on a few cell borders, so that matches, near misses and several matches at once
  // are all common; the list must come out the same, hole for hole and in the same order.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> border(-2, 2), step(-3, 3), pick(0, 1);
  for (int round = 0; round < 20; ++round) {
    std::vector<Hole> start, by_scan;
    for (int i = 0; i < 20; ++i) merge_by_scan(start, at(border(random) * 1e-3 + step(random) * 0.4e-6));
    by_scan = start;
    std::vector<Hole> merged = start;
    HoleMerger merger(merged);
    for (int i = 0; i < 300; ++i) {
      const Hole h = at(border(random) * 1e-3 + step(random) * 0.4e-6, border(random) * 1e-3 + step(random) * 0.4e-6,
                        0, pick(random) ? 8 : 5, 1 + i % 17);
      merge_by_scan(by_scan, h);
      merger.merge(h);
    }
    ASSERT_EQ(merged, by_scan) << "round " << round;
  }
}

}  // namespace
}  // namespace velk
