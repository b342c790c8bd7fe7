/*
 * Checks part labels and cutting-list rows on one 600 × 400 rectangle, varying only position text,
 * texture and edges.
 */
#include "core/production/job_rows.h"

#include <gtest/gtest.h>

#include "core/parts/part_makers.h"

namespace velk {
namespace {

// A 600 × 400 part; its segments lie on y = 0, x = 600, y = 400 and x = 0.
PartBody part(std::string pos, Texture texture, std::vector<Edge> edges) {
  PartBody p;
  p.name = "Side";
  p.pos = std::move(pos);
  p.segs = polygon_to_lines(std::array<Pair, 4>{Pair{0, 0}, Pair{600, 0}, Pair{600, 400}, Pair{0, 400}});
  p.size = {600, 400};
  p.texture = texture;
  p.edges = std::move(edges);
  return p;
}

// `clip` is set so that the band's thickness comes off the blank.
Edge clipped(Count segment, double thickness) { return Edge{.thickness = thickness, .clip = true, .segment = segment}; }

TEST(PartLabel, PositionTextElseNumber) {
  Job job;
  job.parts = {part(" A1 ", Texture::Default, {}), part("", Texture::Default, {}), part(" \t", Texture::Default, {})};
  EXPECT_EQ(part_label(job, 0), "A1");
  // The number is the part's place in the whole list, so the labelled first part still counts.
  EXPECT_EQ(part_label(job, 1), "2");
  EXPECT_EQ(part_label(job, 2), "3");
}

TEST(CutPiece, GrainTrimsAndBandedSides) {
  struct Case {
    Texture texture;
    std::vector<Edge> edges;
    CutPiece want;
  };
  // Segment 3 is the 400 long edge at x = 0, so its band of 2 leaves 600 - 2 = 598. Vertical grain
  // makes 400 the length, and the same band then moves from W1 to L1.
  const Case cases[] = {
      {Texture::Default, {clipped(3, 2)}, {"1", "Side", 598, 400, {false, false, true, false}}},
      {Texture::Vertical, {clipped(3, 2)}, {"1", "Side", 400, 598, {true, false, false, false}}},
      {Texture::Horizontal, {clipped(0, 1), clipped(2, 1)}, {"1", "Side", 600, 398, {true, true, false, false}}},
      // A band of no thickness marks nothing.
      {Texture::Default, {clipped(1, 0)}, {"1", "Side", 600, 400, {false, false, false, false}}},
  };
  for (const Case& c : cases) {
    Job job;
    job.parts = {part("", c.texture, c.edges)};
    EXPECT_EQ(cut_piece(job, 0), c.want) << static_cast<int>(c.texture);
  }
}

}  // namespace
}  // namespace velk
