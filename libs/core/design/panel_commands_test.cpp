/*
 * Runs panel.add, panel.facing and panel.groove as JSON commands against small sample projects,
 * then inspects the stored panels as well as the replies. Refusals are written as steps of
 * command, parameters and expected reply, run in order on one history, so later steps see what
 * earlier ones changed. The exact error texts are part of what is pinned. The edge band helpers
 * are called directly, without a project.
 */
#include "core/design/panel_commands.h"

#include <gtest/gtest.h>

#include "core/design/executor_services.h"
#include "core/design/testing/objects.h"

namespace velk {
namespace {

using test::run_object;
using test::run_object_steps;
using test::Step;

// Checks how the plane and the box decide the frame. The frames list an origin and then three
// axes. For the horizontal panel the third axis is (0, -1, 0), so the thickness runs down from y =
// 736 to the requested 720. For the vertical one it is (-1, 0, 0), from x = 19 back to 0, and the
// position left out counts as zero.
TEST(PanelAdd, PlanesGiveTheirBoxesFramesAndNames) {
  struct Case {
    std::string params;
    Frame frame;
    std::string name;
    Kind kind;
  };
  // The last case passes the parameters as an array in field order, with an empty name that yields
  // the default one. Its box is 600 × 16 × 16, so the panel already fits without turning and keeps
  // the plain frame, yet its name still follows the plane asked for.
  const std::vector<Case> cases = {
      {R"({"material": "Chipboard 16", "plane": "horizontal", "size": [600, 400], "position": [0, 720, 0]})",
       Frame{{0, 736, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, "Horizontal 1", Kind::Body},
      {R"({"material": "Chipboard 16", "plane": "front", "size": [600, 720], "position": [100, 0, 0], "kind": "door"})",
       Frame{{100, 0, 0}}, "Front 1", Kind::Door},
      {R"({"material": "MDF 19", "plane": "vertical", "size": [560, 720], "name": "Side"})",
       Frame{{19, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, "Side", Kind::Body},
      // A horizontal panel whose depth equals the thickness fits upright first.
      {R"(["Chipboard 16", "horizontal", [600, 16], [0, 0, 0], "", null, "back", null])", Frame{}, "Horizontal 1",
       Kind::Back},
  };
  for (const Case& c : cases) {
    // A fresh history for each case keeps the new id at 1 and the default names predictable.
    ProjectHistory h{test::sample_project()};
    ASSERT_EQ(run_object(h, "panel.add", c.params), R"({"id":1})") << c.params;
    const FreePanel& p = test::panel_of(h.project, 1);
    EXPECT_EQ(p.frame, c.frame) << c.params;
    EXPECT_EQ(p.name, c.name) << c.params;
    EXPECT_EQ(p.kind, c.kind) << c.params;
    // A new panel must carry no machining, bands or facings of its own.
    EXPECT_TRUE(p.edges.empty() && p.holes.empty() && p.grooves.empty() && p.facings.empty());
  }
}

TEST(PanelAdd, TheContourAndTheBuiltBox) {
  ProjectHistory h{test::sample_project()};
  ASSERT_EQ(run_object(h, "panel.add",
                       R"({"material": "Chipboard 16", "plane": "horizontal", "size": [600, 400],
                           "position": [0, 720, 0], "texture": "Horizontal"})"),
            R"({"id":1})");
  const FreePanel& p = test::panel_of(h.project, 1);
  // The contour is closed, each line starting where the one before it ends. The order matters
  // beyond this test, because panel.groove and panel.edge address edges by their index here: 0 is
  // the bottom, 1 the left side, 2 the top and 3 the right side.
  EXPECT_EQ(p.segs, (std::vector<Seg>{SegLine{{600, 0}, {0, 0}}, SegLine{{0, 0}, {0, 400}},
                                      SegLine{{0, 400}, {600, 400}}, SegLine{{600, 400}, {600, 0}}}));
  // panel.add accepts the capitalised "Horizontal", which panel.facing refuses.
  EXPECT_EQ(p.texture, Texture::Horizontal);
  EXPECT_EQ(p.material, "Chipboard 16");
  const auto parts = build_project_parts(h.project).value();
  ASSERT_EQ(parts.size(), 1u);
  // The position is the lowest corner of the built box, although the frame's origin lies 16 higher
  // at y = 736.
  EXPECT_EQ(parts[0].box_origin, (Point{0, 720, 0}));
  EXPECT_EQ(parts[0].box_size, (Point{600, 16, 400}));
}

TEST(PanelAdd, Refusals) {
  Project p = test::sample_project();
  // Object 1 exists but is a panel, and object 2 does not exist; as a block both must get the same
  // kind of refusal.
  p.objects = {Object{test::sample_panel(1)}};
  ProjectHistory h{p};
  // An unfinished JSON fragment: each step adds the braces and the fields it wants to vary.
  const std::string sized = R"("material": "Chipboard 16", "plane": "front")";
  const std::vector<Step> steps = {
      {"panel.add", R"({"plane": "front", "size": [1, 1]})", "error: panel: missing field `material`"},
      {"panel.add", R"({"material": "Chipboard 16", "plane": "diagonal", "size": [1, 1]})",
       "error: panel: unknown variant `diagonal`, expected one of `front`, `horizontal`, `vertical`"},
      {"panel.add", "{" + sized + R"(, "size": [0, 500]})", "error: panel size 0×500 must be greater than zero"},
      {"panel.add", "{" + sized + R"(, "size": [600, -1.5]})", "error: panel size 600×-1.5 must be greater than zero"},
      {"panel.add", R"({"material": "Oak", "plane": "front", "size": [600, 400]})", "error: no material “Oak”"},
      {"panel.add", "{" + sized + R"(, "size": [600, 400], "block": 1})", "error: no block 1"},
      {"panel.add", "{" + sized + R"(, "size": [600, 400], "block": 2})", "error: no block 2"},
  };
  // The expected list is empty, so a step that goes wrong shows up as text in the failure.
  EXPECT_EQ(run_object_steps(h, steps), std::vector<std::string>{});
}

TEST(PanelAdd, IntoABlockInItsCoordinates) {
  Project p = test::sample_project();
  // Block 5 sits inside block 4, so the look-up has to reach nested blocks. With ids 4 and 5
  // taken, the new panel gets 6.
  p.objects = {Object{Block{.id = 4, .frame = Frame{{0, 0, 500}}, .children = {Object{Block{.id = 5}}}}}};
  ProjectHistory h{p};
  ASSERT_EQ(run_object(h, "panel.add",
                       R"({"material": "Chipboard 16", "plane": "front", "size": [600, 400], "block": 5})"),
            R"({"id":6})");
  const Block& inner = std::get<Block>(test::block_of(h.project, 4).children[0].v);
  ASSERT_EQ(inner.children.size(), 1u);
  // The panel was given no position, so the 500 comes from the outer block's frame alone.
  EXPECT_EQ(test::world_frame(h.project, 6)->origin, (Point{0, 0, 500}));
}

TEST(PanelFacing, LayersStackAndNullTakesOneFaceOff) {
  Project p = test::sample_project();
  // Ids 1, 2 and 3 are a panel, a block and a cabinet; only the first can take a facing.
  p.objects = {Object{test::sample_panel(1)}, Object{Block{.id = 2}}};
  p.cabinets = {test::sample_cabinet(3)};
  ProjectHistory h{p};
  // The refusals come first and the three accepted layers last. Id 4294967297 is 2^32 + 1, which
  // would become the existing panel 1 if it were cut to 32 bits. The texture of 5 is no string and
  // so falls back to the default.
  const std::vector<Step> steps = {
      {"panel.facing", R"({"face": "front", "material": "MDF 19"})", "error: the “id” parameter is missing"},
      {"panel.facing", R"({"id": 1, "face": 1, "material": "MDF 19"})", "error: “face” must be a string"},
      {"panel.facing", R"({"id": 1, "face": "top", "material": "MDF 19"})",
       "error: face is front or back, not “top”"},
      {"panel.facing", R"({"id": 1, "face": "front"})", "error: the “material” parameter is missing"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": 5})",
       "error: “material” is a material name or null"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": "Oak"})", "error: no material “Oak”"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": "MDF 19", "texture": "diagonal"})",
       "error: texture is horizontal or vertical, not “diagonal”"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": "MDF 19", "texture": "Horizontal"})",
       "error: texture is horizontal or vertical, not “Horizontal”"},
      {"panel.facing", R"({"id": 2, "face": "front", "material": "MDF 19"})",
       "error: no panel 2: facings go on tree panels (a cabinet's parts after “Explode”)"},
      {"panel.facing", R"({"id": 3, "face": "front", "material": "MDF 19"})",
       "error: no panel 3: facings go on tree panels (a cabinet's parts after “Explode”)"},
      {"panel.facing", R"({"id": 4294967297, "face": "front", "material": "MDF 19"})",
       "error: no panel 4294967297: facings go on tree panels (a cabinet's parts after “Explode”)"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": "MDF 19", "texture": "vertical"})", "null"},
      {"panel.facing", R"({"id": 1, "face": "back", "material": "Chipboard 16", "texture": 5})", "null"},
      {"panel.facing", R"({"id": 1, "face": "front", "material": "MDF 19"})", "null"},
  };
  EXPECT_EQ(run_object_steps(h, steps), std::vector<std::string>{});
  // Exactly the three accepted layers are there, in the order given: the refused steps added
  // nothing, and the second front layer did not replace the first.
  EXPECT_EQ(test::panel_of(h.project, 1).facings,
            (std::vector<FreeFacing>{{"MDF 19", Face::Front, Texture::Vertical},
                                     {"Chipboard 16", Face::Back, Texture::Default},
                                     {"MDF 19", Face::Front, Texture::Default}}));
  // One call removes both front layers and leaves the back one.
  ASSERT_EQ(run_object(h, "panel.facing", R"({"id": 1, "face": "front", "material": null})"), "null");
  EXPECT_EQ(test::panel_of(h.project, 1).facings,
            (std::vector<FreeFacing>{{"Chipboard 16", Face::Back, Texture::Default}}));
}

// Panel 1 from panel.add: 600 × 400, segment 0 runs (600, 0) → (0, 0) along the bottom; panel 2
// has an arc; cabinet 3 is a template.
ProjectHistory groove_history() {
  Project p = test::sample_project();
  p.cabinets = {test::sample_cabinet(3, "MDF 19")};
  ProjectHistory h{p};
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one. The cabinet's id 3 counts too, so the panel gets 4.
  EXPECT_EQ(run_object(h, "panel.add", R"({"material": "Chipboard 16", "plane": "front", "size": [600, 400]})"),
            R"({"id":4})");
  FreePanel round = test::sample_panel(5);
  round.segs = {SegLine{{0, 0}, {600, 0}}, SegArc{{600, 0}, {0, 0}, {300, 0}, true}};
  // Put into the project directly, since panel.add makes rectangles only. Its id 5 is set by hand
  // and must not clash with the 4 given out above.
  h.project.objects.push_back(Object{round});
  return h;
}

// Covers which side of the edge is cut, from which face the depth is taken, and each limit the
// command checks.
TEST(PanelGroove, SidesDepthsAndRefusals) {
  ProjectHistory h = groove_history();
  const std::string cabinet_panel =
      "error: no panel {}: cabinet parts get grooves from the cabinet's “back_groove” or after “Explode”";
  // Fills the requested id into the shared text; each call works on its own copy.
  const auto no_panel = [&](std::string_view id) {
    std::string text = cabinet_panel;
    return text.replace(text.find("{}"), 2, id);
  };
  // Id 4294967300 is 2^32 + 4 and must not be taken for panel 4. Offset 390 plus width 20 reaches
  // 410 on a panel 400 deep. The last step gives the offset as a string, which counts as 0.
  const std::vector<Step> steps = {
      {"panel.groove", R"({"id": 4, "width": 4, "depth": 8})", "error: the “segment” parameter is missing"},
      {"panel.groove", R"({"id": 4, "segment": 0, "width": "4", "depth": 8})", "error: “width” must be a number"},
      {"panel.groove", R"({"id": 4, "segment": 0, "width": 4, "depth": 8, "face": "top"})",
       "error: face: “back” or “front”, not “top”"},
      {"panel.groove", R"({"id": 3, "segment": 0, "width": 4, "depth": 8})", no_panel("3")},
      {"panel.groove", R"({"id": 4294967300, "segment": 0, "width": 4, "depth": 8})", no_panel("4294967300")},
      {"panel.groove", R"({"id": 4, "segment": 0, "width": 4, "depth": 16})",
       "error: groove: width > 0, offset ≥ 0 and 0 < depth < 16 mm are required"},
      {"panel.groove", R"({"id": 4, "segment": 0, "width": 4, "depth": 8, "offset": -1})",
       "error: groove: width > 0, offset ≥ 0 and 0 < depth < 16 mm are required"},
      {"panel.groove", R"({"id": 4, "segment": 4, "width": 4, "depth": 8})",
       "error: edge 4: a groove runs along a straight edge of the panel"},
      {"panel.groove", R"({"id": 5, "segment": 1, "width": 4, "depth": 8})",
       "error: edge 1: a groove runs along a straight edge of the panel"},
      {"panel.groove", R"({"id": 4, "segment": 0, "width": 20, "depth": 8, "offset": 390})",
       "error: groove: 410 mm from edge 0 goes outside the panel"},
      {"panel.groove", R"({"id": 4, "segment": 0, "width": 4, "depth": 8, "offset": 10})", R"({"index":0})"},
      {"panel.groove", R"({"id": 4, "segment": 1, "width": 4, "depth": 6, "face": "front", "offset": "x"})",
       R"({"index":1})"},
  };
  EXPECT_EQ(run_object_steps(h, steps), std::vector<std::string>{});
  // The first groove has offset 10 and width 4, so it spans 10 to 14 on the right of the edge,
  // written as -14 to -10. The second is 6 deep from the front of a 16 mm panel, hence z from 10
  // to 16.
  const FreePanel& p = test::panel_of(h.project, 4);
  // Along the bottom the left of (600, 0) → (0, 0) points out of the panel: the groove is on its right.
  EXPECT_EQ(p.grooves[0], (Groove{"Groove", {Pair{600, 0}, Pair{0, 0}}, {-14, -10}, {0, 8}}));
  // Up the left side, (0, 0) → (0, 400), the left points out too; the front face takes the depth.
  EXPECT_EQ(p.grooves[1], (Groove{"Groove", {Pair{0, 0}, Pair{0, 400}}, {-4, 0}, {10, 16}}));
}

TEST(EdgeBands, DropAndMake) {
  // The banding's own allowance of 1 differs from the 0.5 passed below, so the test can tell which
  // one ends up in the band.
  const EdgeMaterial banding{.name = "PVC 2", .article = "A-2", .thickness = 2, .width = 22, .allowance = 1,
                             .clip = true, .overhang = 0.5, .sign = "=="};
  const std::vector<Count> segments{2, 0};
  const std::vector<Edge> made = make_edge_bands(segments, banding, 0.5, std::nullopt);
  ASSERT_EQ(made.size(), 2u);
  // Bands keep the order of the segment list, 2 before 0: sorting is left to the caller. The
  // article follows the name after a carriage return, and a banding without an article gives the
  // bare name.
  EXPECT_EQ(made[0], (Edge{"PVC 2\rA-2", 2, 22, 0.5, true, 2, 0.5, "=="}));
  EXPECT_EQ(made[1].segment, 0u);
  EXPECT_EQ(make_edge_bands(segments, EdgeMaterial{.name = "PVC 0.4"}, 0, false)[0].material, "PVC 0.4");
  // An explicit false must win over the banding's true, which only an optional can tell apart from
  // "not given".
  EXPECT_FALSE(make_edge_bands(segments, banding, 0, false)[0].clip);
  // Segment 1 has two bands and is not dropped, so both must survive.
  const std::vector<Edge> bands = {Edge{.segment = 0}, Edge{.segment = 1}, Edge{.segment = 2}, Edge{.segment = 1}};
  const std::vector<Count> dropped{0, 2};
  EXPECT_EQ(drop_edge_bands(bands, dropped), (std::vector<Edge>{Edge{.segment = 1}, Edge{.segment = 1}}));
}

}  // namespace
}  // namespace velk
