// Designated initialisers name only the fields a case needs; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <gtest/gtest.h>

#include "core/model/fastener_defs.h"

namespace velk {
namespace {

// Members stand in the same order as HoleDef's, so the expected tables below can be written as
// short positional rows. Several neighbours share a type, so swapping two of them here would still
// compile and change what each row means.
struct HoleRow {
  const char* panel;
  Point at, at_t, at_tb, dir;
  double diameter, depth, depth_t;
  bool inward;
};

HoleDef hole(const HoleRow& r) {
  return {.panel = r.panel, .at = r.at, .at_t = r.at_t, .at_tb = r.at_tb, .dir = r.dir,
          .diameter = r.diameter, .depth = r.depth, .depth_t = r.depth_t, .inward = r.inward};
}

// Each definition is compared with the defaulted equality, so doubles must match exactly and the
// order of holes and items counts. A change to the built-in catalogue needs the same change in
// this table.
TEST(BuiltinFastenerDefs, AreTheCatalogueValueForValue) {
  const Point o{0, 0, 0};
  // Kept apart because the same three holes open both the cam and the cam-with-dowel definitions.
  const HoleRow cam[] = {
      {"b", o, o, o, {1, 0, 0}, 8, 34, 0, false},
      {"b", {34, 0, 0}, o, {0, 0.5, 0}, {0, -1, 0}, 15, 13, 0, true},
      {"a", o, o, o, {-1, 0, 0}, 5, 13, 0, false},
  };
  auto holes = [](std::initializer_list<HoleRow> rows) {
    std::vector<HoleDef> out;
    for (const HoleRow& r : rows) out.push_back(hole(r));
    return out;
  };
  const std::vector<Def> want = {
      {.name = "Confirmat 7x50",
       .holes = holes({{"a", o, {-1, 0, 0}, o, {1, 0, 0}, 8, 0, 1, false},
                       {"b", o, o, o, {1, 0, 0}, 5, 53, -1, false}}),
       .offset = 50, .step = 500, .min = 2, .max = 20, .items = {}, .grid = 32, .rows = {0, 0}, .price = 0},
      {.name = "Minifix 15 cam", .holes = holes({cam[0], cam[1], cam[2]}),
       .offset = 50, .step = 500, .min = 2, .max = 20, .items = {}, .grid = 32, .rows = {0, 0}, .price = 0},
      {.name = "Dowel 8x30",
       .holes = holes({{"b", o, o, o, {1, 0, 0}, 8, 20, 0, false}, {"a", o, o, o, {-1, 0, 0}, 8, 13, 0, false}}),
       .offset = 32, .step = 300, .min = 2, .max = 30, .items = {}, .grid = 32, .rows = {0, 0}, .price = 0},
      {.name = "Shelf support 5",
       .holes = holes({{"a", {0, -2.5, 0}, o, {0, -0.5, 0}, {-1, 0, 0}, 5, 9, 0, false}}),
       .offset = 50, .step = 10000, .min = 2, .max = 2, .items = {}, .grid = 32, .rows = {2, 2}, .price = 0},
      {.name = "Minifix 15 + dowel 8x30",
       .holes = holes({cam[0], cam[1], cam[2], {"b", {0, 0, 32}, o, o, {1, 0, 0}, 8, 20, 0, false},
                       {"a", {0, 0, 32}, o, o, {-1, 0, 0}, 8, 13, 0, false}}),
       .offset = 50, .step = 500, .min = 2, .max = 20, .items = {{"Minifix 15 cam", 1}, {"Dowel 8x30", 1}},
       .grid = 32, .rows = {0, 0}, .price = 0},
  };
  const std::vector<Def> got = builtin_fastener_defs();
  // A fatal check, since the loop below indexes got up to the size of want.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << want[i].name;
}

// The function returns a reference to one static list, but first is declared as a plain vector and
// so is a copy. Clearing its holes and dropping its last entry leaves the static list with five
// definitions and the confirmat's two holes.
TEST(BuiltinFastenerDefs, EachCallGivesAFreshList) {
  std::vector<Def> first = builtin_fastener_defs();
  first[0].holes.clear();
  first.pop_back();
  const std::vector<Def> second = builtin_fastener_defs();
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[0].holes.size(), 2u);
}

}  // namespace
}  // namespace velk
