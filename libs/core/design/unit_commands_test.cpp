/*
 * Drives the cabinet, shelf, partition, countertop and corner unit commands with JSON text and
 * checks both the replies and the records left in the project. Each test prepares a project, runs
 * its steps in order on one history and then reads the final state, so numbers and list indexes
 * depend on the steps before. Error cases stand among the good ones, so the final state also shows
 * that a refused step changed nothing.
 */
#include "core/design/unit_commands.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"

namespace velk {
namespace {

using test::run_steps;
using test::Step;

// The braces are left out so that a step can append its own id, name or edge.
const std::string base = R"("width": 600, "height": 720, "depth": 560, "material": "Chipboard 16")";

TEST(CabinetCommands, AddSetRemove) {
  Project p = test::sample_project();
  p.materials[0].edge = "PVC 0.4";
  // Corner 4 holds the highest number, so the first cabinet becomes 5. It also shows that
  // cabinet.set and cabinet.remove do not take another kind's number.
  p.corners = {Corner{.id = 4, .name = "Corner", .width_x = 900, .width_z = 900, .height = 720, .depth = 560,
                      .material = "Chipboard 16"}};
  ProjectHistory h{p};
  // The id of 1 sent with the first good cabinet is replaced by 5. For cabinet.set, 5.0 does not
  // count as a whole number, and 4294967301 is 2^32 + 5, which must not be taken for cabinet 5. An
  // id given twice is accepted.
  const std::vector<Step> steps = {
      {"cabinet.add", "[600, 720]", "error: the parameters must be an object"},
      {"cabinet.add", R"({"width": "600"})", "error: cabinet: invalid type: string \"600\", expected f64"},
      {"cabinet.add", "{" + base + R"(, "id": 1})", R"({"id":5})"},
      {"cabinet.add", "{" + base + R"(, "name": "Tall", "edge": "PVC 2"})", R"({"id":6})"},
      {"cabinet.set", R"({"id": 5.0})", "error: “id” must be a whole number ≥ 0"},
      {"cabinet.set", R"({})", "error: the “id” parameter is missing"},
      {"cabinet.set", R"({"id": 4, "width": 500})", "error: no cabinet 4"},
      {"cabinet.set", R"({"id": 4294967301, "width": 500})", "error: no cabinet 4294967301"},
      {"cabinet.set", R"({"id": 5, "width": "wide"})",
       "error: parameters: invalid type: string \"wide\", expected f64"},
      {"cabinet.set", R"({"id": 5, "width": 500, "id": 5})", "null"},
      {"cabinet.remove", R"({"id": 4})", "error: no cabinet 4"},
      {"cabinet.remove", R"({"id": 6})", "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  ASSERT_EQ(h.project.cabinets.size(), 1u);
  const Cabinet& c = h.project.cabinets[0];
  EXPECT_EQ(c.id, 5u);
  // No name was sent, so it is made from the number.
  EXPECT_EQ(c.name, "Cabinet 5");
  EXPECT_EQ(c.width, 500);
  EXPECT_EQ(c.edge, "PVC 0.4");  // from its material
}

TEST(CabinetCommands, ShelvesAndPartitions) {
  Project p = test::sample_project();
  p.cabinets = {test::sample_cabinet(1)};
  ProjectHistory h{p};
  // Cabinet 9 does not exist, yet the first step complains about the height, because that is read
  // before the cabinet is looked up. Sections 1.5 and "1" are accepted without an error. Removing
  // shelf 1 takes the second of the three, the one at height 500.
  const std::vector<Step> steps = {
      {"shelf.add", R"({"cabinet": 9})", "error: the “height” parameter is missing"},
      {"shelf.add", R"({"cabinet": 9, "height": 300})", "error: no cabinet 9"},
      {"shelf.add", R"({"height": 300})", "error: the “cabinet” parameter is missing"},
      {"shelf.remove", R"({"cabinet": 1, "index": 0})", "error: no shelf 0"},
      {"partition.add", R"({"cabinet": 1, "x": "300"})", "error: “x” must be a number"},
      {"partition.add", R"({"cabinet": 1, "x": 292})", "null"},
      {"shelf.add", R"({"cabinet": 1, "height": 300, "section": 1.5})", "null"},
      {"shelf.add", R"({"cabinet": 1, "height": 500, "section": "1"})", "null"},
      {"shelf.add", R"({"cabinet": 1, "height": 200, "section": 1})", "null"},
      {"shelf.remove", R"({"cabinet": 1, "index": 1})", "null"},
      {"partition.remove", R"({"cabinet": 1, "index": 1})", "error: no partition 1"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  // Nothing is checked by the command itself: the builder refuses what does not fit.
  const Project before = h.project;
  // Only the start of the message is compared, since the refusal comes from the rebuild and not
  // from the command.
  EXPECT_TRUE(test::run_text(h, "partition.add", R"({"cabinet": 1, "x": 5000})").starts_with("error: "));
  // The command had already appended the partition when the rebuild refused it, so equality shows
  // that the edit was undone.
  EXPECT_EQ(h.project, before);
  // Section 1.5 was stored as 0, and the shelf at 200 moved up when the one at 500 went.
  EXPECT_EQ(h.project.cabinets[0].shelves,
            (std::vector<Shelf>{Shelf{.section = 0, .height = 300}, Shelf{.section = 1, .height = 200}}));
  EXPECT_EQ(h.project.cabinets[0].partitions, std::vector<double>{292});
}

TEST(CountertopAndCornerCommands, RecordRulesByNumber) {
  Project p = test::sample_project();
  // Its edge differs from the PVC 0.4 that some steps send, so a check can tell a default from a
  // given edge.
  p.materials.push_back(Material{.name = "Worktop 38", .thickness = 38, .edge = "PVC 2"});
  ProjectHistory h{p};
  const std::string top = R"("material": "Worktop 38", "length": 1200, "depth": 600)";
  const std::string corner =
      R"("width_x": 900, "width_z": 900, "height": 720, "depth": 560, "material": "Chipboard 16")";
  const std::vector<Step> steps = {
      {"countertop.add", "{" + top + "}", R"({"id":1})"},
      {"countertop.add", "{" + top + R"(, "edge": "PVC 0.4", "name": "Island"})", R"({"id":2})"},
      {"countertop.set", R"({"id": 7, "length": 900})", "error: Countertop: no number 7"},
      {"countertop.set", R"({"id": 1, "length": 900})", "null"},
      {"countertop.remove", R"({"id": 2})", "null"},
      {"corner.add", "[1]", "error: the parameters must be an object"},
      // Number 2 is free again once countertop 2 is gone.
      {"corner.add", "{" + corner + R"(, "id": 1})", R"({"id":2})"},
      {"corner.set", R"({"id": 2, "height": 700})", "null"},
      {"corner.set", R"({"id": 2, "height": "x"})", "error: parameters: invalid type: string \"x\", expected f64"},
      {"corner.remove", R"({"id": 1})", "error: Corner unit: no number 1"},
      {"corner.remove", R"({"id": 4294967299})", "error: Corner unit: no number 4294967299"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  ASSERT_EQ(h.project.countertops.size(), 1u);
  EXPECT_EQ(h.project.countertops[0].name, "Countertop 1");
  // Taken from the material when the countertop was added, and kept when the length was changed.
  EXPECT_EQ(h.project.countertops[0].edge, "PVC 2");
  EXPECT_EQ(h.project.countertops[0].length, 900);
  ASSERT_EQ(h.project.corners.size(), 1u);
  // The id of 1 sent with the corner was replaced: countertop 1 was the highest number left, so
  // the corner got 2.
  EXPECT_EQ(h.project.corners[0].id, 2u);
  EXPECT_EQ(h.project.corners[0].name, "Corner unit 2");
  // The later step with height "x" failed and left 700 in place.
  EXPECT_EQ(h.project.corners[0].height, 700);
  ASSERT_EQ(test::run_text(h, "countertop.add", "{" + top + R"(, "edge": "PVC 0.4"})"), R"({"id":3})");
  // Countertop 2 was removed, so the new number 3 sits at index 1. Its given edge wins over the
  // material's PVC 2.
  EXPECT_EQ(h.project.countertops[1].edge, "PVC 0.4");
}

}  // namespace
}  // namespace velk
