/*
 * Runs the tree, fastener and furniture commands as JSON text against a small project and compares
 * the replies, error wording included, with the expected ones. The command tests hand a list of
 * steps to run_steps, which must come back with an empty list, and then look at the project
 * itself. Steps run in order on one history, so a later step depends on what earlier ones added or
 * removed, and the numbers in the replies follow from that order. The first two tests share the
 * panels, block and cabinet that joinable_history sets up.
 */
#include "core/design/tree_commands.h"

#include <gtest/gtest.h>

#include "core/bazis/testing/model_fixtures.h"
#include "core/design/testing/commands.h"
#include "core/model/queries.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using test::run_steps;
using test::Step;

// Side 1 (x 0…16), bottom 2 resting its edge on the side's face, block 3 holding panel 4 with
// two grooves, cabinet 5.
ProjectHistory joinable_history() {
  // Cabinet 5 holds the highest number at first, so the two panels added below become 6 and 7.
  Project p = test::sample_project();
  p.cabinets = {test::sample_cabinet(5)};
  ProjectHistory h{p};
  EXPECT_EQ(test::run_text(h, "panel.add", R"({"material": "Chipboard 16", "plane": "vertical", "size": [560, 720]})"),
            R"({"id":6})");
  // The side ends at x = 16 and the bottom starts there, so the bottom's edge lies exactly on the
  // side's face. That contact is what makes 6 and 7 a joint.
  EXPECT_EQ(test::run_text(h, "panel.add",
                           R"({"material": "Chipboard 16", "plane": "horizontal", "size": [568, 560],
                               "position": [16, 0, 0]})"),
            R"({"id":7})");
  FreePanel grooved = test::sample_panel(4);
  // Far off along x, so that panel 4 touches neither 6 nor 7 and can serve as the pair that does
  // not join.
  grooved.frame.origin = {2000, 0, 0};
  grooved.grooves = {Groove{.name = "A", .path = {Pair{0, 20}, Pair{600, 20}}, .across = {0, 4}, .z = {0, 8}},
                     Groove{.name = "B", .path = {Pair{0, 40}, Pair{600, 40}}, .across = {0, 4}, .z = {0, 8}}};
  // Put into the tree directly, because the tests need the fixed numbers 3 and 4 and a command
  // would hand out its own.
  h.project.objects.push_back(Object{Block{.id = 3, .name = "Box", .children = {Object{grooved}}}});
  return h;
}

TEST(TreeCommands, PanelsAndBlocksByNumber) {
  ProjectHistory h = joinable_history();
  // Block 3 and cabinet 5 are not panels and panel 4 is not a block, so the wrong command refuses
  // each. 4294967299 is 2^32 + 3 and would name block 3 if it were cut to 32 bits. An id given
  // twice is accepted, and groove indexes count from 0, so with two grooves index 2 is already
  // past the end.
  const std::vector<Step> steps = {
      {"panel.set", R"({"id": 3, "name": "X"})", "error: no part 3"},
      {"panel.set", R"({"id": 5, "name": "X"})", "error: no part 5"},
      {"block.set", R"({"id": 4, "name": "X"})", "error: no block 4"},
      {"block.remove", R"({"id": 4294967299})", "error: no block 4294967299"},
      {"panel.set", R"({"id": 4, "kind": "lid"})",
       "error: parameters: unknown variant `lid`, expected one of `body`, `back`, `door`, `drawer`"},
      {"panel.set", R"({"id": 4, "name": "Shelf", "id": 4})", "null"},
      {"block.set", R"({"id": 3, "name": "Crate", "children": []})", "null"},
      {"panel.groove_remove", R"({"id": 4, "index": 2})", "error: the panel has 2 grooves, there is no groove 2"},
      {"panel.groove_remove", R"({"id": 3, "index": 0})", "error: no panel 3"},
      {"panel.groove_remove", R"({"id": 4, "index": 0})", "null"},
      {"panel.remove", R"({"id": 3})", "error: no part 3"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  const Block& block = std::get<Block>(find_object(h.project.objects, 3)->v);
  EXPECT_EQ(block.name, "Crate");
  // The empty children list sent along with the new name had no effect: panel 4 is still inside.
  ASSERT_EQ(block.children.size(), 1u);
  const FreePanel& panel = std::get<FreePanel>(block.children[0].v);
  EXPECT_EQ(panel.name, "Shelf");
  ASSERT_EQ(panel.grooves.size(), 1u);
  // Index 0 took groove A away, so B is now the first.
  EXPECT_EQ(panel.grooves[0].name, "B");
  ASSERT_EQ(test::run_text(h, "panel.remove", R"({"id": 4})"), "null");
  // The panel is removed from inside the block, which itself stays. The block is looked up anew,
  // since the command may have moved what the earlier reference pointed to.
  EXPECT_TRUE(std::get<Block>(find_object(h.project.objects, 3)->v).children.empty());
  ASSERT_EQ(test::run_text(h, "block.remove", R"({"id": 3})"), "null");
  EXPECT_EQ(find_object(h.project.objects, 3), nullptr);
}

TEST(TreeCommands, FastenersJoinTreePanels) {
  ProjectHistory h = joinable_history();
  // The refused adds use up no number, so the first good one gets 8. A non-boolean `outside` is
  // let through by fastener.add but refused by fastener.set. Without `ids`, fastener.auto chooses
  // no panels and adds nothing. Once fastener 8 is removed its number is free again, and the
  // second automatic run finds the joint already taken.
  const std::vector<Step> steps = {
      {"fastener.add", R"({"kind": "Nail", "a": 6, "b": 7})", "error: no fastener “Nail” in the catalogue"},
      {"fastener.add", R"({"kind": "Confirmat 7x50", "a": 5, "b": 7})", "error: no panel 5"},
      {"fastener.add", R"({"kind": "Confirmat 7x50", "a": 6, "b": 4})",
       "error: panels 6 and 4 do not join: the edge of one must touch the face of the other"},
      {"fastener.add", R"({"kind": "Confirmat 7x50", "a": 6, "b": 7, "positions": ["x"]})",
       "error: positions: invalid type: string \"x\", expected f64"},
      // The bottom's edge rests on the side: given either way round, kept as given.
      {"fastener.add", R"({"kind": "Confirmat 7x50", "a": 7, "b": 6, "outside": "yes"})", R"({"id":8})"},
      {"fastener.set", R"({"id": 8, "outside": "yes"})", "error: outside: true or false"},
      {"fastener.set", R"({"id": 9, "outside": true})", "error: no fastener 9"},
      {"fastener.set", R"({"id": 8, "outside": true})", "null"},
      {"fastener.auto", R"({"kind": "Dowel 8x30", "ids": "6"})",
       "error: ids: invalid type: string \"6\", expected a sequence"},
      {"fastener.auto", R"({"kind": "Dowel 8x30"})", R"({"ids":[]})"},
      {"fastener.remove", R"({"id": 8})", "null"},
      {"fastener.remove", R"({"id": 8})", "error: no fastener 8"},
      {"fastener.auto", R"({"kind": "Dowel 8x30", "ids": [6, 7]})", R"({"ids":[8]})"},
      {"fastener.auto", R"({"kind": "Dowel 8x30", "ids": [6, 7]})", R"({"ids":[]})"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  // Only the automatic dowel is left: the Confirmat was removed by hand and the repeated run added
  // none.
  ASSERT_EQ(h.project.fasteners.size(), 1u);
  EXPECT_EQ(h.project.fasteners[0].kind, "Dowel 8x30");
  // The hole planning's bound on one joint holds for positions given by hand.
  std::string many = R"({"kind": "Confirmat 7x50", "a": 6, "b": 7, "positions": [1)";
  // The string already holds one position, and i from 2 to 1001 adds 1000 more, 1001 in all and
  // one over the bound. The remainder keeps these values between 0 and 499.
  for (int i = 2; i <= 1001; ++i) many += ", " + std::to_string(i % 500);
  // Fastener 8 is still in the project, so the message speaks of the refused one as 9.
  const std::vector<Step> bounded = {
      {"fastener.add", many + "]}", "error: fastener 9: 1001 positions is more than 1000 fasteners per joint"}};
  EXPECT_EQ(run_steps(h, bounded), std::vector<std::string>{});
}

TEST(TreeCommands, FastenerDefinitionsKeepThePlannersBounds) {
  ProjectHistory h{test::sample_project()};
  const std::string hole =
      R"("offset": 50, "holes": [{"panel": "a", "at": [0, 0, 0], "dir": [0, 0, 1], "diameter": 5, "depth": 10}])";
  // The shared fields come first, so a key repeated in `rest` takes effect over them: the case
  // with offset -1 counts on this to replace offset 50.
  const auto def = [&](std::string_view rest) {
    return "{\"name\": \"Pin\", " + hole + ", " + std::string(rest) + "}";
  };
  // One message covers an empty hole list, a step of 0, a negative offset, a min of 0 and a min
  // above max.
  const std::string required = "error: fastener: holes, step > 0, offset ≥ 0, 1 ≤ min ≤ max are required";
  // This message also answers a negative price, although its wording does not mention one.
  const std::string spare = "error: fastener: grid ≥ 0 and at most 10 spare holes each way are required";
  // Each refused case breaks one bound and leaves the other fields valid. The last two steps both
  // define Pin, with steps 100 and 50, to show that the second replaces the first.
  const std::vector<Step> steps = {
      {"fastener.def", R"({"name": 5})", "error: fastener: invalid type: integer `5`, expected a string"},
      {"fastener.def", def(R"("step": 100, "min": 0, "max": 2)"), required},
      {"fastener.def", def(R"("step": 0, "min": 1, "max": 2)"), required},
      {"fastener.def", def(R"("step": 100, "min": 3, "max": 2)"), required},
      {"fastener.def", R"({"name": "Pin", "holes": [], "offset": 50, "step": 100, "min": 1, "max": 2})", required},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "offset": -1)"), required},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "rows": [11, 0])"), spare},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "price": -1)"), spare},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "grid": -32)"), spare},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 1001)"),
       "error: fastener “Pin”: max 1001 is more than 1000 fasteners per joint"},
      {"fastener.def", def(R"("step": 100, "min": 1, "max": 2, "grid": 0)"), "null"},
      {"fastener.def", def(R"("step": 50, "min": 1, "max": 3, "grid": 32)"), "null"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  const std::vector<Def>& defs = h.project.fastener_defs;
  ASSERT_GT(defs.size(), 1u);
  EXPECT_EQ(defs.front().name, "Confirmat 7x50");  // the built-in ones came in first
  EXPECT_EQ(defs.back().name, "Pin");
  EXPECT_EQ(defs.back().step, 50);
  // Exactly one Pin, so the second definition did not get appended beside the first.
  EXPECT_EQ(std::ranges::count(defs, std::string("Pin"), &Def::name), 1);
}

TEST(TreeCommands, HardwareModelsLandWithTheirBoxCornerOnThePosition) {
  test::TestFolder dir;
  // A plate whose box runs from (-10, 0, 5).
  const test::WNode model =
      test::obj("Model", {test::panel("Plate", 2, test::rect_segs(0, 0, 20, 30), {test::trans({-10, 0, 5})})});
  test::make_file(dir / "Plate.fr3d", test::b3d_file({test::obj("Document", {model})}));
  test::make_file(dir / "text.fr3d", "not a model");
  const std::string plate = (dir / "Plate.fr3d").string(), text = (dir / "text.fr3d").string();
  // The path goes into the JSON text as it is, without escaping, so it must hold no quote or
  // backslash.
  const auto at = [&](const std::string& path, std::string_view rest) {
    return "{\"path\": \"" + path + "\"" + std::string(rest) + "}";
  };
  ProjectHistory h{test::sample_project()};
  // With cabinet 4 in the project the first model placed gets number 5; the refused steps before
  // it take none.
  h.project.cabinets = {test::sample_cabinet(4)};
  const std::vector<Step> steps = {
      {"furniture.add", R"({"path": 5})", "error: “path” must be a string"},
      {"furniture.add", at(text, ""), "error: " + text + ": b3d: no BZ85 signature (offset 0)"},
      {"furniture.add", at(plate, R"(, "position": [1, 2])"),
       "error: position: invalid length 2, expected an array of length 3"},
      {"furniture.add", at(plate, R"(, "position": [100, 0, 0])"), R"({"id":5})"},
      {"furniture.add", at(plate, R"(, "name": "Hinge")"), R"({"id":6})"},
  };
  EXPECT_EQ(run_steps(h, steps), std::vector<std::string>{});
  const Furniture& placed = std::get<Furniture>(find_object(h.project.objects, 5)->v);
  // The origin is the position less the low corner of the box: 100 - (-10) = 110 along x, 0 along
  // y and 0 - 5 = -5 along z.
  EXPECT_EQ(placed.frame, (Frame{{110, 0, -5}}));
  EXPECT_EQ(placed.name, "Plate");
  EXPECT_EQ(placed.source, plate);
  // The box stays in the model's own coordinates; only the frame carries the placement.
  EXPECT_EQ(placed.lo, (Point{-10, 0, 5}));
  const Furniture& named = std::get<Furniture>(find_object(h.project.objects, 6)->v);
  EXPECT_EQ(named.name, "Hinge");
  // Without a position the low corner lands on zero, so the origin is the low corner negated.
  EXPECT_EQ(named.frame.origin, (Point{10, 0, -5}));
}

TEST(PartChosen, OnlyTreePanelsAndListedOnes) {
  BuiltPart unit_part;
  unit_part.object = 3;
  BuiltPart tree_part;
  tree_part.object = 1;
  tree_part.panel = 8;
  EXPECT_FALSE(part_chosen(unit_part, std::nullopt));
  // The list holds both its object number 3 and its panel number 0, yet a part without a tree
  // panel is still not chosen.
  EXPECT_FALSE(part_chosen(unit_part, std::vector<Id>{0, 3}));
  EXPECT_TRUE(part_chosen(tree_part, std::nullopt));
  EXPECT_TRUE(part_chosen(tree_part, std::vector<Id>{2, 8}));
  // The list is matched against the panel number, 8, and not against the object number, 1.
  EXPECT_FALSE(part_chosen(tree_part, std::vector<Id>{1}));
}

}  // namespace
}  // namespace velk
