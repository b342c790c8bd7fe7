/*
 * Builds small projects in memory, flattens them with build_tree_parts and checks the resulting
 * parts, the error texts and the depth limit. The helpers stack up: rect makes a contour, panel
 * wraps it into a free panel, project_of adds the materials, and build walks the top-level objects
 * one by one from a default frame. Tests that look at what a failed walk leaves in the list call
 * build_tree_parts directly, because build returns either parts or an error.
 */
#include "core/parts/joints/tree_parts.h"

#include <limits>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "core/parts/part_makers.h"
#include "core/parts/testing/boards.h"
#include "core/geometry/frames.h"

namespace velk {
namespace {

using testing_boards::chipboard;
// Oak has an article and foil has none, so together they show both forms of a facing's material
// text: "Oak veneer\rV-1" and plain "Foil".
const Material oak{.name = "Oak veneer", .article = "V-1", .thickness = 1};
const Material foil{.name = "Foil", .thickness = 0.8};

// The corners start at (x0, y0) and run counter-clockwise. A non-zero x0 or y0 moves the whole
// contour off the origin, which ContourMustStartAtTheOrigin relies on.
std::vector<Seg> rect(double a, double b, double x0 = 0, double y0 = 0) {
  return polygon_to_lines(std::array<Pair, 4>{Pair{x0, y0}, Pair{x0 + a, y0}, Pair{x0 + a, y0 + b}, Pair{x0, y0 + b}});
}

// Builds without error as it stands, so a test spoils one field of it to get exactly one error.
FreePanel panel(Id id, std::string name, Frame frame = {}) {
  return FreePanel{.id = id, .name = std::move(name), .pos = "P1", .designation = "D-1", .material = "Chipboard 16",
                   .segs = rect(500, 300), .texture = Texture::Vertical, .kind = Kind::Door, .frame = frame};
}

Project project_of(std::vector<Object> objects) {
  Project p;
  p.materials = {chipboard, oak, foil};
  p.objects = std::move(objects);
  return p;
}

// Each top-level object is passed alone with its own id, so parts from nested blocks still carry
// the outermost object's id. On an error the local list is dropped and only the error comes back.
Result<std::vector<BuiltPart>> build(const Project& p) {
  std::vector<BuiltPart> parts;
  for (const Object& o : p.objects) VELK_TRY(build_tree_parts(p, object_id(o), {o}, Frame{}, parts));
  return parts;
}

TEST(BuildTreeParts, PanelInNestedBlocksGetsAllFramesAndItsFacings) {
  // Each frame shifts by a different amount, so a skipped one would show: 10 from the panel, 100
  // in y from the inner block and 1000 in x from the outer one add up to (1010, 100, 0).
  FreePanel p = panel(3, "Shelf", Frame{{10, 0, 0}});
  p.facings = {{"Oak veneer", Face::Back, Texture::Horizontal}, {"Foil", Face::Front, Texture::Default}};
  const Block inner{.id = 2, .name = "Inner", .frame = Frame{{0, 100, 0}}, .children = {Object{p}}};
  const Block outer{.id = 1, .name = "Outer", .frame = Frame{{1000, 0, 0}}, .children = {Object{inner}}};
  const auto parts = build(project_of({Object{outer}}));
  ASSERT_TRUE(parts) << parts.error();
  ASSERT_EQ(parts->size(), 1u);
  const BuiltPart& got = parts->front();
  EXPECT_EQ(got.frame, (Frame{{1010, 100, 0}}));
  EXPECT_EQ(got.name, "Shelf");
  EXPECT_EQ(got.pos, "P1");
  EXPECT_EQ(got.designation, "D-1");
  EXPECT_EQ(got.material, "Chipboard 16");
  EXPECT_EQ(got.thickness, 16);
  EXPECT_EQ(got.size, (Pair{500, 300}));
  EXPECT_EQ(got.texture, Texture::Vertical);
  EXPECT_EQ(got.kind, Kind::Door);
  // The object is the outer block the walk was started with, while the panel id stays that of the
  // free panel itself.
  EXPECT_EQ(got.object, 1u);
  EXPECT_EQ(got.panel, 3u);
  EXPECT_FALSE(got.filler);
  const std::vector<PartFacing> facings{{"Oak veneer\rV-1", 1, Face::Back, Texture::Horizontal},
                                        {"Foil", 0.8, Face::Front, Texture::Default}};
  EXPECT_EQ(got.facings, facings);
  // 1 mm behind the board, 0.8 in front of it: 17.8 deep along the normal.
  EXPECT_EQ(got.box_origin, (Point{1010, 100, -1}));
  EXPECT_EQ(got.box_size[0], 500);
  EXPECT_EQ(got.box_size[1], 300);
  // The sum 16 + 1 + 0.8 need not be exact in binary, hence the comparison with a small tolerance.
  EXPECT_DOUBLE_EQ(got.box_size[2], 17.8);
}

// The start of the contour has a tolerance: an offset of 0.000001 still builds and 0.01 does not.
// A NaN corner is reported as an empty contour, not as a wrong start.
TEST(BuildTreeParts, ContourMustStartAtTheOrigin) {
  struct Case {
    double x0;
    std::string error;
  };
  const Case cases[] = {
      {0.000001, ""},
      {0.01, "part 3 “Side”: the contour box must start at (0, 0), it starts at [0.01, 0.0]"},
      {std::numeric_limits<double>::quiet_NaN(), "part 3 “Side”: empty contour"},
  };
  for (const Case& c : cases) {
    FreePanel p = panel(3, "Side");
    p.segs = rect(500, 300, c.x0, 0);
    const auto parts = build(project_of({Object{p}}));
    if (c.error.empty()) EXPECT_TRUE(parts) << parts.error();
    else {
      ASSERT_FALSE(parts) << c.x0;
      EXPECT_EQ(parts.error(), c.error);
    }
  }
}

TEST(BuildTreeParts, ErrorsNameTheInnermostObject) {
  const Frame mirrored{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The text is taken from check_frame itself, so the cases below pin the prefix that names the
  // object and not the wording of the frame error.
  const std::string frame_error = check_frame(mirrored).error();
  FreePanel no_material = panel(5, "Side");
  no_material.material = "Glass";
  FreePanel bad_facing = panel(6, "Side");
  // The first facing resolves and the second does not, so the lookup has to go past the first to
  // find the error.
  bad_facing.facings = {{"Oak veneer"}, {"Paper"}};
  FreePanel empty = panel(7, "Side");
  empty.segs.clear();
  // The expected error names block 2, neither the outer block that holds it nor the valid panel 8
  // inside it.
  const Block bad_inner{.id = 2, .name = "Inner", .frame = mirrored, .children = {Object{panel(8, "Side")}}};
  struct Case {
    Object object;
    std::string error;
  };
  const Case cases[] = {
      {Object{Block{.id = 1, .name = "Outer", .children = {Object{bad_inner}}}}, "block 2 “Inner”: " + frame_error},
      {Object{Block{.id = 1, .name = "Outer", .children = {Object{no_material}}}}, "part 5 “Side”: no material “Glass”"},
      {Object{Furniture{.id = 4, .name = "Hinge", .frame = mirrored}}, "hardware 4 “Hinge”: " + frame_error},
      {Object{bad_facing}, "part 6 “Side”: no material “Paper”"},
      {Object{empty}, "part 7 “Side”: empty contour"},
      {Object{panel(9, "Side", mirrored)}, "part 9 “Side”: " + frame_error},
  };
  for (const Case& c : cases) {
    // A valid panel goes first, so the failure has to come through after an object that already
    // built.
    const auto parts = build(project_of({Object{panel(1, "First")}, c.object}));
    ASSERT_FALSE(parts) << c.error;
    EXPECT_EQ(parts.error(), c.error);
  }
}

TEST(BuildTreeParts, PartsBeforeAnErrorStayAppended) {
  const Project p = project_of({});
  FreePanel bad = panel(2, "Bad");
  bad.material = "Glass";
  const std::vector<Object> objects{Object{panel(1, "Good")}, Object{bad}, Object{panel(3, "Never")}};
  std::vector<BuiltPart> parts;
  // Panel 1 is appended, panel 2 fails on its material and panel 3 is not reached, which leaves
  // one part in the caller's list.
  EXPECT_FALSE(build_tree_parts(p, 1, objects, Frame{}, parts));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].name, "Good");
}

TEST(BuildTreeParts, NestingBeyondTheLimitIsRefused) {
  struct Case {
    Id blocks;
    bool builds;
  };
  // These are the two sides of max_tree_depth: the last depth that builds and the first that is
  // refused.
  for (const Case c : {Case{256, true}, Case{257, false}}) {
    Object deep{panel(1, "Leaf")};
    // Wraps from the inside out: the leaf has id 1, and each new block takes the object built so
    // far as its only child.
    for (Id id = 2; id < c.blocks + 2; ++id) {
      Block b{.id = id, .name = "B"};
      b.children.push_back(std::move(deep));
      deep = Object{std::move(b)};
    }
    std::vector<BuiltPart> parts;
    const Status s = build_tree_parts(project_of({}), 1, {deep}, Frame{}, parts);
    EXPECT_EQ(bool(s), c.builds) << c.blocks;
    // The leaf lies inside the refused block, so nothing has been appended when the walk stops.
    EXPECT_EQ(parts.size(), c.builds ? 1u : 0u);
    // The outermost block has the largest id; the one past the limit is 256 levels in.
    if (!c.builds) {
      // For 257 blocks the outermost id is 258, and 258 - 256 = 2 is the innermost block, the one
      // right around the leaf.
      EXPECT_EQ(s.error(), fmt::format("block {} “B”: blocks nested more than 256 deep", c.blocks + 1 - 256));
    }
  }
}

}  // namespace
}  // namespace velk
