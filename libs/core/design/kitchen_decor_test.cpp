#include "core/design/kitchen_decor.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/design/dispatcher.h"

namespace velk {
namespace {

using test::run_text;

// The id must name a molding of the project, since the search result is read without a check for
// the end.
std::vector<Point> path_of(const Project& p, Id id) { return std::ranges::find(p.moldings, id, &Molding::id)->path; }

std::string run_kitchen(ProjectHistory& h, const std::string& params) { return run_text(h, "kitchen.run", params); }

TEST(KitchenDecor, SocleLinesAndRecesses) {
  ProjectHistory h = test::sample_project_history();
  const std::string units = R"("material": "Chipboard 16", "base": [{"kind": "base"}, {"kind": "base", "legs": false}])";
  ASSERT_TRUE(run_kitchen(h, "{" + units + R"(, "plinth": {"profile": "Socle 100", "recess": 50}})")
                  .starts_with(R"({"countertops":[],"ids":[1,2],"moldings":[3],"plinths":[],"visors":[])"));
  ASSERT_EQ(h.project.moldings.size(), 1u);
  const Molding& socle = h.project.moldings[0];
  EXPECT_EQ(socle.kind, MoldingKind::Socle);
  EXPECT_EQ(socle.name, "Socle 3");
  EXPECT_EQ(socle.size, (Pair{100, 16}));
  // The units are 560 deep, so a recess of 50 puts the line at z = 510. It stops at x = 600
  // because the second unit has no legs and needs no socle.
  EXPECT_EQ(socle.path, (std::vector<Point>{{0, 0, 510}, {600, 0, 510}}));
  EXPECT_EQ(h.project.kitchen_decor->made, (std::vector<Id>{3}));
  EXPECT_EQ(h.project.kitchen_built, (std::vector<Id>{1, 2, 3}));
  // These requests must fail with exactly these texts. A recess of 550 is refused although it is
  // less than the depth of 560, as it would leave just 10 mm. A null plinth still counts as given
  // and gets the usage message, while a material of the wrong type gets past that first look and
  // is refused when the decor is read.
  const std::vector<test::Step> refused = {
      {"kitchen.run", "{" + units + R"(, "plinth": {"profile": "Socle", "recess": 550}})",
       "error: plinth: a 550 mm recess does not fit units 560 mm deep"},
      {"kitchen.run", "{" + units + R"(, "plinth": {"profile": 7}})",
       "error: plinth: invalid type: integer `7`, expected a string"},
      {"kitchen.run", "{" + units + R"(, "plinth": {"material": 5}})", "error: plinth: a material"},
      {"kitchen.run", "{" + units + R"(, "plinth": {"material": "Oak"}})", "error: no material “Oak”"},
      {"kitchen.run", "{" + units + R"(, "plinth": null})",
       "error: plinth: {material?, recess?: 0} or {profile, size?, piece?, recess?}"},
      {"kitchen.run", "{" + units + R"(, "visor": {"material": "Oak"}, "wall": [{"kind": "wall"}]})",
       "error: no material “Oak”"},
      {"kitchen.run", "{" + units + R"(, "visor": {"over": 1}})",
       "error: visor: missing field `material`"},
      {"kitchen.run", "{" + units + R"(, "cornice": [], "visor": {"material": "Oak"}})",
       "error: cornice: invalid length 0, expected struct RunMolding with 4 elements"},
  };
  EXPECT_EQ(test::run_steps(h, refused), std::vector<std::string>{});
  // Without upper units a visor looks up nothing; a top plinth without countertops is dropped.
  EXPECT_FALSE(run_kitchen(h, "{" + units + R"(, "visor": {"material": "Oak"}})").starts_with("error"));
  // The run before this one did keep a record for its visor. Here the only decor value is dropped,
  // so the run must clear that record and store no new one.
  EXPECT_FALSE(run_kitchen(h, "{" + units + R"(, "top_plinth": {"profile": "P"}})").starts_with("error"));
  EXPECT_FALSE(h.project.kitchen_decor);
}

TEST(KitchenDecor, CorniceAlongWallUnitsTurnsBackAtAnOpenEnd) {
  ProjectHistory h = test::sample_project_history();
  ASSERT_FALSE(run_kitchen(h, R"({"material": "Chipboard 16", "doors": 0,
      "wall": [{"kind": "wall"}, {"kind": "wall"}, {"kind": "wall"}], "cornice": {"profile": "C", "piece": 2000}})")
                   .starts_with("error"));
  ASSERT_EQ(h.project.moldings.size(), 1u);
  const Molding& c = h.project.moldings[0];
  EXPECT_EQ(c.kind, MoldingKind::Cornice);
  EXPECT_EQ(c.size, (Pair{60, 40}));
  EXPECT_EQ(c.piece, 2000);
  // Without a room or a right wall the right end is open, so the path runs along the fronts at z =
  // 300 and then back to the wall at z = 0. The left end has no such return. The size checked
  // above is the default, as the request gives none.
  EXPECT_EQ(c.path, (std::vector<Point>{{0, 2120, 300}, {1800, 2120, 300}, {1800, 2120, 0}}));
}

TEST(KitchenDecor, CountertopPlinthTurnsAtTheWalls) {
  ProjectHistory h = test::sample_project_history();
  h.project.room = Room{.width = 3000, .depth = 2500};
  // Five units of 600 fill the 3000 mm room from wall to wall, so the countertop touches both side
  // walls.
  ASSERT_FALSE(run_kitchen(h, R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16"},
      "base": [{"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"}],
      "top_plinth": {"profile": "TP"}})")
                   .starts_with("error"));
  ASSERT_EQ(h.project.countertops.size(), 2u);
  ASSERT_EQ(h.project.moldings.size(), 1u);
  EXPECT_EQ(h.project.moldings[0].size, (Pair{30, 30}));
  // One path covers both countertops without a break at their joint. It starts at the front of the
  // right wall, follows the back wall and comes forward along the left one, staying at the height
  // of the countertop's upper face.
  EXPECT_EQ(h.project.moldings[0].path,
            (std::vector<Point>{{3000, 836, 600}, {3000, 836, 0}, {0, 836, 0}, {0, 836, 600}}));
  // The front wall is the origin's z plus the room's depth, 0 + 2500.
  EXPECT_EQ(h.project.kitchen_decor->front_wall, 2500);
  EXPECT_TRUE(h.project.kitchen_decor->has_right);
}

// A stand-in command that changes the decor's first unit, or removes what the decor made.
Result<json::Value> widen_first_unit(Project& p, std::string_view, const json::Value&) {
  p.cabinets[0].width = 800;
  return json::Value();
}
Result<json::Value> remove_first_molding(Project& p, std::string_view, const json::Value&) {
  p.moldings.erase(p.moldings.begin());
  return json::Value();
}
// Changes nothing the decor is measured on, so it must leave the decor's ids as they are.
Result<json::Value> rename(Project& p, std::string_view, const json::Value&) {
  p.name = "Kitchen";
  return json::Value();
}

// Goes through three cases on one project: an unrelated change keeps the decor, a changed unit has
// it laid anew, and a removed piece ends it.
TEST(KitchenDecor, LaidAgainWhenItsUnitsChange) {
  ProjectHistory h = test::sample_project_history();
  ASSERT_FALSE(run_kitchen(h, R"({"material": "Chipboard 16", "base": [{"kind": "base"}, {"kind": "base"}],
      "plinth": {"profile": "S"}, "cornice": {"profile": "C"}, "wall": [{"kind": "wall"}]})")
                   .starts_with("error"));
  const std::vector<Id> made = h.project.kitchen_decor->made;
  ASSERT_EQ(made.size(), 3u);
  ASSERT_TRUE(run_command(h, "stand-in", json::Object{}, rename));
  EXPECT_EQ(h.project.kitchen_decor->made, made);

  ASSERT_TRUE(run_command(h, "stand-in", json::Object{}, widen_first_unit));
  const KitchenDecor& decor = *h.project.kitchen_decor;
  ASSERT_EQ(decor.made.size(), 3u);
  EXPECT_EQ(h.project.moldings.size(), 3u);  // one decor set, the old one removed
  // Three units and three new moldings. Ids of the removed set must not stay in the list, because
  // a later run with replace removes what it names.
  EXPECT_EQ(h.project.kitchen_built.size(), 6u);
  for (Id id : decor.made) EXPECT_EQ(std::ranges::count(h.project.kitchen_built, id), 1) << id;
  // The line now ends at 800, the new width of the first unit.
  EXPECT_EQ(path_of(h.project, decor.made[0]), (std::vector<Point>{{0, 0, 560}, {800, 0, 560}}));

  // Taking away one decor piece drops the record, so the decor is not laid again over the user's
  // choice. The other two moldings stay as ordinary ones.
  ASSERT_TRUE(run_command(h, "stand-in", json::Object{}, remove_first_molding));
  EXPECT_FALSE(h.project.kitchen_decor);
  EXPECT_EQ(h.project.moldings.size(), 2u);
}

}  // namespace
}  // namespace velk
