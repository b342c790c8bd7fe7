// Guillotine nesting: exact layouts of small cases, the ties between runs, the leftover merge,
// refused parts, and furniture-sized orders, every layout through the independent checker.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/production/testing/furniture_parts.h"
#include "core/production/testing/layout_check.h"
#include "core/production/nest.h"
#include "core/production/testing/nest_print.h"

namespace velk {
namespace {

// The result comes back even when the checker reports a fault, since EXPECT_FALSE does not stop
// the test; the caller's exact comparison then still runs and both failures show. The fault is
// dereferenced only in the failure message, where it holds a value.
NestResult nest_checked(const std::vector<NestItem>& items, const SheetSpec& spec) {
  NestResult r = nest_sheets(items, spec);
  const auto fault = layout_check::check_result(r, items, spec);
  EXPECT_FALSE(fault) << *fault;
  return r;
}

// Results are compared whole with ==, so the order of sheets, of parts on a sheet, of leftovers
// and of unplaced parts all count. A placed part is written as index, x, y, length, width, turned,
// and a leftover as x, y, length, width.
TEST(NestSheets, ExactLayouts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string what;
    std::vector<NestItem> items;
    SheetSpec sheet;
    NestResult want;
  };
  // The coordinates follow from kerf and trim. With kerf 4 two squares of 500 need 500 + 4 + 500 =
  // 1004 on a length of 1000, so the second opens a sheet, and each sheet's leftover starts at 504
  // and is 1000 - 504 = 496 long. With trim 10 a sheet of 2800 ends at 2790: after a part of 2000
  // the leftover starts at 10 + 2000 + 4 = 2014 and is 776 long. The two fixed parts just over
  // 2780 hold the fit tolerance between 1e-10 and 1e-8.
  const std::vector<Case> cases = {
      {"no items", {}, {1000, 500, 4, 10}, {}},
      {"one part at the corner, unturned",
       {{7, 400, 300, false}},
       {1000, 500, 0, 0},
       {{{{{7, 0, 0, 400, 300, false}}, {{400, 0, 600, 500}, {0, 300, 400, 200}}}}, {}}},
      {"two squares share a sheet without a kerf",
       {{0, 500, 500, false}, {1, 500, 500, false}},
       {1000, 500, 0, 0},
       {{{{{0, 0, 0, 500, 500, false}, {1, 500, 0, 500, 500, false}}, {}}}, {}}},
      {"the kerf sends the second square to a sheet of its own",
       {{0, 500, 500, false}, {1, 500, 500, false}},
       {1000, 500, 4, 0},
       {{{{{0, 0, 0, 500, 500, false}}, {{504, 0, 496, 500}}}, {{{1, 0, 0, 500, 500, false}}, {{504, 0, 496, 500}}}},
        {}}},
      {"the trim puts every sheet's first part at (10, 10)",
       {{0, 2000, 1500, true}, {1, 2000, 1500, true}},
       {2800, 2070, 4, 10},
       {{{{{0, 10, 10, 2000, 1500, false}}, {{2014, 10, 776, 2050}, {10, 1514, 2000, 546}}},
         {{{1, 10, 10, 2000, 1500, false}}, {{2014, 10, 776, 2050}, {10, 1514, 2000, 546}}}},
        {}}},
      {"a fixed part 1e-10 over the usable length fits (split rule 1 leaves the longer leftover)",
       {{3, 2780 + 1e-10, 500, true}},
       {2800, 2070, 4, 10},
       {{{{{3, 10, 10, 2780 + 1e-10, 500, false}}, {{10, 514, 2780 + 1e-10, 1546}}}}, {}}},
      {"a fixed part 1e-8 over the usable length is unplaced", {{3, 2780 + 1e-8, 500, true}}, {2800, 2070, 4, 10}, {{}, {3}}},
      {"a part only the turned way fits is turned; split rule 1 leaves the larger leftover",
       {{5, 400, 900, false}},
       {1000, 500, 0, 0},
       {{{{{5, 0, 0, 900, 400, true}}, {{900, 0, 100, 400}, {0, 400, 1000, 100}}}}, {}}},
      {"a part the size of the usable area leaves no leftover", {{1, 2780, 2050, false}}, {2800, 2070, 4, 10},
       {{{{{1, 10, 10, 2780, 2050, false}}, {}}}, {}}},
      {"a fixed part is not turned to save a sheet",
       {{0, 600, 500, false}, {1, 500, 400, true}},
       {1000, 500, 0, 0},
       {{{{{0, 0, 0, 600, 500, false}}, {{600, 0, 400, 500}}}, {{{1, 0, 0, 500, 400, false}}, {{500, 0, 500, 500}, {0, 400, 500, 100}}}},
        {}}},
      // Unplaced in the area order of the winning run, where not a number sorts above infinity.
      {"too large, not a number, not positive or infinite: unplaced, the rest nested as if alone",
       {{9, 3000, 2100, false},
        {2, nan, 100, false},
        {4, 0, 100, false},
        {6, 100, -5, false},
        {8, std::numeric_limits<double>::infinity(), 100, false},
        {1, 400, 300, false}},
       {1000, 500, 0, 0},
       {{{{{1, 0, 0, 400, 300, false}}, {{400, 0, 600, 500}, {0, 300, 400, 200}}}}, {2, 8, 9, 4, 6}}},
      {"a negative kerf and trim count as 0",
       {{0, 500, 500, false}, {1, 500, 500, false}},
       {1000, 500, -4, -10},
       {{{{{0, 0, 0, 500, 500, false}, {1, 500, 0, 500, 500, false}}, {}}}, {}}},
      {"equal runs: the earliest (split rule 0) wins",
       {{0, 500, 500, false}},
       {1000, 1000, 0, 0},
       {{{{{0, 0, 0, 500, 500, false}}, {{500, 0, 500, 1000}, {0, 500, 500, 500}}}}, {}}},
  };
  // The spec goes to the checker as written, so the case with a negative kerf and trim needs both
  // the nesting and the checker to take them as 0.
  for (const Case& c : cases) EXPECT_EQ(nest_checked(c.items, c.sheet), c.want) << c.what;
}

TEST(NestSheets, MergesLeftoversAcrossTheKerf) {
  struct Case {
    std::string what;
    std::vector<FreeRect> list;
    double kerf;
    std::vector<FreeRect> want;
  };
  // Two leftovers join when they line up, have the same extent across and lie a kerf apart, within
  // a small tolerance. With kerf 4 a piece ending at 600 joins one starting at 604 + 1e-7, and the
  // joined length runs to the far end, 1004 + 1e-7; a start at 604.001 is too far. The kerf strip
  // becomes part of the joined piece: 500 + 4 + 100 = 604 along y. The last case starts with the
  // piece at the far end, so one joined piece must be able to join again.
  const std::vector<Case> cases = {
      {"touching along x", {{0, 300, 600, 200}, {600, 300, 400, 200}}, 0, {{0, 300, 1000, 200}}},
      {"a kerf gap along x", {{0, 304, 600, 196}, {604 + 1e-7, 304, 400, 196}}, 4, {{0, 304, 1004 + 1e-7, 196}}},
      {"a gap wider than the kerf", {{0, 0, 600, 200}, {604.001, 0, 400, 200}}, 4, {{0, 0, 600, 200}, {604.001, 0, 400, 200}}},
      {"widths that differ", {{0, 0, 600, 200}, {600, 0, 400, 200.001}}, 0, {{0, 0, 600, 200}, {600, 0, 400, 200.001}}},
      {"along y, the later one first", {{0, 504, 300, 100}, {0, 0, 300, 500}}, 4, {{0, 0, 300, 604}}},
      {"three in a row", {{800, 0, 200, 50}, {0, 0, 400, 50}, {400, 0, 400, 50}}, 0, {{0, 0, 1000, 50}}},
  };
  for (const Case& c : cases) EXPECT_EQ(merge_leftovers(c.list, c.kerf), c.want) << c.what;
}

TEST(NestSheets, FurnitureOrdersPassTheLayoutCheck) {
  struct Case {
    std::size_t count;
    double grained;
    SheetSpec sheet;
  };
  const std::vector<Case> cases = {
      {80, 0.3, {2800, 2070, 4, 10}},
      {60, 1.0, {2800, 2070, 4.5, 0}},
      {60, 0.0, {1830, 1220, 3.2, 15}},
      {40, 0.5, {2440, 1220, 0, 0}},
  };
  // The cases get the seeds 1 to 4 in turn, so adding a case in the middle changes the parts of
  // those after it.
  std::uint64_t seed = 1;
  for (const Case& c : cases) {
    const std::vector<NestItem> items = furniture_parts::make_parts(c.count, c.grained, seed++);
    const NestResult r = nest_checked(items, c.sheet);
    // Never fewer sheets than the parts' area with the kerf added needs.
    double area = 0;
    // Each part is charged a full kerf on both sides, though the last part in a row needs none
    // after it, so a full sheet comes out slightly above its usable area. One part of 2780 × 2050
    // with kerf 4 gives 2784 × 2054, about 1.003 sheets; rounding down brings that back to 1,
    // where rounding up would ask for 2.
    for (const NestItem& i : items) area += (i.length + c.sheet.kerf) * (i.width + c.sheet.kerf);
    const double usable = (c.sheet.length - 2 * c.sheet.trim) * (c.sheet.width - 2 * c.sheet.trim);
    EXPECT_GE(static_cast<double>(r.sheets.size()) + 1e-9, std::floor(area / usable)) << c.count;
    // The same input always gives the same layout.
    EXPECT_EQ(nest_sheets(items, c.sheet), r);
  }
}

// The checker itself must catch what it is there to catch.
TEST(NestSheets, LayoutCheckRefusesBrokenLayouts) {
  // Parts must lie within 10 to 990 along x and 10 to 490 along y, at least 4 apart, and only item
  // 1 is fixed.
  const SheetSpec spec{1000, 500, 4, 10};
  const std::vector<NestItem> items = {{0, 300, 200, false}, {1, 300, 200, true}, {2, 200, 100, false}};
  // Wraps the placed parts as one sheet without leftovers and with nothing unplaced, so the faults
  // lie in the placement alone.
  const auto sheet = [](std::vector<PlacedPart> placed) { return NestResult{{SheetLayout{std::move(placed), {}}}, {}}; };
  struct Case {
    std::string what;
    NestResult result;
  };
  // Each layout breaks one rule and keeps the others, so a rule dropped from the checker shows as
  // a failure here. In the second, the first part ends at 310 and the next starts at 312, a gap of
  // 2 where 4 is needed. In the fifth, part 0 is both placed and listed as unplaced; in the sixth,
  // part 2 is in neither list. In the last, the leftover covers y from 100 to 400 over a part that
  // reaches y = 210.
  const std::vector<Case> cases = {
      {"parts overlap", sheet({{0, 10, 10, 300, 200}, {1, 200, 10, 300, 200}, {2, 600, 10, 200, 100}})},
      {"less than the kerf apart", sheet({{0, 10, 10, 300, 200}, {1, 312, 10, 300, 200}, {2, 620, 10, 200, 100}})},
      {"in the trim", sheet({{0, 5, 10, 300, 200}, {1, 400, 10, 300, 200}, {2, 720, 10, 200, 100}})},
      {"a fixed part turned", sheet({{0, 10, 10, 300, 200}, {1, 400, 10, 200, 300, true}, {2, 700, 10, 200, 100}})},
      {"a part listed twice", NestResult{{SheetLayout{{{0, 10, 10, 300, 200}, {1, 400, 10, 300, 200}}, {}}}, {0, 2}}},
      {"a part missing", NestResult{{SheetLayout{{{0, 10, 10, 300, 200}, {1, 400, 10, 300, 200}}, {}}}, {}}},
      {"a leftover over a part",
       NestResult{{SheetLayout{{{0, 10, 10, 300, 200}, {1, 400, 10, 300, 200}, {2, 710, 10, 200, 100}},
                               {{10, 100, 300, 300}}}},
                  {}}},
  };
  // Only the presence of a fault is tested, not which one, so a new case must be sound in all
  // other respects to prove anything.
  for (const Case& c : cases) EXPECT_TRUE(layout_check::check_result(c.result, items, spec)) << c.what;
  // Four parts turning around a square cannot be cut apart by guillotine cuts.
  const SheetLayout pinwheel{{{0, 0, 0, 300, 100}, {1, 300, 0, 100, 300}, {2, 100, 300, 300, 100}, {3, 0, 100, 100, 300}}, {}};
  // The four parts neither overlap nor leave the sheet, and kerf and trim are 0, so the missing
  // cut is the only fault. Each line along a part's edge crosses another part: x = 100 the first,
  // y = 100 the second, x = 300 the third, y = 300 the fourth.
  EXPECT_TRUE(layout_check::check_sheet(pinwheel, {400, 400, 0, 0}));
  // The counterpart that must pass: two stacked parts come apart with one cut at y = 100, so a
  // checker that refused everything would fail here.
  EXPECT_FALSE(layout_check::check_sheet(SheetLayout{{{0, 0, 0, 300, 100}, {1, 0, 100, 300, 100}}, {}}, {400, 400, 0, 0}));
}

}  // namespace
}  // namespace velk
