/*
 * Checks how a job's parts are grouped by material text and rounded thickness, which sheet a
 * material gets and what the nesting places on it. Small jobs are built in memory from rectangular
 * boards, with or without a project, and the resulting maps or items are compared by value. A
 * generated kitchen is grouped a second time by hand, as a check on the real grouping over many
 * parts. The store file is tried in a temporary folder: absent, broken, and written from a known
 * list.
 */
#include "app/production/cutting_maps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/testing/kitchen_project.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

PartBody board(std::string material, double thickness, double length, double width,
               Texture texture = Texture::Default) {
  PartBody p;
  p.name = "Panel";
  p.material = std::move(material);
  p.thickness = thickness;
  p.size = {length, width};
  // The four segments run end to end and the last one returns to the origin, so the outline is
  // closed and agrees with the size above.
  p.segs = {SegLine{{0, 0}, {length, 0}}, SegLine{{length, 0}, {length, width}}, SegLine{{length, width}, {0, width}},
            SegLine{{0, width}, {0, 0}}};
  p.texture = texture;
  return p;
}

Job bazis_job(std::vector<PartBody> parts) {
  Job job;
  job.name = "Model";
  job.parts = std::move(parts);
  return job;
}

Job project_with(std::vector<Material> materials, std::vector<PartBody> parts) {
  Job job = bazis_job(std::move(parts));
  // The project has to exist before its materials can be set. A job from bazis_job alone has none,
  // and its materials then get the fallback sheet.
  job.project = Project{};
  job.project->materials = std::move(materials);
  return job;
}

TEST(CuttingMaps, GroupByMaterialTextAndHundredthsOfAMillimetre) {
  // In hundredths, 15.996 becomes 1599.6 and 16.004 becomes 1600.4, both rounded to 1600, the key
  // of the plain 16 as well; 16.006 becomes 1600.6 and so 1601, a group of its own.
  const Job job = bazis_job({board("Chipboard 16", 18, 500, 400), board("Oak\rA1", 16, 300, 300),
                             board("Chipboard 16", 15.996, 500, 400), board("Chipboard 16", 16.004, 500, 400),
                             board("Chipboard 16", 16.006, 500, 400), board("Chipboard 16", 16, 500, 400)});
  const std::vector<CuttingMap> maps = build_cutting_maps(job, window_default_sheet, std::nullopt, 0.3);
  struct Want {
    std::string material;
    double thickness;
    std::size_t parts;
  };
  // Material text in byte order, then thickness ascending: 16 before 16.01 before 18.
  const std::vector<Want> want = {{"Chipboard 16", 16, 3}, {"Chipboard 16", 16.01, 1}, {"Chipboard 16", 18, 1},
                                  {"Oak\rA1", 16, 1}};
  ASSERT_EQ(maps.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(maps[i].material, want[i].material);
    EXPECT_DOUBLE_EQ(maps[i].thickness, want[i].thickness);
    std::size_t placed = 0;
    for (const SheetLayout& s : maps[i].result.sheets) placed += s.placed.size();
    EXPECT_EQ(placed, want[i].parts);
  }
}

TEST(CuttingMaps, ThicknessKeyLimits) {
  EXPECT_EQ(thickness_key(0.125), 13);  // 12.5 exactly: halves away from zero
  EXPECT_EQ(thickness_key(-0.125), -13);
  EXPECT_EQ(thickness_key(std::nan("")), 0);
  // Converting a double beyond the integer's range is undefined in C++, so the limit has to be
  // chosen before any conversion.
  EXPECT_EQ(thickness_key(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(thickness_key(-1e300), std::numeric_limits<std::int64_t>::min());
}

TEST(CuttingMaps, SheetOfAMaterial) {
  const SheetSpec fallback{2800, 2070, 4, 10};
  Material board_2500{.name = "Oak", .thickness = 16};
  board_2500.sheet = {2500, 1250};
  board_2500.kerf = 3;
  const Job project = project_with({board_2500}, {});
  // The part's text goes on after the carriage return, yet the material named Oak is found, and
  // its 2500, 1250 and 3 replace the fallback's 2800, 2070 and 4.
  EXPECT_EQ(sheet_for_material(project, "Oak\rA1", fallback), (SheetSpec{2500, 1250, 3, 10}));
  EXPECT_EQ(sheet_for_material(project, "Pine", fallback), fallback);
  EXPECT_EQ(sheet_for_material(bazis_job({}), "Oak", fallback), fallback);
}

TEST(CuttingMaps, GrainFixesTheItemAndItemsFollowThePositions) {
  const Job job = bazis_job({board("A", 16, 500, 400), board("A", 16, 700, 300, Texture::Horizontal)});
  // The positions are reversed on purpose: the first field of an item is the part's place in the
  // job, not its place in the list.
  const std::vector<std::size_t> positions = {1, 0};
  const std::vector<NestItem> items = nest_items(job, positions);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (NestItem{1, 700, 300, true}));
  EXPECT_EQ(items[1], (NestItem{0, 500, 400, false}));
}

// The maps hold exactly what the nesting gives for each group of the job.
TEST(CuttingMaps, KitchenMapsAreTheNestingOfEachGroup) {
  const Job job = project_job(test::kitchen_project(40));
  ASSERT_GT(job.parts.size(), 300u);
  const std::vector<CuttingMap> maps = build_cutting_maps(job, window_default_sheet, std::nullopt, 0.3);
  std::size_t covered = 0;
  for (const CuttingMap& map : maps) {
    std::vector<std::size_t> positions;
    // The map's thickness goes through the same rounding as the part's, so both sides compare as
    // whole hundredths and not as doubles.
    for (std::size_t n = 0; n < job.parts.size(); ++n)
      if (job.parts[n].material == map.material && thickness_key(job.parts[n].thickness) == thickness_key(map.thickness))
        positions.push_back(n);
    covered += positions.size();
    const SheetSpec sheet = sheet_for_material(job, map.material, window_default_sheet);
    EXPECT_EQ(map.sheet, sheet);
    EXPECT_TRUE(map.offcut_sheets.empty());
    EXPECT_EQ(map.result, nest_sheets(nest_items(job, positions), sheet)) << map.material;
  }
  // Equal totals mean that no part was left out and that no group was split into two maps, which
  // would count its parts twice.
  EXPECT_EQ(covered, job.parts.size());
  // An empty store changes nothing.
  EXPECT_EQ(build_cutting_maps(job, window_default_sheet, std::vector<Offcut>{}, 0.3), maps);
}

TEST(CuttingMaps, StoredOffcutsAreUsedFirst) {
  const Job job = bazis_job({board("Oak", 16, 500, 400), board("Oak", 16, 500, 400)});
  // Two boards side by side take 500 + 4 + 500 = 1004 of the 1100 mm, and cover about 81% of the
  // offcut, well over the 0.3 asked for. The Pine offcut has another material and must stay
  // unused.
  const std::vector<Offcut> store = {{"Oak", 16, 1100, 450, "earlier"}, {"Pine", 16, 1100, 450, ""}};
  const std::vector<CuttingMap> maps = build_cutting_maps(job, window_default_sheet, store, 0.3);
  ASSERT_EQ(maps.size(), 1u);
  ASSERT_EQ(maps[0].offcut_sheets.size(), 1u);
  EXPECT_EQ(maps[0].offcut_sheets[0].offcut, 0u);
  EXPECT_EQ(maps[0].offcut_sheets[0].layout.placed.size(), 2u);
  EXPECT_TRUE(maps[0].result.sheets.empty());
}

TEST(CuttingMaps, StoreFileReadsAsEmptyOnEveryFailure) {
  test::TestFolder folder;
  EXPECT_TRUE(load_store_file(std::nullopt).empty());
  EXPECT_TRUE(load_store_file(folder.path()).empty());  // no file
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next line reads it.
  std::ofstream(folder / "offcuts.json") << "{not json";
  EXPECT_TRUE(load_store_file(folder.path()).empty());
  const std::vector<Offcut> kept = {{"Oak", 16, 900, 400, "A-1"}};
  std::ofstream(folder / "offcuts.json", std::ios::trunc) << offcut_store_json(kept);
  EXPECT_EQ(load_store_file(folder.path()), kept);
}

}  // namespace
}  // namespace velk
