/*
 * Builds small projects in memory, runs `migrate_project` on them and compares the result. One
 * test puts a former name in every place that is renamed and expects the current name there; the
 * other uses near misses and expects the project unchanged.
 */
#include "core/io/project_files/migrate_project.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(MigrateProject, FormerFastenerNamesEverywhere) {
  struct Case {
    std::string former;
    std::string current;
  };
  // The former names are written with a Cyrillic "х" between the sizes, the current ones with a
  // Latin "x", so the two look alike but differ in bytes.
  const Case cases[] = {
      {"Конфирмат 7х50", "Confirmat 7x50"},
      {"Эксцентрик Minifix 15", "Minifix 15 cam"},
      {"Шкант 8х30", "Dowel 8x30"},
      {"Полкодержатель 5", "Shelf support 5"},
      {"Minifix 15 + шкант 8х30", "Minifix 15 + dowel 8x30"},
  };
  for (const Case& c : cases) {
    Project p;
    // The second cabinet has no fastener and must still have none afterwards.
    p.cabinets = {Cabinet{.id = 1, .fastener = c.former}, Cabinet{.id = 2}};
    p.corners = {Corner{.id = 3, .fastener = c.former}};
    p.fasteners = {FastenerInst{.id = 4, .kind = c.former}};
    // "Screw" is not a former name: it must keep its text, and both items their counts.
    p.fastener_defs = {Def{.name = c.former, .items = {{c.former, 2}, {"Screw", 1}}}};
    migrate_project(p);
    EXPECT_EQ(p.cabinets[0].fastener, c.current) << c.former;
    EXPECT_EQ(p.cabinets[1].fastener, std::nullopt);
    EXPECT_EQ(p.corners[0].fastener, c.current) << c.former;
    EXPECT_EQ(p.fasteners[0].kind, c.current) << c.former;
    EXPECT_EQ(p.fastener_defs[0].name, c.current) << c.former;
    EXPECT_EQ(p.fastener_defs[0].items, (std::vector<std::pair<std::string, std::uint32_t>>{{c.current, 2}, {"Screw", 1}}));
  }
}

// Only the whole former text is renamed: a Latin x, a longer name or a current name stay.
TEST(MigrateProject, LeavesOtherNamesAlone) {
  // A lower-case first letter and an empty text do not match either.
  for (const std::string name : {"Конфирмат 7x50", "Конфирмат 7х50 ", "Confirmat 7x50", "конфирмат 7х50", ""}) {
    Project p;
    p.cabinets = {Cabinet{.fastener = name}};
    p.fasteners = {FastenerInst{.kind = name}};
    const Project before = p;
    migrate_project(p);
    EXPECT_EQ(p, before) << name;
  }
}

}  // namespace
}  // namespace velk
