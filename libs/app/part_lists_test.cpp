/*
 * Checks the list helpers on small hand-made values, without building a project. One grained
 * rectangle serves the banding test; the others set up materials, typed text and bare parts with
 * ids. Each test covers both the answers and the cases that must give nothing.
 */
#include "app/part_lists.h"

#include <gtest/gtest.h>

#include <cmath>

#include <sstream>

namespace velk {
namespace {

PartBody grained_panel() {
  PartBody p;
  p.size = {600, 400};
  p.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
            SegLine{{0, 400}, {0, 0}}};
  p.texture = Texture::Horizontal;  // bottom L1, top L2, left W1, right W2
  // The right edge has bands of 2, NaN and 1, so its text must pick 2 whatever stands after it.
  p.edges = {Edge{.thickness = 0.4, .segment = 0}, Edge{.thickness = 2, .segment = 1},
             Edge{.thickness = std::nan(""), .segment = 1}, Edge{.thickness = 1, .segment = 1}};
  return p;
}

TEST(PartLists, BandTextOfEachSide) {
  const PartBody p = grained_panel();
  EXPECT_EQ(band_text(p, 0), std::optional<std::string>("L1 0.4"));
  EXPECT_EQ(band_text(p, 3), std::optional<std::string>("W2 2"));
  // The top and left edges have no band, and 7 is past the four side names.
  EXPECT_EQ(band_text(p, 1), std::nullopt);
  EXPECT_EQ(band_text(p, 2), std::nullopt);
  EXPECT_EQ(band_text(p, 7), std::nullopt);
}

TEST(PartLists, MaterialTextureEntry) {
  Material oak{.name = "Oak", .article = "A1"};
  EXPECT_EQ(material_texture_entry(oak), std::nullopt);
  oak.texture = "oak.jpg";
  EXPECT_EQ(material_texture_entry(oak), (MaterialTextureEntry{"Oak\rA1", "oak.jpg", {1000, 1000}}));
  // Without an article the text must lose the carriage return too, not end in it.
  oak.article.clear();
  oak.texture_size = Pair{2000, 500};
  EXPECT_EQ(material_texture_entry(oak), (MaterialTextureEntry{"Oak", "oak.jpg", {2000, 500}}));
}

TEST(PartLists, SizeTokensOfATypedList) {
  std::vector<double> sizes;
  // Seven tokens give five sizes: "x" and "1e400" yield nothing, and the three automatic spellings
  // each give 0.
  std::istringstream typed("auto 450,5 x 300 AUTO авто 1e400");
  for (std::string token; typed >> token;)
    if (auto size = parse_size_token(token, "авто")) sizes.push_back(*size);
  EXPECT_EQ(sizes, (std::vector<double>{0, 450.5, 300, 0, 0}));
}

TEST(PartLists, PartsOfTheSelectedObjects) {
  std::vector<BuiltPart> parts(3);
  parts[0].object = 7;
  parts[1].object = 0;
  parts[1].panel = 9;
  parts[2].object = 8;
  const std::vector<Id> selected = {7, 9};
  EXPECT_TRUE(part_matches_filter(parts, selected, 0));
  EXPECT_TRUE(part_matches_filter(parts, selected, 1));
  EXPECT_FALSE(part_matches_filter(parts, selected, 2));
  // Index 3 equals the number of parts, the first one outside the list.
  EXPECT_FALSE(part_matches_filter(parts, selected, 3));
}

}  // namespace
}  // namespace velk
