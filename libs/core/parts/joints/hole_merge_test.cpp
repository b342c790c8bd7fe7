#include "core/parts/joints/hole_merge.h"

#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "core/parts/testing/boards.h"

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

// Short lists are scanned and long ones indexed: every case runs on the holes as they are, then
// with far-off holes after them, enough for the index.
std::vector<std::vector<Hole>> short_and_long(const std::vector<Hole>& holes) {
  std::vector<Hole> padded = holes;
  for (int i = 0; i < 100; ++i) padded.push_back(at(5000 + i));
  return {holes, padded};
}

TEST(HoleMerger, TheToleranceRuleAcrossCellBorders) {
  struct Case {
    const char* what;
    Hole existing, added;
    bool merges;
  };
  // Where two cells meet: of position, half a cell of 1e-5 off zero; of direction, half of 1e-3.
  const double border = 0.5e-5, dir_border = 0.5e-3;
  const Case cases[] = {
      {"same place", at(100), at(100, 0, 0, 8, 12), true},
      {"just within the tolerance", at(100), at(100 + 0.9e-6), true},
      {"beyond the tolerance", at(100), at(100 + 1.1e-6), false},
      {"on either side of a cell border", at(border - 0.4e-6), at(border + 0.4e-6), true},
      {"either side of a border, on y and z", at(5, border - 0.4e-6, -border + 0.4e-6), at(5, border + 0.4e-6, -border - 0.4e-6), true},
      {"across zero", at(-0.5e-6), at(0.4e-6), true},
      {"another diameter", at(100), at(100, 0, 0, 5), false},
      {"directions on either side of a cell border", Hole{{100, 0, 0}, {0, dir_border - 0.4e-9, 1}, 8, 10},
       Hole{{100, 0, 0}, {0, dir_border + 0.4e-9, 1}, 8, 12}, true},
      {"another direction", at(100), Hole{{100, 0, 0}, {0, 0, -1}, 8, 10}, false},
      {"a direction off by more than 1e-9", at(100), Hole{{100, 0, 0}, {0, 2e-9, 1}, 8, 10}, false},
      {"far out", at(1e13), at(1e13), true},
      {"far out, apart", at(2e13), at(3e13), false},
      {"not a number", at(std::numeric_limits<double>::quiet_NaN()), at(std::numeric_limits<double>::quiet_NaN()), false},
  };
  for (const Case& c : cases)
    for (std::vector<Hole> holes : short_and_long({c.existing})) {
      const std::size_t before = holes.size();
      HoleMerger merger(holes);
      merger.merge(c.added);
      ASSERT_EQ(holes.size(), c.merges ? before : before + 1) << c.what << " in " << before;
      if (c.merges) {
        EXPECT_EQ(holes[0].pos, c.existing.pos) << c.what;
        EXPECT_EQ(holes[0].depth, std::max(c.existing.depth, c.added.depth)) << c.what;
      } else {
        EXPECT_EQ(testing::PrintToString(holes.back()), testing::PrintToString(c.added)) << c.what;  // NaN included
      }
    }
}

TEST(HoleMerger, TheFirstMatchInTheListTakesTheHoleWhicheverCellItIsIn) {
  // Both lie within the tolerance of the added hole; the first one sits in the higher cell (cells
  // meet at 0.5e-5).
  for (std::vector<Hole> holes : short_and_long({at(0.5e-5 + 0.3e-6, 0, 0, 8, 5), at(0.5e-5 - 0.6e-6, 0, 0, 8, 5)})) {
    const std::size_t before = holes.size();
    HoleMerger merger(holes);
    merger.merge(at(0.5e-5 - 0.2e-6, 0, 0, 8, 30));
    EXPECT_EQ(holes[0].depth, 30) << before;
    EXPECT_EQ(holes[1].depth, 5) << before;
    // A hole added through the merger is found by the next one like any other.
    merger.merge(at(700, 0, 0, 8, 5));
    merger.merge(at(700, 0, 0, 8, 9));
    ASSERT_EQ(holes.size(), before + 1);
    EXPECT_EQ(holes.back().depth, 9) << before;
  }
}

TEST(HoleMerger, AgreesWithAScanOfTheWholeList) {
  // Holes crowded on a few cell borders, so that matches, near misses and several matches at once
  // are all common; the list must come out the same, hole for hole and in the same order.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> border(-2, 2), step(-3, 3), pick(0, 1);
  // On a cell border of position (half a cell of 1e-5 off a multiple) or a few tolerances off.
  auto near = [&] { return (border(random) + 0.5) * 1e-5 + step(random) * 0.4e-6; };
  // A direction on a cell border (0.5e-3) or a few tolerances off it.
  auto near_dir = [&] { return 0.5e-3 + step(random) * 0.4e-9; };
  auto hole = [&](double depth) {
    return Hole{{near(), near(), 0}, {0, near_dir(), 1}, pick(random) ? 8.0 : 5.0, depth};
  };
  for (int round = 0; round < 20; ++round) {
    // Some rounds start long enough for the index, the others grow into it.
    std::vector<Hole> start;
    for (int i = 0, n = round % 2 ? 20 : 200; i < n; ++i) merge_by_scan(start, hole(1));
    std::vector<Hole> by_scan = start, merged = start;
    HoleMerger merger(merged);
    for (int i = 0; i < 300; ++i) {
      const Hole h = hole(1 + i % 17);
      merge_by_scan(by_scan, h);
      merger.merge(h);
    }
    ASSERT_EQ(merged, by_scan) << "round " << round;
  }
}

}  // namespace
}  // namespace velk
