/*
 * Checks the numbering through the labels that parts end up with, not through the keys themselves.
 * Parts start from one plain shelf and differ in a chosen detail, so a shared or a new number
 * shows whether that detail counts. Numbers follow the order of the list, so the expected labels
 * depend on it too.
 */
#include "core/parts/joints/positions.h"

#include <limits>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "core/parts/part_makers.h"

namespace velk {
namespace {

// The name key stays unset, so the key is made from the name.
BuiltPart shelf(double length, std::string pos = "", std::string name = "Shelf") {
  BuiltPart p;
  p.name = std::move(name);
  p.pos = std::move(pos);
  p.material = "Chipboard 16";
  p.thickness = 16;
  p.segs = polygon_to_lines(std::array<Pair, 4>{Pair{0, 0}, Pair{length, 0}, Pair{length, 300}, Pair{0, 300}});
  p.size = {length, 300};
  return p;
}

std::vector<std::string> labels(const std::vector<BuiltPart>& parts) {
  std::vector<std::string> out;
  for (const BuiltPart& p : parts) out.push_back(p.pos);
  return out;
}

TEST(AssignPositions, EqualPartsInHundredthsShareANumber) {
  // In hundredths, 500.004 is 50000.4 and rounds to the 50000 of 500, while 500.01 gives 50001.
  // The last part differs by name alone.
  std::vector<BuiltPart> parts{shelf(500), shelf(500), shelf(500.004), shelf(500.01), shelf(500, "", "Bottom")};
  assign_positions(parts);
  EXPECT_EQ(labels(parts), (std::vector<std::string>{"1", "1", "1", "2", "3"}));
}

TEST(AssignPositions, UserLabelsAreKeptAndSkipped) {
  // Labels 1 and 3 are taken, the latter compared without its space, and blanks count as no label.
  // So 100 gets 2, 300 skips to 4, 500 and 600 get 5 and 6, and the last 100 shares 2.
  std::vector<BuiltPart> parts{shelf(100), shelf(200, "1"), shelf(300), shelf(400, " 3"), shelf(500, " \t "),
                               shelf(600), shelf(100)};
  assign_positions(parts);
  EXPECT_EQ(labels(parts), (std::vector<std::string>{"2", "1", "4", " 3", "5", "6", "2"}));
}

TEST(AssignPositions, EveryPartOfTheMakeUpCounts) {
  const BuiltPart base = shelf(500);
  std::vector<BuiltPart> variants;
  auto vary = [&](auto change) {
    BuiltPart p = base;
    change(p);
    variants.push_back(p);
  };
  vary([](BuiltPart& p) { p.material = "Oak"; });
  vary([](BuiltPart& p) { p.thickness = 18; });
  vary([](BuiltPart& p) { p.edges.push_back(Edge{.material = "PVC", .thickness = 2}); });
  vary([](BuiltPart& p) { p.holes.push_back(Hole{{10, 10, 0}, {0, 0, 1}, 5, 12}); });
  vary([](BuiltPart& p) { p.grooves.push_back(Groove{.path = {Pair{0, 10}, Pair{500, 10}}, .across = {0, 4}, .z = {0, 8}}); });
  vary([](BuiltPart& p) { p.texture = Texture::Vertical; });
  vary([](BuiltPart& p) { p.facings.push_back(PartFacing{"Foil", 0.8, Face::Front}); });
  // Moves one end of a line and leaves the size alone, because the key reads the contour and not
  // the size.
  vary([](BuiltPart& p) { std::get<SegLine>(p.segs[2]).a[1] = 301; });
  std::vector<BuiltPart> parts{base};
  parts.insert(parts.end(), variants.begin(), variants.end());
  assign_positions(parts);
  std::vector<std::string> want;
  // The base and its variants must all differ, so the labels simply count up.
  for (std::size_t i = 1; i <= parts.size(); ++i) want.push_back(fmt::format("{}", i));
  EXPECT_EQ(labels(parts), want);
}

TEST(AssignPositions, HoleOrderAndGrooveNamesDoNotCountButDirectionsDo) {
  const Hole h1{{10, 10, 0}, {0, 0, 1}, 5, 12}, h2{{90, 10, 0}, {0, 0, 1}, 5, 12};
  BuiltPart a = shelf(500), b = shelf(500), c = shelf(500), d = shelf(500);
  a.holes = {h1, h2};
  b.holes = {h2, h1};
  // The second hole points the other way, 100 against -100 in hundredths, so c needs its own
  // number.
  c.holes = {h1, {h2.pos, {0, 0, -1}, 5, 12}};
  a.grooves = {Groove{.name = "Back panel groove", .path = {Pair{0, 10}, Pair{500, 10}}}};
  b.grooves = {Groove{.name = "Other", .path = {Pair{0, 10}, Pair{500, 10}}}};
  c.grooves = a.grooves;
  d = a;
  d.segs[0] = SegLine{{500, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};  // a NaN counts as 0
  BuiltPart e = a;
  // With a real 0 where d has its NaN, e must share d's number; the changed first line keeps both
  // apart from a.
  e.segs[0] = SegLine{{500, 0}, {0, 0}};
  std::vector<BuiltPart> parts{a, b, c, d, e};
  assign_positions(parts);
  EXPECT_EQ(labels(parts), (std::vector<std::string>{"1", "1", "2", "3", "3"}));
}

}  // namespace
}  // namespace velk
