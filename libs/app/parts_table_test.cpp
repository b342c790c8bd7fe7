/*
 * Checks the number format and the cells of whole rows. The rows come from rectangles whose banded
 * edges are chosen by segment number, once with the grain along X and once along Y, because the
 * grain decides which edge is a length and which a width.
 */
#include "app/parts_table.h"

#include <gtest/gtest.h>

#include "core/parts/panel_measures.h"

namespace velk {
namespace {

TEST(PartsTable, NumbersToOneDecimalWithoutAWholeNumbersPoint) {
  struct Case {
    double value;
    const char* want;
  };
  // 599.96 rounds up to 600.0 and then loses its ".0"; -0.04 rounds to zero and must lose its
  // sign; -12.25 is a half and goes away from zero.
  for (const Case& c : {Case{599.96, "600"}, Case{599.94, "599.9"}, Case{599.5, "599.5"}, Case{16, "16"},
                        Case{-0.04, "0"}, Case{-12.25, "-12.3"}, Case{0, "0"}}) {
    EXPECT_EQ(parts_table_number(c.value), c.want) << c.value;
  }
}

PartBody rectangle(double length, double width, Texture texture) {
  PartBody p;
  p.name = "Side";
  p.material = "Oak\rA-17";
  p.thickness = 18;
  p.size = {length, width};
  // The segments run bottom 0, right 1, top 2, left 3; the band calls below rely on these numbers.
  p.segs = {SegLine{{0, 0}, {length, 0}}, SegLine{{length, 0}, {length, width}}, SegLine{{length, width}, {0, width}},
            SegLine{{0, width}, {0, 0}}};
  p.texture = texture;
  return p;
}

Edge band(Count segment, double thickness) { return Edge{.material = "PVC", .thickness = thickness, .segment = segment}; }

TEST(PartsTable, RowHoldsTheBlankAndTheThickestBandOfEachSide) {
  Job job;
  PartBody p = rectangle(600, 400, Texture::Horizontal);
  // Bottom 0.4, top 2, and a thinner second band on the top: along X these are L1 and L2.
  p.edges = {band(0, 0.4), band(2, 2), band(2, 1)};
  job.parts = {p};
  const auto row = parts_table_row(job, 0);
  // The expected cut size is asked from cut_size, so this test fixes the columns and not the size
  // itself.
  const Pair cut = cut_size(p);
  EXPECT_EQ(row, (std::array<std::string, 10>{"1", "Side", "OakA-17", parts_table_number(cut[0]),
                                              parts_table_number(cut[1]), "18", "0.4", "2", "", ""}));
}

TEST(PartsTable, GrainAlongYTurnsTheColumnsAndEmptyBandsShowNothing) {
  Job job;
  PartBody p = rectangle(600, 400, Texture::Vertical);
  // With the grain along Y the right edge becomes L2 and the bottom W1. The left band has
  // thickness 0, so its cell stays empty.
  p.edges = {band(0, 0.4), band(1, 2), band(3, 0)};  // bottom, right, and a band of no thickness on the left
  job.parts = {rectangle(100, 100, Texture::Default), rectangle(100, 100, Texture::Default),
               rectangle(100, 100, Texture::Default), rectangle(100, 100, Texture::Default), p};
  // A part with its own position text shows that, trimmed, as its label; the part at index 4 has
  // none and shows its number, 5.
  job.parts[0].pos = "  A-1 ";
  const auto row = parts_table_row(job, 4);
  EXPECT_EQ(row[0], "5");
  EXPECT_EQ(std::vector<std::string>(row.begin() + 6, row.end()), (std::vector<std::string>{"", "2", "0.4", ""}));
  EXPECT_EQ(parts_table_row(job, 0)[0], "A-1");
}

}  // namespace
}  // namespace velk
