// Doors, drawers and panel shapes through the built `velk design`: one table of steps per family
// on one project file, each step's reply (or error line), a refusal leaving the file untouched,
// and what the accepted steps wrote into the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/design_steps.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::Outcome;
using velk::test::read_file;
using velk::test::TestFolder;

using Step = velk::test::DesignStep;
using velk::test::run_design_steps;

// Two boards, a banding and cabinets of 16 mm chipboard without fronts: a 600 × 720 × 560 one at
// x = 0 and a 259 mm deep one at x = 1000.
const char* const carcass_project = R"({
  "format": "velk/2",
  "name": "doors",
  "materials": [
    {"name": "Chipboard 16", "thickness": 16},
    {"name": "MDF 19", "thickness": 19}
  ],
  "edges": [
    {"name": "PVC 0.4", "thickness": 0.4, "width": 19}
  ],
  "cabinets": [
    {"id": 1, "name": "Base", "width": 600, "height": 720, "depth": 560, "material": "Chipboard 16"},
    {"id": 2, "name": "Shallow", "position": [1000, 0, 0], "width": 600, "height": 720, "depth": 259,
     "material": "Chipboard 16"}
  ],
  "objects": [
    {"type": "panel", "id": 3, "name": "Panel", "material": "Chipboard 16",
     "segs": [{"Line": {"a": [0, 0], "b": [600, 0]}}, {"Line": {"a": [600, 0], "b": [600, 400]}},
              {"Line": {"a": [600, 400], "b": [0, 400]}}, {"Line": {"a": [0, 400], "b": [0, 0]}}],
     "texture": "Default", "frame": {"origin": [0, 1000, 0], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]}}
  ]
})";

// The top-level object with that id in the project file's value.
const json::Value* object_with(const json::Value& project, std::uint64_t id) {
  // A missing or misshapen “objects” entry gives null just like an unknown id, so callers test the
  // pointer first.
  const json::Value* objects = project.find("objects");
  if (!objects || !objects->is_array()) return nullptr;
  // The scan stays on the top level: panels inside a block's “children” are not found, nor are
  // cabinets, which have their own list. An id of another JSON type is passed over even if its
  // value is equal.
  for (const json::Value& o : objects->as_array())
    if (const json::Value* n = o.find("id"); n && n->type() == json::Type::Unsigned && n->as_unsigned() == id) return &o;
  return nullptr;
}

// The steps share one file and build on each other: the door accepted at [300, 360] is what makes
// the later door and drawers at that point fail. The other cabinet's middle is at 1000 + 600 / 2 =
// 1300, and x = -100 lies left of both, where no side bounds an opening.
TEST(DesignDoors, DoorsAndDrawers) {
  TestFolder folder;
  make_file(folder / "project.velk", carcass_project);
  const std::string chipboard = R"("material": "Chipboard 16")";
  // The bare 5 is valid JSON, so it passes the parse in run_design_cli, whose own failure would
  // begin with “parameters:”, and the command itself turns it down. The last step shows that 250,
  // the lower end of the depth range, is accepted.
  const std::vector<Step> steps = {
      {"door.add", "5", "error: door: invalid type: integer `5`, expected struct A"},
      {"door.add", R"({"at": [-100, 360], )" + chipboard + "}",
       "error: no opening bound on the left of point [-100.0, 360.0]"},
      {"door.add", R"({"at": [300, 360], )" + chipboard + "}", R"({"id":7})"},
      {"door.add", R"({"at": [300, 360], )" + chipboard + "}",
       "error: the opening already has “Door” — delete it or choose another opening"},
      {"drawers.add", R"({"at": [1300, 360], "heights": [0, 0], )" + chipboard + "}",
       "error: box 542×200 cannot be built: depth from 250 to 259 mm is required"},
      {"drawers.add", R"({"at": [300, 360], "heights": [0], )" + chipboard + "}",
       "error: the opening already has “Door” — delete it or choose another opening"},
      {"drawers.add", R"({"at": [1300, 360], "heights": [0], "depth": 250, )" + chipboard + "}", R"({"id":16})"},
  };
  // Comparing with an empty vector makes gtest print the returned strings when there are any.
  // EXPECT lets the checks on the file run even then.
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});

  // the block in the file: one 596 × 716 leaf and two hinges
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  const json::Value* block = object_with(project, 7);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(json::to_compact(*block->find("name")), R"("Door")");
  const auto& children = block->find("children")->as_array();
  ASSERT_EQ(children.size(), 3u);
  // The leaf is 4 mm smaller than the cabinet each way: 600 - 4 = 596 and 720 - 4 = 716. Comparing
  // text pins the starting point (596, 0) and the direction of the contour along with its size.
  EXPECT_EQ(json::to_compact(*children[0].find("segs")),
            R"([{"Line":{"a":[596.0,0.0],"b":[0.0,0.0]}},{"Line":{"a":[0.0,0.0],"b":[0.0,716.0]}},)"
            R"({"Line":{"a":[0.0,716.0],"b":[596.0,716.0]}},{"Line":{"a":[596.0,716.0],"b":[596.0,0.0]}}])");
  EXPECT_EQ(json::to_compact(*children[1].find("type")), R"("furniture")");
  EXPECT_EQ(json::to_compact(*children[2].find("type")), R"("furniture")");
}

TEST(DesignDoors, PanelShapes) {
  TestFolder folder;
  make_file(folder / "project.velk", carcass_project);
  // Order matters: the 100 mm chamfer has to succeed before panel.resize can be refused for a
  // shape that is no longer rectangular. A 400 mm chamfer is refused because it would use up the
  // whole 400 mm edge. Id 1 exists but is a cabinet, so panel commands do not find it.
  const std::vector<Step> steps = {
      {"panel.corner", R"({"id": 3, "at": [600, 0], "chamfer": 400})",
       "error: 400 mm does not fit: the edges at the vertex are 600.0 and 400.0 mm"},
      {"panel.corner", R"({"id": 1, "at": [0, 0], "chamfer": 10})",
       "error: no panel 1: edit the contour of cabinet parts after “Explode”"},
      {"panel.corner", R"({"id": 3, "at": [600, 0], "chamfer": 100})", "null"},
      {"panel.resize", R"({"id": 3, "size": [500, 300]})",
       "error: only a rectangular panel can be resized; edit a shaped one by its contour"},
      {"panel.cutout", R"({"id": 3, "center": [300, 200], "radius": 50})", "null"},
      {"panel.contour", R"({"id": 3, "segs": []})", "error: the contour is empty"},
      {"panel.box", R"({"id": 3, "lo": [0, 0, 0], "hi": [600, 400, 15]})",
       "error: across the thickness the box 15 ≠ the thickness 16"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  const json::Value* panel = object_with(project, 3);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->find("segs")->as_array().size(), 6u);  // four edges, the chamfer, the hole
}

// Two 600 × 720 × 560 cabinets standing 300 mm apart.
const char* const two_cabinets = R"({
  "format": "velk/2",
  "name": "placing",
  "materials": [{"name": "Chipboard 16", "thickness": 16}],
  "edges": [{"name": "PVC 0.4", "thickness": 0.4, "width": 19}],
  "cabinets": [
    {"id": 1, "name": "Left", "width": 600, "height": 720, "depth": 560, "material": "Chipboard 16"},
    {"id": 2, "name": "Right", "position": [900, 0, 0], "width": 600, "height": 720, "depth": 560,
     "material": "Chipboard 16"}
  ]
})";

TEST(DesignDoors, PlacementFillAndEdges) {
  TestFolder folder;
  make_file(folder / "project.velk", two_cabinets);
  // Left ends at x = 600 and Right starts at 900, so the first push moves 300 and the second,
  // already touching, succeeds with a zero shift. The opening then runs from 316 to 884 across and
  // from 16 to 704 up, 568 × 688; gaps of 300 on both sides give 568 - 600 = -32. Edges count from
  // 0, so a rectangle has no edge 4.
  const std::vector<Step> steps = {
      {"object.push", R"({"ids": [1], "dir": "right"})", R"({"d":[300.0,0.0,0.0]})"},
      {"object.push", R"({"ids": [1], "dir": "right"})", R"({"d":[0.0,0.0,0.0]})"},
      {"object.push", R"({"ids": [1, 2], "dir": "left"})",
       "error: nothing stops them that way: no object, wall or floor"},
      {"object.to_wall", R"({"ids": [1]})", "error: no room: room.set first"},
      {"object.height", R"({"ids": [2], "bottom": 100})", R"({"d":[0.0,100.0,0.0]})"},
      {"object.align", R"({"ids": [2], "to": 1, "side": "top"})", "null"},
      {"object.align", R"({"ids": [2], "to": 1, "side": "above"})",
       "error: “above”: left, right, back, front, down or up"},
      // between the sides of the cabinet now at x = 300: its front face at theirs
      {"panel.fill", R"({"plane": "front", "at": [600, 360], "material": "Chipboard 16", "size": [1, 1]})",
       R"({"id":3})"},
      {"panel.fill", R"({"plane": "front", "at": [600, 360], "material": "Chipboard 16", "gaps": [300, 300, 0, 0]})",
       "error: the opening minus the offsets is empty: [-32.0, 688.0]"},
      {"panel.edge", R"({"id": 3, "segments": [0, 2], "edge": "PVC 0.4"})", "null"},
      {"panel.edge", R"({"id": 3, "segments": [4], "edge": "PVC 0.4"})",
       "error: the panel has 4 edges, there is no edge 4"},
      {"panel.edge", R"({"id": 1, "segments": [0], "edge": null})",
       "error: no panel 1: change cabinet parts' edge banding with the cabinet's “edge” parameter or after “Explode”"},
  };
  EXPECT_EQ(run_design_steps(folder.path(), steps), std::vector<std::string>{});
  const auto project = json::parse(read_file(folder / "project.velk")).value();
  const auto& cabinets = project.find("cabinets")->as_array();
  EXPECT_EQ(json::to_compact(*cabinets[0].find("position")), "[300.0,0.0,0.0]");
  // object.height first raised this cabinet to 100; the align then set it on top of the other one,
  // 720 high, and left x alone.
  EXPECT_EQ(json::to_compact(*cabinets[1].find("position")), "[900.0,720.0,0.0]");
  const json::Value* filler = object_with(project, 3);
  ASSERT_NE(filler, nullptr);
  // The corner lies inside the carcass, at 300 + 16 and 0 + 16. The 16 mm board ends flush with
  // the front at 560, so it starts at 560 - 16 = 544.
  EXPECT_EQ(json::to_compact(*filler->find("frame")->find("origin")), "[316.0,16.0,544.0]");
  EXPECT_EQ(filler->find("edges")->as_array().size(), 2u);

  // A project with a board but no cabinet or panel: the material is found, and the fill fails
  // because nothing stands left of the point.
  TestFolder empty;
  make_file(empty / "project.velk", R"({"format": "velk/2", "name": "empty",
                                        "materials": [{"name": "Chipboard 16", "thickness": 16}]})");
  EXPECT_EQ(run_design_steps(empty.path(), {{"panel.fill", R"({"plane": "front", "at": [500, 300], "material": "Chipboard 16"})",
                                      "error: no opening bound on the left of point [500.0, 300.0]"}}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace velk
