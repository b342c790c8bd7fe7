// The offcut store's text, cutting from stored offcuts, and the store's next content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/production/testing/layout_check.h"
#include "core/production/testing/nest_print.h"
#include "core/production/offcuts.h"

namespace velk {
namespace {

TEST(OffcutStore, ReadsBothFormatsAndRefusesOthers) {
  // Positions are the JSON reader's own.
  struct Case {
    std::string text;
    std::string want;  // the error, or empty when it reads
  };
  // The first two cases read: either format name will do, and an unknown member such as "note" is
  // passed over. The others pin the whole message, so a change of wording in the reader or in the
  // prefix shows here.
  const std::vector<Case> cases = {
      {R"({"format": "velk-offcuts/1", "offcuts": []})", ""},
      {R"({"format": "sornel-kits-offcuts/1", "offcuts": [], "note": 1})", ""},
      {R"({"format": "velk-offcuts/2", "offcuts": []})",
       "offcut store: format “velk-offcuts/2”, expected “velk-offcuts/1”"},
      {R"({"offcuts": [], "format": "Velk-offcuts/1"})", "offcut store: format “Velk-offcuts/1”, expected “velk-offcuts/1”"},
      {"[]", "offcut store: invalid type: sequence, expected struct File at line 1 column 0"},
      {R"({"format": "velk-offcuts/1"})", "offcut store: missing field `offcuts` at line 1 column 28"},
      {"{\"format\": \"velk-offcuts/1\",\n \"offcuts\": [{\"material\": \"Oak\", \"thickness\": 16}]}",
       "offcut store: missing field `length` at line 2 column 49"},
      {"not json", "offcut store: expected ident at line 1 column 2"},
  };
  for (const Case& c : cases) {
    const auto r = load_offcut_store(c.text);
    // A successful read stands as the empty string, so one comparison catches both a wrong message
    // and a read that should have been refused.
    EXPECT_EQ(r ? std::string() : r.error(), c.want) << c.text;
  }
}

TEST(OffcutStore, WritesTheFileTextAndReadsItBack) {
  // The second offcut has a fractional thickness and no order, the two values most easily lost
  // between writing and reading.
  const std::vector<Offcut> store = {{"Oak", 16, 600, 400, "A-7"}, {"Birch", 18.5, 1200, 300, ""}};
  const std::string text = offcut_store_json(store);
  // The exact text fixes the members in alphabetical order, two spaces per level, and whole
  // numbers written with a decimal place.
  EXPECT_EQ(offcut_store_json(std::span(store).first(1)),
            "{\n"
            "  \"format\": \"velk-offcuts/1\",\n"
            "  \"offcuts\": [\n"
            "    {\n"
            "      \"length\": 600.0,\n"
            "      \"material\": \"Oak\",\n"
            "      \"order\": \"A-7\",\n"
            "      \"thickness\": 16.0,\n"
            "      \"width\": 400.0\n"
            "    }\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(offcut_store_json({}), "{\n  \"format\": \"velk-offcuts/1\",\n  \"offcuts\": []\n}\n");
  // The search starts at the second offcut's material; from the start of the text it would find
  // the first offcut's order.
  EXPECT_EQ(text.find("order", text.find("Birch")), std::string::npos);  // an empty order is left out
  EXPECT_EQ(load_offcut_store(text), store);
  // An old store comes back in the current format.
  const auto old = load_offcut_store(
      R"({"format": "sornel-kits-offcuts/1", "offcuts": [{"material": "Oak", "thickness": 16, "length": 600, "width": 400}]})");
  // Stops the test on a failed read, since the next lines dereference the result.
  ASSERT_TRUE(old);
  EXPECT_EQ(*old, (std::vector<Offcut>{{"Oak", 16, 600, 400, ""}}));
  EXPECT_NE(offcut_store_json(*old).find("\"velk-offcuts/1\""), std::string::npos);
}

// Each layout is checked against its own offcut's size, as every used offcut is a sheet of a
// different spec. The checker sees single sheets here, so parts lost between the sheets and the
// remaining list must be caught by the caller's own expectations.
OffcutNesting nest_checked(const std::vector<Offcut>& store, std::string_view material, double thickness,
                           const std::vector<NestItem>& items, double kerf, double min_usage) {
  OffcutNesting n = nest_with_offcuts(store, material, thickness, items, kerf, min_usage);
  for (const OffcutSheet& s : n.sheets) {
    const auto fault = layout_check::check_sheet(s.layout, s.sheet);
    EXPECT_FALSE(fault) << *fault;
  }
  return n;
}

// Which store offcuts were used, in order.
std::vector<std::uint64_t> used(const OffcutNesting& n) {
  std::vector<std::uint64_t> out;
  for (const OffcutSheet& s : n.sheets) out.push_back(s.offcut);
  return out;
}

TEST(NestWithOffcuts, ChoosesWhichOffcutsServe) {
  // Its area of 300000 is exactly 0.3 of a 1000 × 1000 offcut, which the usage cases below rely
  // on.
  const std::vector<NestItem> one_part = {{4, 600, 500, false}};
  struct Case {
    std::string what;
    std::vector<Offcut> store;
    std::string material;
    std::vector<NestItem> items;
    double min_usage;
    std::vector<std::uint64_t> want_used;
    std::size_t want_remaining;
  };
  // In the case of equal areas the 2000 × 1000 offcut goes first and takes the 1900 × 900 part,
  // which leaves strips of only 96 after the kerf. The other three offcuts all have an area of
  // 640000. The one of 800 × 800 takes one 600 × 500 part and has no room for a second, 1000 × 640
  // takes the last, and 640 × 1000 is never tried because nothing remains. In the last case -1000
  // × -1000 has a positive area, so the sides themselves must be tested.
  const std::vector<Case> cases = {
      {"thickness within 0.01 mm", {{"Oak", 16.02, 1000, 1000}, {"Oak", 16.005, 1000, 1000}}, "Oak", one_part, 0, {1}, 0},
      {"names compare byte for byte", {{"oak", 16, 1000, 1000}, {"Oak ", 16, 1000, 1000}}, "Oak", one_part, 0, {}, 1},
      {"the article is not part of the name", {{"Oak", 16, 1000, 1000}}, "Oak\rA-1", one_part, 0, {0}, 0},
      {"usage 0.25 below 0.3 passes the offcut over", {{"Oak", 16, 1000, 1000}}, "Oak", {{4, 500, 500, false}}, 0.3, {}, 1},
      {"usage exactly 0.3 uses it", {{"Oak", 16, 1000, 1000}}, "Oak", one_part, 0.3, {0}, 0},
      // Three of equal area: the first in the store serves first, the next takes the last part.
      {"largest first; of equal areas the earlier",
       {{"Oak", 16, 800, 800}, {"Oak", 16, 1000, 640}, {"Oak", 16, 640, 1000}, {"Oak", 16, 2000, 1000}},
       "Oak",
       {{0, 1900, 900, true}, {1, 600, 500, false}, {2, 600, 500, false}},
       0,
       {3, 0, 1},
       0},
      {"too small for every part: passed over", {{"Oak", 16, 300, 300}}, "Oak", one_part, 0, {}, 1},
      {"no size: never used", {{"Oak", 16, 0, 1000}, {"Oak", 16, -1000, -1000}}, "Oak", one_part, 0, {}, 1},
  };
  for (const Case& c : cases) {
    // Every case runs at thickness 16 and kerf 4.
    const OffcutNesting n = nest_checked(c.store, c.material, 16, c.items, 4, c.min_usage);
    EXPECT_EQ(used(n), c.want_used) << c.what;
    EXPECT_EQ(n.remaining.size(), c.want_remaining) << c.what;
  }
}

TEST(NestWithOffcuts, TakesOnlyTheFirstSheetAndKeepsTheRestInOrder) {
  // Four parts, two of which fit the offcut; the others stay in the order they came.
  const std::vector<NestItem> items = {{10, 900, 400, false}, {11, 900, 400, false}, {12, 900, 400, false},
                                       {13, 900, 400, false}};
  // The width is exactly two parts and the kerf between them, 400 + 4 + 400 = 804, and the length
  // of 1000 has no room for a second part of 900. The two parts cover 720000 of 804000, about 0.9,
  // well above the 0.5 asked for.
  const std::vector<Offcut> store = {{"Oak", 16, 1000, 804}};
  const OffcutNesting n = nest_checked(store, "Oak", 16, items, 4, 0.5);
  ASSERT_EQ(n.sheets.size(), 1u);
  // The sheet carries the offcut's full size and a trim of 0, so its parts may start right at the
  // edge.
  EXPECT_EQ(n.sheets[0].sheet, (SheetSpec{1000, 804, 4, 0}));
  EXPECT_EQ(n.sheets[0].layout.placed.size(), 2u);
  EXPECT_EQ(n.remaining, (std::vector<NestItem>{items[2], items[3]}));
}

TEST(OffcutsFromLeftovers, KeepsUnusedOffcutsAndAddsUsableLeftovers) {
  // Which leftovers are worth storing, and in which orientation.
  const std::vector<FreeRect> leftovers = {
      {0, 0, 300, 200}, {0, 0, 299, 250}, {0, 0, 199, 1000}, {0, 0, 200, 500}, {0, 0, INFINITY, 500}};
  // The sizes sit on the limits: 300 × 200 just passes, 299 × 250 fails on the longer side and 199
  // × 1000 on the shorter. The result 200 × 500 stays in that order, the extent along x first,
  // though it is the shorter.
  EXPECT_EQ(usable_leftovers(leftovers), (std::vector<Pair>{{300, 200}, {200, 500}}));

  const std::vector<Offcut> store = {{"Oak", 16, 900, 900, "A"}, {"Oak", 16, 1000, 1000, "B"}, {"Ash", 18, 500, 500, ""}};
  CuttingMap oak{.material = "Oak\rA-1", .thickness = 16, .sheet = {2800, 2070, 4, 10}};
  // Uses the store's position 1, the offcut of order B. Its own leftover of 396 × 1000 is large
  // enough to store, yet must be missing from the result.
  oak.offcut_sheets = {{SheetLayout{{{0, 0, 0, 600, 500}}, {{604, 0, 396, 1000}}}, 1, {1000, 1000, 4, 0}}};
  // Both leftovers of the first sheet are kept; the strip of 46 on the second is too narrow.
  oak.result.sheets = {SheetLayout{{{1, 10, 10, 2000, 1500}}, {{2014, 10, 776, 2050}, {10, 1514, 2000, 546}}},
                       SheetLayout{{{2, 10, 10, 2780, 2000}}, {{10, 2014, 2780, 46}}}};
  CuttingMap ash{.material = "Ash", .thickness = 18.25};
  ash.result.sheets = {SheetLayout{{{3, 10, 10, 500, 500}}, {{10, 514, 250, 300}}}};
  // First the unused offcuts in store order with their old orders, then the new ones by map, sheet
  // and place in the leftover list. The material loses its article, and the new Ash piece keeps
  // its map's thickness of 18.25 beside the stored one of 18.
  const std::vector<Offcut> want = {{"Oak", 16, 900, 900, "A"},      {"Ash", 18, 500, 500, ""},
                                    {"Oak", 16, 776, 2050, "Job 5"}, {"Oak", 16, 2000, 546, "Job 5"},
                                    {"Ash", 18.25, 250, 300, "Job 5"}};
  EXPECT_EQ(offcuts_from_leftovers(store, std::vector{oak, ash}, "Job 5"), want);
}

TEST(SheetUsage, SharesOfTheWholeSheet) {
  const SheetLayout half{{{0, 10, 10, 1400, 2070}}, {}};
  // The trim must not change the share: 1400 × 2070 is half of 2800 × 2070, while dividing by the
  // usable area would give more than 0.5 at trim 10.
  for (double trim : {0.0, 10.0}) EXPECT_DOUBLE_EQ(sheet_usage(half, {2800, 2070, 4, trim}), 0.5);
  EXPECT_EQ(sheet_usage(SheetLayout{}, {2800, 2070, 4, 10}), 0);
}

}  // namespace
}  // namespace velk
