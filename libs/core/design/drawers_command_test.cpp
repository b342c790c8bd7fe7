/*
 * Runs drawers.add on the sample carcass and compares the boards, runners, screw holes and error
 * texts. The tests index into the results, so they depend on the order of creation: six boards per
 * drawer from the bottom up, with front, two sides, front wall, back wall and bottom, then all the
 * runners. Expected positions follow from a carcass 600 mm wide and 720 mm high with 16 mm boards
 * and a 2 mm gap.
 */
#include "core/design/drawers_command.h"

#include <gtest/gtest.h>

#include "core/design/testing/fronts.h"

namespace velk {
namespace {

using test::carcass_history;
using test::last_block;
using test::parts_of;
using test::Step;

std::string run_drawers(ProjectHistory& h, std::string_view params) {
  return test::run_with(h, add_drawers, "drawers.add", params);
}

// The name and world box of a built part, with equality so that whole drawers can be compared at
// once.
struct Board {
  std::string name;
  Point origin, size;
  bool operator==(const Board&) const = default;
};

std::vector<Board> boards(const Project& p, Id block) {
  std::vector<Board> out;
  for (const BuiltPart& part : parts_of(p, block)) out.push_back({part.name, part.box_origin, part.box_size});
  return out;
}

TEST(DrawersAdd, ThreeAutomaticFrontsWithBoxesAndRunners) {
  ProjectHistory h = carcass_history();
  // Eighteen boards take the numbers 2 to 19 and six half runners 20 to 25, which leaves 26 for
  // the block.
  ASSERT_EQ(run_drawers(h, R"({"at": [300, 360], "material": "Chipboard 16", "heights": [0, 0, 0], "edge": "PVC 0.4"})"),
            R"({"id":26})");
  const std::vector<Board> got = boards(h.project, 26);
  ASSERT_EQ(got.size(), 18u);
  // the lowest box is raised 13 mm so that its bottom clears the carcass bottom by 3 mm
  const std::vector<Board> first(got.begin(), got.begin() + 6);
  // The box is 584 - 16 - 2 × 13 = 542 mm wide, so the walls between its sides are 510. Its depth
  // of 550 is the 560 mm carcass less 10, already a multiple of 50.
  EXPECT_EQ(first, (std::vector<Board>{{"Drawer front", {2, 2, 560}, {596, 237, 16}},
                                       {"Drawer side", {29, 35, 10}, {16, 184, 550}},
                                       {"Drawer side", {555, 35, 10}, {16, 184, 550}},
                                       {"Drawer front wall", {45, 35, 544}, {510, 184, 16}},
                                       {"Drawer back wall", {45, 35, 10}, {510, 184, 16}},
                                       {"Drawer bottom", {29, 19, 10}, {542, 16, 550}}}));
  // the top front takes the remainder of the division; the upper boxes need no lift
  EXPECT_EQ(got[6], (Board{"Drawer front", {2, 241, 560}, {596, 237, 16}}));
  // 237 - 40 = 197, compared with 184 in the lowest drawer, where the lift takes another 13 mm.
  EXPECT_EQ(got[7].size, (Point{16, 197, 550}));
  EXPECT_EQ(got[12], (Board{"Drawer front", {2, 480, 560}, {596, 238, 16}}));

  const Block& b = last_block(h);
  EXPECT_EQ(b.name, "Drawers");
  ASSERT_EQ(b.children.size(), 24u);
  // Child 18 is the first one after the boards: the left half runner of the lowest drawer, with
  // child 19 as its right half.
  const auto& runner = std::get<Furniture>(b.children[18].v);
  EXPECT_EQ(runner.id, 20u);
  EXPECT_EQ(runner.name, "Ball-bearing runner 550 mm (half a pair)");
  // Screw height is 35 - 16 + 10 = 29. The two depths are 560 - 37 = 523 and 560 - 261 = 299.
  EXPECT_EQ(runner.holes, (std::vector<Hole>{Hole{{16, 29, 523}, {-1, 0, 0}, 4, 12}, Hole{{16, 29, 299}, {-1, 0, 0}, 4, 12}}));
  EXPECT_EQ(std::get<Furniture>(b.children[19].v).holes.at(0), (Hole{{584, 29, 523}, {1, 0, 0}, 4, 12}));
  // fronts banded all round, box sides and walls on their top edge, bottoms bare
  const auto edges_of = [&](std::size_t i) { return std::get<FreePanel>(b.children[i].v).edges.size(); };
  EXPECT_EQ((std::vector<std::size_t>{edges_of(0), edges_of(1), edges_of(3), edges_of(5)}),
            (std::vector<std::size_t>{4, 1, 1, 0}));
}

TEST(DrawersAdd, BottomMaterialAndTheBackPanelsDepth) {
  // A carcass 480 mm deep with a back panel: 450 mm runners mean that at least 460 mm is left in
  // front of the panel.
  ProjectHistory h = carcass_history(720, 480, true);
  ASSERT_TRUE(run_drawers(h, R"({"at": [300, 360], "material": "Chipboard 16", "heights": [0], "bottom": "MDF 19"})")
                  .starts_with("{\"id\""));
  const std::vector<BuiltPart> built = parts_of(h.project, last_block(h).id);
  ASSERT_EQ(built.size(), 6u);
  EXPECT_EQ(built[5].material, "MDF 19");
  // The bottom board lies flat, so its thickness shows up as the y size.
  EXPECT_EQ(built[5].box_size[1], 19);
  EXPECT_EQ(built[1].material, "Chipboard 16");
  EXPECT_EQ(std::get<Furniture>(last_block(h).children[6].v).name, "Ball-bearing runner 450 mm (half a pair)");
}

TEST(DrawersAdd, Refusals) {
  const std::string m = R"("at": [300, 360], "material": "Chipboard 16")";
  struct Case {
    double depth;
    std::string params;
    std::string reply;  // "ok": accepted
  };
  // Rows come in pairs around a limit where there is one. The lowest overlay front needs 113 mm,
  // since 113 - 40 - 13 = 60 is the least box height. An inset one starts at y = 18 and needs no
  // lift, so 100 mm is enough. Two fronts of 400 mm need 802 mm with the gap between them.
  const Case cases[] = {
      {560, R"({"at": [300, 360], "material": "Chipboard 16"})", "error: drawers: missing field `heights`"},
      {560, "{" + m + R"(, "heights": []})", "error: heights: at least one front height is required"},
      {560, R"({"at": [900, 360], "material": "Chipboard 16", "heights": [0]})",
       "error: no opening bound on the right of point [900.0, 360.0]"},
      {560, "{" + m + R"(, "heights": [0], "bottom": "Glass"})", "error: no material “Glass”"},
      {560, "{" + m + R"(, "heights": [0], "edge": "ABS"})", "error: no edge banding “ABS”"},
      {560, "{" + m + R"(, "heights": [400, 400]})", "error: fronts of 802 mm do not fit the 716.0 mm opening"},
      {259, "{" + m + R"(, "heights": [0]})", "error: box 542×200 cannot be built: depth from 250 to 259 mm is required"},
      {560, "{" + m + R"(, "heights": [0], "depth": 600})",
       "error: box 542×600 cannot be built: depth from 250 to 560 mm is required"},
      // the lowest overlay front has to make up for the 13 mm lift
      {560, "{" + m + R"(, "heights": [112.9, 0]})",
       "error: a 112.9 mm front is too small for a box (≥ 100 mm is required)"},
      {560, "{" + m + R"(, "heights": [113, 0]})", "ok"},
      {560, "{" + m + R"(, "heights": [99.9, 0], "mount": "inset"})",
       "error: a 99.9 mm front is too small for a box (≥ 100 mm is required)"},
      {560, "{" + m + R"(, "heights": [100, 0], "mount": "inset"})", "ok"},
      // a stack lower than the opening leaves the space above it empty
      {560, "{" + m + R"(, "heights": [200, 200]})", "ok"},
  };
  for (const Case& c : cases) {
    ProjectHistory h = carcass_history(720, c.depth);
    // The copy lets a refused case show that the project is equal to what it was, including
    // refusals that come after the first boards have been made.
    const Project before = h.project;
    const std::string got = run_drawers(h, c.params);
    if (c.reply == "ok") {
      EXPECT_TRUE(got.starts_with("{\"id\"")) << c.params << ": " << got;
    } else {
      EXPECT_EQ(got, c.reply) << c.params;
      EXPECT_EQ(h.project, before) << c.params;
    }
  }
}

TEST(DrawersAdd, AnOpeningWithFrontsIsTaken) {
  ProjectHistory h = carcass_history();
  ASSERT_TRUE(run_drawers(h, R"({"at": [300, 360], "material": "Chipboard 16", "heights": [0, 0]})").starts_with("{\"id\""));
  // The error names the front because the check considers door and drawer kinds alone; the box
  // boards are of the body kind and are passed over.
  EXPECT_EQ(run_drawers(h, R"({"at": [300, 360], "material": "Chipboard 16", "heights": [0]})"),
            "error: the opening already has “Drawer front” — delete it or choose another opening");
}

}  // namespace
}  // namespace velk
