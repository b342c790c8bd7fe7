/*
 * Runs lists of commands against a project held in a ProjectHistory, comparing each reply as text
 * and then checking the state left behind. A step gives the command name, its JSON parameters and
 * the expected reply, where a refusal starts with "error: ". The steps of one list share one
 * project, so indices, ids and names made by early steps are what later ones refer to, and
 * reordering the steps changes the expected replies.
 */
#include "core/design/project_commands.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"

namespace velk {
namespace {

using test::run_steps;
using test::Step;

ProjectHistory history_with(Project p) { return ProjectHistory{std::move(p)}; }

TEST(GuideCommands, MergeNearLinesAndShiftIndices) {
  ProjectHistory h = history_with(test::sample_project());
  const std::vector<Step> steps = {
      {"guide.add", R"({"axis": "x", "at": 1000})", R"({"index":0})"},
      {"guide.add", R"({"axis": "x", "at": 1000.4})", R"({"index":0})"},
      {"guide.add", R"({"axis": "x", "at": 1000.5})", R"({"index":1})"},
      {"guide.add", R"({"axis": "y", "at": 1000})", R"({"index":2})"},
      {"guide.add", R"(["z", 50])", R"({"index":3})"},
      {"guide.add", R"({"axis": "x"})", "error: guide: missing field `at`"},
      {"guide.set", R"({})", "error: the “at” parameter is missing"},
      {"guide.set", R"({"at": 5})", "error: the “index” parameter is missing"},
      {"guide.set", R"({"at": 5, "index": 4})", "error: no guide 4"},
      // Moving line 1 next to line 0 on the same axis merges it away.
      {"guide.set", R"({"at": 999.6, "index": 1})", "null"},
      {"guide.set", R"({"at": 2000, "index": 0})", "null"},
      {"guide.remove", R"({"index": 3})", "error: no guide 3"},
      {"guide.remove", R"({"index": 0})", "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  EXPECT_EQ(h.project.guides, (std::vector<Guide>{{"y", 1000}, {"z", 50}}));
  EXPECT_EQ(test::run_text(h, "guide.clear", "{}"), "null");
  EXPECT_TRUE(h.project.guides.empty());
}

// A number is refused rather than turned into text, and the spaces around a name are kept, unlike
// those around collection names.
TEST(ProjectRename, TakesAnyTextAndRefusesOthers) {
  ProjectHistory h = history_with(test::sample_project());
  EXPECT_EQ(run_steps(h, {{"project.rename", R"({"name": 5})", "error: “name” must be a string"},
                          {"project.rename", R"({"name": "  Kitchen  "})", "null"}}),
            std::vector<std::string>{});
  EXPECT_EQ(h.project.name, "  Kitchen  ");
}

// An `id` given to `molding.add` is ignored: the plinth asks for 40 and gets 2. The refused socle
// already carries its default name, "Socle 3", in the error. Setting a field takes a repeated `id`
// key without complaint, and an unknown id is an error for both set and remove.
TEST(MoldingCommands, AddNamesByKindAndEveryMoldingKeepsItsRules) {
  ProjectHistory h = history_with(test::sample_project());
  // Has no braces of its own, because it is spliced in before the closing brace of each record
  // that needs a valid path and size.
  const std::string run = R"("path": [[0, 2000, 0], [1000, 2000, 0]], "size": [80, 60])";
  const std::vector<Step> steps = {
      {"molding.add", "{}", "error: the “kind” parameter is missing"},
      {"molding.add", R"({"kind": "crown"})",
       "error: kind: unknown variant `crown`, expected one of `cornice`, `plinth`, `socle`, `profile`"},
      {"molding.add", R"({"kind": "cornice", "profile": "C-60", )" + run + "}", R"({"id":1})"},
      {"molding.add", R"({"kind": "plinth", "profile": "P-30", "id": 40, )" + run + "}", R"({"id":2})"},
      {"molding.add", R"({"kind": "socle", "profile": " ", )" + run + "}",
       "error: “Socle 3”: the profile's name is empty"},
      {"molding.add", R"({"kind": "profile", "profile": "X"})", "error: Profile: missing field `path`"},
      {"molding.set", R"({"id": 9, "piece": 3000})", "error: Molding: no number 9"},
      {"molding.set", R"({"id": 1, "size": [80, 0]})",
       "error: “Cornice 1”: height and depth must be greater than zero, the bought length not negative"},
      {"molding.set", R"({"id": 1, "id": 1, "piece": 3000, "name": "Top"})", "null"},
      {"molding.remove", R"({"id": 2})", "null"},
      {"molding.remove", R"({"id": 2})", "error: Molding: no number 2"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  // Molding 2 was removed and the refused adds left nothing behind, so only number 1 is left, with
  // the fields of its last accepted change.
  ASSERT_EQ(h.project.moldings.size(), 1u);
  EXPECT_EQ(h.project.moldings[0].name, "Top");
  EXPECT_EQ(h.project.moldings[0].piece, 3000);
}

// The change to molding 2 is valid by itself, yet the reply names molding 1, whose path has a
// single point. The list is filled directly because `molding.add` would refuse such a record.
TEST(MoldingCommands, ABrokenMoldingRefusesChangesToAnother) {
  Project p = test::sample_project();
  p.moldings = {Molding{.id = 1, .name = "Bad", .profile = "C", .path = {{0, 0, 0}}, .size = {10, 10}},
                Molding{.id = 2, .name = "Good", .profile = "C", .path = {{0, 0, 0}, {500, 0, 0}}, .size = {10, 10}}};
  ProjectHistory h = history_with(p);
  EXPECT_EQ(test::run_text(h, "molding.set", R"({"id": 2, "piece": 100})"),
            "error: “Bad”: a path needs two points or more");
}

// Names are trimmed both when saving and when looking up, so "  Line A " is found as "Line A". Ids
// that match nothing are no error here: [77] just changes 0. Line A changes the three cabinets but
// not the countertop, as it names no countertop material; Line B with ids 1 and 4 counts the
// cabinet and the countertop.
TEST(CollectionCommands, SaveRemoveAndApply) {
  Project p = test::sample_project();
  p.cabinets = {test::sample_cabinet(1), test::sample_cabinet(2), test::sample_cabinet(3)};
  // Only this cabinet gets a back and a door, so that it can be compared with the first one, which
  // has neither.
  p.cabinets[1].back = "Chipboard 16";
  p.cabinets[1].doors = 1;
  p.countertops = {Countertop{.id = 4, .name = "Top", .material = "Chipboard 16", .length = 1200, .depth = 600}};
  ProjectHistory h = history_with(p);
  const std::vector<Step> steps = {
      {"collection.save", R"({"name": "Oak", "material": "Oak 18"})", "error: no material “Oak 18”"},
      {"collection.save", R"({"name": "Oak", "edge": "ABS"})", "error: no edge banding “ABS”"},
      {"collection.save", R"({"name": "Oak", "material": 5})",
       "error: collection: invalid type: integer `5`, expected a string"},
      {"collection.save",
       R"({"name": "  Line A ", "door_material": "MDF 19", "back": "MDF 19", "edge": "PVC 2", "handle": {"centres": 128}})",
       "null"},
      {"collection.apply", R"({"name": "Line A ", "ids": [77]})", R"({"changed":0})"},
      {"collection.apply", R"({"name": "Line A", "ids": "1"})",
       "error: ids: invalid type: string \"1\", expected a sequence"},
      {"collection.apply", R"({"name": "Line A "})", R"({"changed":3})"},
      {"collection.save", R"({"name": "Line B", "countertop": "MDF 19"})", "null"},
      {"collection.apply", R"({"name": "Line B", "ids": [1, 4]})", R"({"changed":2})"},
      {"collection.remove", R"({"name": "Line C"})", "error: no collection “Line C”"},
      {"collection.remove", R"({"name": " Line B"})", "null"},
      {"collection.apply", R"({"name": "Line B"})", "error: no collection “Line B”"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  const auto& cabinets = h.project.cabinets;
  // The refused "Oak" saves stored nothing and Line B was removed again, which leaves Line A
  // alone.
  ASSERT_EQ(h.project.pricing.collections.size(), 1u);
  EXPECT_EQ(h.project.pricing.collections[0].name, "Line A");
  // Every cabinet takes the fronts and banding; only the one with a back takes the back, and
  // only the one with doors takes the handle.
  EXPECT_EQ(cabinets[0].door_material, "MDF 19");
  // Line B was applied to this cabinet after Line A, so this also shows that fields a collection
  // lacks leave the earlier values in place.
  EXPECT_EQ(cabinets[0].edge, "PVC 2");
  EXPECT_EQ(cabinets[0].back, std::nullopt);
  EXPECT_EQ(cabinets[0].handle, std::nullopt);
  EXPECT_EQ(cabinets[1].back, "MDF 19");
  ASSERT_TRUE(cabinets[1].handle);
  EXPECT_EQ(cabinets[1].handle->centres, 128);
  EXPECT_EQ(h.project.countertops[0].material, "MDF 19");
}

}  // namespace
}  // namespace velk
