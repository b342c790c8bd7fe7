// The change test must see every field of the project: a field it missed would make each edit of
// that field vanish, with no undo step and nothing to save.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/design/executor.h"
#include "core/design/testing/commands.h"
#include "core/io/project_json.h"

namespace velk {
namespace {

// A project with one record in each list, so that a record can change in place as well.
Project filled_project() {
  Project p = test::sample_project();
  p.cabinets.push_back(test::sample_cabinet(1));
  p.countertops.push_back(Countertop{.id = 2, .material = "MDF 19", .length = 1200, .depth = 600});
  p.corners.push_back(Corner{.id = 3, .width_x = 900, .width_z = 900, .height = 720, .depth = 560, .material = "MDF 19"});
  p.objects.push_back(Object{test::sample_panel(4)});
  p.moldings.push_back(Molding{.id = 5, .profile = "Cornice 60", .path = {{0, 0, 0}, {600, 0, 0}}});
  p.fasteners.push_back(FastenerInst{.id = 6, .kind = "Dowel 8x30", .a = 4, .b = 4});
  p.fastener_defs.push_back(Def{.name = "Mine"});
  p.guides.push_back(Guide{"x", 100});
  return p;
}

TEST(SameProject, SeesAChangeOfEveryFieldThatTheProjectFileHolds) {
  struct Case {
    std::string_view key;
    void (*change)(Project&);
  };
  // One case per field, in the project file's order.
  const std::vector<Case> cases = {
      {"format", [](Project& p) { p.format = "velk/1"; }},
      {"name", [](Project& p) { p.name = "Other"; }},
      {"materials", [](Project& p) { p.materials[1].thickness = 18; }},
      {"edges", [](Project& p) { p.edges[0].width = 22; }},
      {"cabinets", [](Project& p) { p.cabinets[0].width = 500; }},
      {"countertops", [](Project& p) { p.countertops[0].depth = 650; }},
      {"corners", [](Project& p) { p.corners[0].doors = true; }},
      {"objects", [](Project& p) { std::get<FreePanel>(p.objects[0].v).name = "Shelf"; }},
      {"fasteners", [](Project& p) { p.fasteners[0].outside = true; }},
      {"fastener_defs", [](Project& p) { p.fastener_defs[0].step = 32; }},
      {"guides", [](Project& p) { p.guides[0].at = 101; }},
      {"pricing", [](Project& p) { p.pricing.currency = "$"; }},
      {"room", [](Project& p) { p.room = Room{.width = 3000, .depth = 2000}; }},
      {"moldings", [](Project& p) { p.moldings[0].piece = 2000; }},
      {"order", [](Project& p) { p.order.number = "7"; }},
      {"kitchen_built", [](Project& p) { p.kitchen_built.push_back(1); }},
      {"kitchen_decor", [](Project& p) { p.kitchen_decor = KitchenDecor{}; }},
  };
  const std::vector<std::string_view>& keys = json::record_table<Project>().keys;
  ASSERT_EQ(cases.size(), keys.size()) << "every field of the project file needs its case here";
  const Project a = filled_project();
  ASSERT_TRUE(same_project(a, a));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].key, keys[i]);
    Project b = a;  // shares every long list's records with `a`
    ASSERT_TRUE(same_project(a, b)) << cases[i].key;
    cases[i].change(b);
    ASSERT_NE(a, b) << cases[i].key << ": the case changes nothing";
    EXPECT_FALSE(same_project(a, b)) << cases[i].key;
    EXPECT_FALSE(same_project(b, a)) << cases[i].key;
  }
}

}  // namespace
}  // namespace velk
