/*
 * Sends kitchen.run as command text to a sample project and compares both the reply and the
 * project left behind: cabinets, countertops, the list of built ids and the undo steps. Refusals
 * are tables of command, parameters and expected reply, run in order on one history. The remaining
 * tests mostly start a fresh history for each kitchen, because ids and positions are compared as
 * exact numbers. The support functions and extra_unit_params are called directly, without a
 * command.
 */
#include "core/design/kitchen_run.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/design/kitchen_run_support.h"

namespace velk {
namespace {

using test::run_text;

// The id must belong to a cabinet in the project, because the iterator found is dereferenced
// without comparing it to the end.
const Cabinet& cabinet(const Project& p, Id id) { return *std::ranges::find(p.cabinets, id, &Cabinet::id); }

// Start and end along X, read from the position and length alone. Rotation is ignored, so the
// spans mean something only for pieces on the back wall.
std::vector<std::pair<double, double>> countertop_spans(const Project& p) {
  std::vector<std::pair<double, double>> out;
  for (const Countertop& t : p.countertops) out.emplace_back(t.position[0], t.position[0] + t.length);
  return out;
}

TEST(KitchenRun, Refusals) {
  // One history serves the whole table, so each refusal is also checked after the ones before it.
  // The length case shows the rounding: units of 1800 + 1200 reach 3000 against 2999.4, an excess
  // of 0.6, and the message prints 2999 and 1.
  ProjectHistory h = test::sample_project_history();
  const std::vector<test::Step> steps = {
      {"kitchen.run", "[]", "error: the parameters must be an object"},
      {"kitchen.run", "{}", "error: kitchen.run: give base and/or wall units"},
      {"kitchen.run", R"({"base": [], "wall": []})", "error: kitchen.run: give base and/or wall units"},
      {"kitchen.run", R"({"left": 5})", "error: left: {base?, wall?, start?, wall_start?}"},
      {"kitchen.run", R"({"base": {"kind": "base"}})", "error: base: a list of units"},
      {"kitchen.run", R"({"base": null})", "error: base: a list of units"},
      {"kitchen.run", R"({"left": {"wall": "wall"}})", "error: wall: a list of units"},
      {"kitchen.run", R"({"origin": null, "base": [{"kind": "base"}]})",
       "error: origin: invalid type: null, expected an array of length 3"},
      {"kitchen.run", R"({"material": "Chipboard 16", "base": [{"gap": 0}]})", "error: gap: a width in mm"},
      {"kitchen.run", R"({"material": "Chipboard 16", "base": [{"gap": "x"}]})", "error: gap: a width in mm"},
      {"kitchen.run", R"({"material": "Chipboard 16", "base": [3]})", "error: a unit: {kind, width?, …} or {gap: width}"},
      {"kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base", "cutout": 4}]})",
       "error: cutout: invalid type: integer `4`, expected struct RunCutout"},
      {"kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "countertop": "Oak"})",
       "error: countertop: {material, depth?: 600, edge?, corner?: butt|wing}"},
      {"kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "countertop": {"material": "Oak"}})",
       "error: no material “Oak”"},
      {"kitchen.run",
       R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "countertop": {"material": "Chipboard 16", "corner": null}})",
       "error: countertop corner: butt or wing"},
      {"kitchen.run", R"({"base": [{"kind": "base", "width": 1800, "material": "Chipboard 16"}, {"kind": "base", "width": 1200, "material": "Chipboard 16"}], "length": 2999.4})",
       "error: the back wall is 2999 mm: its units reach 3000 mm, 1 mm too long"},
      {"kitchen.run", R"({"base": [{"kind": "tall", "material": "Chipboard 16"}], "plinth": {"recess": 4}})",
       "error: plinth: a material"},
  };
  EXPECT_EQ(test::run_steps(h, steps), std::vector<std::string>{});
}

TEST(KitchenRun, WallLengthsAndTheRoom) {
  // The units add up to 1800 + 1201 = 3001, which fits the given length of 3001.6 but not a room
  // 3000 wide.
  const std::string units = R"("material": "Chipboard 16", "base": [{"kind": "base", "width": 1800}, {"kind": "base", "width": 1201}])";
  ProjectHistory h = test::sample_project_history();
  EXPECT_FALSE(run_text(h, "kitchen.run", "{" + units + R"(, "length": 3001.6})").starts_with("error"));
  h = test::sample_project_history();
  h.project.room = Room{.width = 3000, .depth = 2500};
  EXPECT_EQ(run_text(h, "kitchen.run", "{" + units + "}"),
            "error: the back wall is 3000 mm: its units reach 3001 mm, 1 mm too long");
  // An origin 1 mm off the room's does not use the room: no length, no right wall.
  EXPECT_FALSE(run_text(h, "kitchen.run", "{" + units + R"(, "origin": [1, 0, 0]})").starts_with("error"));
  // A left run in a room: the left wall is the room's depth.
  h = test::sample_project_history();
  // The width of 3000 would hold the 1200 unit, so the refusal proves that the depth is what gets
  // measured. Without a main run there is no corner unit to clear, and the side run reaches 1200
  // counted from 0.
  h.project.room = Room{.width = 3000, .depth = 1000};
  EXPECT_EQ(run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "left": {"base": [{"kind": "base", "width": 1200}]}})"),
            "error: the left wall is 1000 mm: its units reach 1200 mm, 200 mm too long");
}

TEST(KitchenRun, CountertopStretchesByBoardGapsAndTallUnits) {
  struct Case {
    std::string base;
    std::vector<std::pair<double, double>> want;
  };
  // Five units of the default width 600 make 3000, and the expected split falls at 2400, after the
  // fourth unit.
  const std::string five = R"({"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"})";
  // A stretch is closed only between units: five units are split, yet a single unit 3000 wide
  // keeps one piece. A tall unit or a gap also ends a stretch, so the tall unit over 600 to 1200
  // leaves 0 to 600 and 1200 to 1800, and a gap of 100 makes the next stretch begin at 700. A run
  // without base units gets no countertop even though a material is given.
  const std::vector<Case> cases = {
      {five, {{0, 2400}, {2400, 3000}}},
      {R"({"kind": "base", "width": 3000})", {{0, 3000}}},
      {R"({"kind": "base"}, {"kind": "tall"}, {"kind": "base"})", {{0, 600}, {1200, 1800}}},
      {R"({"kind": "base"}, {"gap": 100}, {"kind": "base"})", {{0, 600}, {700, 1300}}},
      {R"({"kind": "tall"}, {"gap": 100})", {}},
  };
  for (const Case& c : cases) {
    ProjectHistory h = test::sample_project_history();
    const std::string params = R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16"}, "base": [)" +
                               c.base + "]}";
    const std::string reply = run_text(h, "kitchen.run", params);
    ASSERT_FALSE(reply.starts_with("error")) << reply;
    EXPECT_EQ(countertop_spans(h.project), c.want) << c.base;
    for (const Countertop& t : h.project.countertops) {
      EXPECT_EQ(t.depth, 600);
      // 820 is the default height of a base unit, so the piece lies directly on the units.
      EXPECT_EQ(t.position[1], 820);
    }
  }
}

TEST(KitchenRun, CutoutsLandOverTheirUnits) {
  // The depth is text here instead of a number, and the command still goes through.
  ProjectHistory h = test::sample_project_history();
  const std::string reply = run_text(h, "kitchen.run", R"({"material": "Chipboard 16",
      "countertop": {"material": "Chipboard 16", "depth": "deep"},
      "base": [{"kind": "base"}, {"kind": "sink", "width": 800, "cutout": {"kind": "sink", "size": [500, 400]}}]})");
  ASSERT_FALSE(reply.starts_with("error")) << reply;
  ASSERT_EQ(h.project.countertops.size(), 1u);
  const Countertop& top = h.project.countertops[0];
  EXPECT_EQ(top.length, 1400);
  ASSERT_EQ(top.cutouts.size(), 1u);
  // The sink unit starts at 600 and is 800 wide, so its centre is 600 + 400 = 1000. The 300 is
  // half of the 600 deep countertop.
  EXPECT_EQ(top.cutouts[0].center, (Pair{1000, 300}));
  EXPECT_EQ(top.cutouts[0].size, (Pair{500, 400}));
}

TEST(KitchenRun, CornerUnitsHingesAndSideRuns) {
  ProjectHistory h = test::sample_project_history();
  const std::string reply = run_text(h, "kitchen.run", R"({"material": "Chipboard 16",
      "base": [{"kind": "base"}, {"kind": "base-corner"}],
      "right": {"base": [{"kind": "base"}]},
      "left": {"start": 600, "base": [{"kind": "base-corner"}, {"kind": "base"}]}})");
  ASSERT_FALSE(reply.starts_with("error")) << reply;
  const Project& p = h.project;
  ASSERT_EQ(p.cabinets.size(), 5u);
  // Ids follow the order of laying, back, left, right, even though the parameters name the right
  // run before the left. A corner unit is blind on the left by default; here the run itself
  // supplies the right side.
  EXPECT_EQ(cabinet(p, 2).blind, (Blind{.side = End::Right}));
  // The left run starts 600 from the back wall, its corner unit blind on the right.
  EXPECT_EQ(cabinet(p, 3).position, (Point{0, 0, 600 + 1060}));
  // A unit on the left wall is turned by 90 and positioned at its far end, hence start plus width
  // above: 600 + 1060 = 1660. The next unit begins there and is positioned at 2260.
  EXPECT_EQ(cabinet(p, 3).rotation, 90);
  EXPECT_EQ(cabinet(p, 3).blind, (Blind{.side = End::Right}));
  EXPECT_EQ(cabinet(p, 4).position, (Point{0, 0, 1660 + 600}));
  // The right wall is at the main run's end; its unit stands in front of the corner unit, hinged right.
  const Cabinet& right = cabinet(p, 5);
  // With neither a room nor a length given, the right wall stands where the back run ends: 600 +
  // 1060 = 1660.
  EXPECT_EQ(right.position[0], 1660);
  EXPECT_EQ(right.rotation, -90);
  EXPECT_EQ(right.door_hinges, HingeSide::Right);
  // 560 is the depth of a base unit's carcass, so the side run has to begin beyond it.
  EXPECT_GT(right.position[2], 560);
  EXPECT_EQ(p.kitchen_built, (std::vector<Id>{1, 2, 3, 4, 5}));
}

TEST(KitchenRun, ReplaceLeavesOneSetAndOneUndoStep) {
  ProjectHistory h = test::sample_project_history();
  const std::string params = R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16"},
      "base": [{"kind": "base"}, {"kind": "drawers"}], "wall": [{"kind": "wall"}], "replace": true})";
  ASSERT_FALSE(run_text(h, "kitchen.run", params).starts_with("error"));
  const Project first = h.project;
  // Three cabinets and one countertop share a single numbering, and the list holds all four.
  EXPECT_EQ(first.kitchen_built, (std::vector<Id>{1, 2, 3, 4}));
  ASSERT_FALSE(run_text(h, "kitchen.run", params).starts_with("error"));
  EXPECT_EQ(h.project.cabinets.size(), 3u);
  EXPECT_EQ(h.project.countertops.size(), 1u);
  EXPECT_EQ(h.project.kitchen_built.size(), 4u);
  // The same kitchen again is no change: no undo step. A changed one replaces it in one step.
  EXPECT_EQ(h.project, first);
  // Only the first run has left an undo step so far.
  EXPECT_EQ(h.undo.size(), 1u);
  std::string wider = params;
  // 19 is the length of the text being replaced, {"kind": "drawers"}; the two must be changed
  // together.
  wider.replace(wider.find(R"({"kind": "drawers"})"), 19, R"({"kind": "drawers", "width": 800})");
  ASSERT_FALSE(run_text(h, "kitchen.run", wider).starts_with("error"));
  EXPECT_EQ(h.project.cabinets.size(), 3u);
  EXPECT_EQ(h.project.countertops.size(), 1u);
  // The base unit of 600 and the widened drawer unit of 800 give 1400.
  EXPECT_EQ(h.project.countertops[0].length, 1400);
  ASSERT_EQ(run_text(h, "undo", "{}"), "null");
  // One undo brings back the whole earlier kitchen, so removing the old set and laying the new one
  // count as a single step.
  EXPECT_EQ(h.project, first);
  // A unit the user removed in between is passed over.
  h.project.cabinets.erase(h.project.cabinets.begin());
  ASSERT_FALSE(run_text(h, "kitchen.run", params).starts_with("error"));
  EXPECT_EQ(h.project.cabinets.size(), 3u);
  // Without replace the old units stay and only the list is new.
  ASSERT_FALSE(run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "replace": "yes"})")
                   .starts_with("error"));
  // The text "yes" does not count as true: the three units already there stay, and one new unit
  // makes four.
  EXPECT_EQ(h.project.cabinets.size(), 4u);
  EXPECT_EQ(h.project.kitchen_built.size(), 1u);
}

TEST(KitchenRun, TheReplyNamesWhatWasMade) {
  ProjectHistory h = test::sample_project_history();
  // A wall_bottom that is not a number is passed over without an error. Every list appears in the
  // reply even when empty, and wall_end is 0.0 because there are no wall units.
  EXPECT_EQ(run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}], "wall_bottom": "x"})"),
            R"({"countertops":[],"ids":[1],"moldings":[],"plinths":[],"visors":[],)"
            R"("walls":[{"base_end":600.0,"units":[{"from":0.0,"level":"base","name":"Base unit 600","to":600.0,"width":600.0}],"wall":"back","wall_end":0.0}]})");
  EXPECT_EQ(h.project.kitchen_built, (std::vector<Id>{1}));
  // The command gave no countertop, plinth or other trim, so no decor record is made.
  EXPECT_FALSE(h.project.kitchen_decor);
}

TEST(KitchenRunSupport, WallLengthsListsAndReplyIds) {
  const Room room{.width = 3600, .depth = 2400};
  EXPECT_EQ(wall_length(test::j(R"({"length": 3000})"), &room, "back"), 3000);
  // A length given as text is ignored and the room answers instead: its width for the back wall,
  // its depth for the left one.
  EXPECT_EQ(wall_length(test::j(R"({"length": "3000"})"), &room, "back"), 3600);
  EXPECT_EQ(wall_length(test::j(R"({"length": "3000"})"), &room, "left"), 2400);
  EXPECT_EQ(wall_length(test::j(R"({})"), nullptr, "back"), std::nullopt);
  std::vector<WallIds> list;
  add_to_wall_list(list, WallRight{2400}, 1);
  // The x of a right wall is compared exactly, so even this tiny difference opens a list of its
  // own, while the later 2400 joins the first.
  add_to_wall_list(list, WallRight{2400.0000001}, 2);
  add_to_wall_list(list, WallBack{}, 3);
  add_to_wall_list(list, WallRight{2400}, 4);
  EXPECT_EQ(list, (std::vector<WallIds>{{WallRight{2400}, {1, 4}}, {WallRight{2400.0000001}, {2}}, {WallBack{}, {3}}}));
  // A member that is not an array, like the 5, is skipped whole, and reading goes on with the next
  // key.
  EXPECT_EQ(reply_ids(test::j(R"({"ids": [3, -1, 2.5, 7], "countertops": 5, "moldings": [9]})")), (std::vector<Id>{3, 7, 9}));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// The part of a countertop that the corner tests compare. Depth is not among the fields, so a
// difference in it would go unnoticed here.
struct Piece {
  Point position;
  double length;
  double rotation;
  std::optional<Wing> wing;
  std::vector<Cutout> cutouts;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> pieces(const Project& p) {
  std::vector<Piece> out;
  for (const Countertop& t : p.countertops) out.push_back({t.position, t.length, t.rotation, t.wing, t.cutouts});
  return out;
}

TEST(KitchenRunCountertops, CornersButtedAndWinged) {
  const std::string main4 = R"("base": [{"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"}])";
  const std::string sink = R"({"kind": "sink", "cutout": {"kind": "sink", "size": [500, 400]}})";
  // Each call starts from a new history, so no case sees the pieces of another. The corner text is
  // pasted inside the countertop object and must therefore begin with its own comma. The reply is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  const auto kitchen = [&](const std::string& corner, const std::string& rest) {
    ProjectHistory h{test::sample_project()};
    const std::string reply = test::run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16")" +
                                                                   corner + "}, " + rest + "}");
    EXPECT_FALSE(reply.starts_with("error")) << reply;
    return pieces(h.project);
  };
  // Butted: the side piece is drawn back to the main piece's front, never further out.
  EXPECT_EQ(kitchen("", main4 + R"(, "left": {"start": 580, "base": [{"kind": "base"}, {"kind": "base"}]})"),
            (std::vector<Piece>{{{0, 820, 0}, 2400, 0, {}, {}}, {{0, 820, 1780}, 1200, 90, {}, {}}}));
  // Here the units cover 700 to 1900. The piece reaches back to the front at 600, which makes it
  // 1900 - 600 = 1300 long.
  EXPECT_EQ(kitchen("", main4 + R"(, "left": {"start": 700, "base": [{"kind": "base"}, {"kind": "base"}]})"),
            (std::vector<Piece>{{{0, 820, 0}, 2400, 0, {}, {}}, {{0, 820, 1900}, 1300, 90, {}, {}}}));
  // The turned piece is measured from its far end at 1780. The sink unit covers 580 to 1180 with
  // its centre at 880, so the cut-out lies at 1780 - 880 = 900.
  EXPECT_EQ(kitchen("", main4 + R"(, "left": {"start": 580, "base": [)" + sink + R"(, {"kind": "base"}]})")[1].cutouts,
            (std::vector<Cutout>{{.kind = "sink", .center = {900, 300}, .size = Pair{500, 400}}}));
  // Winged: the side run's first stretch becomes the main piece's wing, its cut-out turned.
  EXPECT_EQ(kitchen(R"(, "corner": "wing")", main4 + R"(, "left": {"start": 580, "base": [)" + sink + R"(, {"kind": "base"}]})"),
            (std::vector<Piece>{{{0, 820, 0}, 2400, 0, Wing{.side = End::Left, .length = 1780, .width = 600},
                                 {{.kind = "sink", .center = {300, 880}, .size = Pair{400, 500}}}}}));
  // The right wall at the main run's end: a piece from Z 600, a sink centred at world Z 1200.
  const auto right = kitchen("", R"("base": [{"kind": "base", "width": 2400}, {"kind": "base"}],
      "right": {"start": 600, "base": [{"kind": "sink", "width": 1200, "cutout": {"size": [500, 400]}}]})");
  // The back run yields two pieces, for 2400 and for 600, so the right wall's piece is the third.
  ASSERT_EQ(right.size(), 3u);
  // On the right wall the piece is measured from its near end at Z 600, so the sink centre is 1200
  // - 600 = 600.
  EXPECT_EQ(right[2], (Piece{{3000, 820, 600}, 1200, -90, {}, {{.center = {600, 300}, .size = Pair{500, 400}}}}));
}

TEST(KitchenRunCountertops, WingRefusals) {
  ProjectHistory h{test::sample_project()};
  // In the first step the tall unit fills the corner, and the main run's countertop would begin
  // only at 600, where no wing can join it. In the second, both side runs ask for a wing on the
  // same piece.
  const std::vector<test::Step> steps = {
      {"kitchen.run", R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16", "corner": "wing"},
          "base": [{"kind": "tall"}, {"kind": "base"}], "left": {"base": [{"kind": "base"}]}})",
       "error: countertop wing: the main run's base units must reach the corner"},
      {"kitchen.run", R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16", "corner": "wing"},
          "base": [{"kind": "base"}], "left": {"base": [{"kind": "base"}]}, "right": {"base": [{"kind": "base"}]}})",
       "error: countertop corner wing: one piece with two wings (a U) is not supported — use corner: butt"},
      {"kitchen.run", R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16", "corner": "L"},
          "base": [{"kind": "base"}]})",
       "error: countertop corner: butt or wing"},
  };
  EXPECT_EQ(test::run_steps(h, steps), std::vector<std::string>{});
}

TEST(KitchenRun, SideRunsStartInFrontOfTheCornerUnit) {
  ProjectHistory h{test::sample_project()};
  ASSERT_FALSE(test::run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}],
      "left": {"base": [{"kind": "base"}]}})")
                   .starts_with("error"));
  // The left unit covers Z from the front of the corner unit's door on.
  const Cabinet& left = h.project.cabinets[1];
  // The position is the unit's far end, so subtracting the width gives the edge nearest the back
  // wall: 560 + 16 = 576.
  EXPECT_EQ(left.position[2] - left.width, 560 + 16) << "the carcass and its door";
  h = ProjectHistory{test::sample_project()};
  // The room puts the right wall at 3000, not at the end of the back run at 2500.
  h.project.room = Room{.width = 3000, .depth = 2500};
  ASSERT_FALSE(test::run_text(h, "kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base", "width": 2500}],
      "right": {"base": [{"kind": "base"}]}})")
                   .starts_with("error"));
  EXPECT_EQ(h.project.cabinets[1].position, (Point{3000, 0, 0})) << "500 mm short of the right wall: from the back wall";
}

TEST(ExtraUnitParams, DropsTheRunsOwnKeys) {
  // Keys are dropped by name and not by value, so a null handle stays.
  EXPECT_EQ(extra_unit_params(test::j(R"({"base": [1], "material": "White", "plinth": {"h": 1}, "handle": null,
                                          "replace": true, "top_plinth": 1, "wall_bottom": 2})")),
            test::j(R"({"material": "White", "handle": null})"));
  // Parameters that are not an object give an empty object, not an error.
  EXPECT_EQ(extra_unit_params(test::j("[1, 2]")), test::j("{}"));
}

}  // namespace
}  // namespace velk
