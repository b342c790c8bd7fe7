/*
 * Runs door.add on a sample carcass and compares the resulting leaf boxes, hinge positions and
 * replies. The expected numbers follow from a carcass 600 mm wide, 720 mm high and 560 mm deep
 * with 16 mm boards, and from a gap of 2 mm where the parameters give none. Leaves are examined as
 * built parts, whereas hinges are read from the new block's children.
 */
#include "core/design/door_command.h"

#include <gtest/gtest.h>

#include "core/design/testing/fronts.h"

namespace velk {
namespace {

using test::carcass_history;
using test::last_block;
using test::parts_of;
using test::Step;

std::string run_door(ProjectHistory& h, std::string_view params) {
  return test::run_with(h, add_door, "door.add", params);
}

// Keeps the order of the children, which the tests rely on: the hinges of the first leaf come
// before those of the second, and run from the bottom up.
std::vector<const Furniture*> hinges(const Block& b) {
  std::vector<const Furniture*> out;
  for (const Object& o : b.children)
    if (const auto* f = std::get_if<Furniture>(&o.v)) out.push_back(f);
  return out;
}

TEST(DoorAdd, OverlayDoorCoversTheCarcassLessTheGap) {
  ProjectHistory h = carcass_history();
  ASSERT_EQ(run_door(h, R"({"at": [300, 360], "material": "Chipboard 16", "edge": "PVC 0.4"})"), R"({"id":5})");
  const Block& b = last_block(h);
  EXPECT_EQ(b.name, "Door");
  ASSERT_EQ(b.children.size(), 3u);
  const auto& leaf = std::get<FreePanel>(b.children[0].v);
  // Numbers are given in the order of creation: the leaf, then its hinges, then the block, which
  // is why the reply says 5.
  EXPECT_EQ((std::vector<Id>{leaf.id, hinges(b)[0]->id, hinges(b)[1]->id}), (std::vector<Id>{2, 3, 4}));
  EXPECT_EQ(leaf.kind, Kind::Door);
  EXPECT_EQ(leaf.texture, Texture::Vertical);
  EXPECT_EQ(leaf.edges.size(), 4u);
  const std::vector<BuiltPart> built = parts_of(h.project, 5);
  // The block has three children but one built part, as the hinges do not expand into parts.
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].box_origin, (Point{2, 2, 560}));
  EXPECT_EQ(built[0].box_size, (Point{596, 716, 16}));
  // hung on the left side: 100 mm in from the leaf's bottom and top edges
  EXPECT_EQ(hinges(b)[0]->frame.origin, (Point{2, 102, 560}));
  // The leaf is 716 mm high and starts at y = 2, so the upper hinge sits at 2 + 716 - 100 = 618.
  EXPECT_EQ(hinges(b)[1]->frame.origin, (Point{2, 618, 560}));
  EXPECT_EQ(run_door(h, R"({"at": [300, 360], "material": "Chipboard 16"})"),
            "error: the opening already has “Door” — delete it or choose another opening");
}

TEST(DoorAdd, MountsLeavesAndHingeSides) {
  struct Case {
    std::string params;
    double left, width, z;        // of the first leaf
    std::vector<double> edges_x;  // hinge origins' x, in order
  };
  // Left and width come from the mount: overlay spans 0 to 600 less 2 mm on either side, inset 16
  // to 584 less the same, and half with no gap 8 to 592. The capitalised "Right" row records that
  // an unmatched text falls back to the left side.
  const Case cases[] = {
      {R"({"at": [300, 360], "material": "Chipboard 16", "double": true})", 2, 297, 560, {2, 2, 598, 598}},
      {R"({"at": [300, 360], "material": "Chipboard 16", "hinges": "right"})", 2, 596, 560, {598, 598}},
      {R"({"at": [300, 360], "material": "Chipboard 16", "hinges": "Right"})", 2, 596, 560, {2, 2}},
      {R"({"at": [300, 360], "material": "Chipboard 16", "hinges": "none"})", 2, 596, 560, {}},
      // flush with the carcass front, between the inner faces of the sides
      {R"({"at": [300, 360], "material": "Chipboard 16", "mount": "inset"})", 18, 564, 544, {18, 18}},
      {R"({"at": [300, 360], "material": "Chipboard 16", "mount": {"half": null}, "gap": 0})", 8, 584, 560, {8, 8}},
  };
  for (const Case& c : cases) {
    // A fresh carcass for each case, since a door left by the previous one would block the
    // opening.
    ProjectHistory h = carcass_history();
    const std::string reply = run_door(h, c.params);
    ASSERT_TRUE(reply.starts_with("{\"id\"")) << c.params << ": " << reply;
    const Block& b = last_block(h);
    const std::vector<BuiltPart> built = parts_of(h.project, b.id);
    ASSERT_FALSE(built.empty()) << c.params;
    EXPECT_EQ(built[0].box_origin[0], c.left) << c.params;
    EXPECT_EQ(built[0].box_size[0], c.width) << c.params;
    EXPECT_EQ(built[0].box_origin[2], c.z) << c.params;
    std::vector<double> xs;
    for (const Furniture* f : hinges(b)) xs.push_back(f->frame.origin[0]);
    EXPECT_EQ(xs, c.edges_x) << c.params;
    // Two built parts mean two leaves, which is what selects the block's name.
    EXPECT_EQ(b.name, built.size() == 2 ? "Double door" : "Door");
  }
}

TEST(DoorAdd, HingesByLeafHeight) {
  struct Case {
    double cabinet_height;
    std::vector<double> hinge_y;
  };
  // An overlay leaf is 4 mm lower than the cabinet and starts at y = 2. The 150 mm cabinet gives a
  // 146 mm leaf, whose hinges sit 146 / 4 = 36.5 mm in from either end, at 38.5 and 111.5.
  const Case cases[] = {
      {904, {102, 802}},                // a 900 mm leaf
      {904.1, {102, 452.05, 802.1}},    // just above: three
      {2005, {102, 552.25, 1002.5, 1452.75, 1903}},  // above 2000: five
      {150, {38.5, 111.5}},                          // a low leaf keeps them on it
  };
  for (const Case& c : cases) {
    ProjectHistory h = carcass_history(c.cabinet_height);
    // The point is only 60 mm up so that it falls inside the opening of the lowest cabinet too.
    ASSERT_TRUE(run_door(h, R"({"at": [300, 60], "material": "Chipboard 16"})").starts_with("{\"id\"")) << c.cabinet_height;
    std::vector<double> ys;
    for (const Furniture* f : hinges(last_block(h))) ys.push_back(f->frame.origin[1]);
    ASSERT_EQ(ys.size(), c.hinge_y.size()) << c.cabinet_height;
    // Heights such as 904.1 have no exact binary form, hence the tolerance.
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.hinge_y[i], 1e-9) << c.cabinet_height;
  }
}

TEST(DoorAdd, Refusals) {
  ProjectHistory h = carcass_history();
  // The steps share one history, so a step that wrongly added a door would disturb those after it.
  // The last two bracket the size limit: a gap of 277 leaves 600 - 554 = 46 mm of width, and 275
  // leaves exactly 50, which is refused as well.
  const std::vector<Step> steps = {
      {"door.add", "5", "error: door: invalid type: integer `5`, expected struct A"},
      {"door.add", R"({"material": "Chipboard 16"})", "error: door: missing field `at`"},
      {"door.add", R"({"at": [-100, 300], "material": "Chipboard 16"})",
       "error: no opening bound on the left of point [-100.0, 300.0]"},
      {"door.add", R"({"at": [300, 360], "material": "Glass"})", "error: no material “Glass”"},
      {"door.add", R"({"at": [300, 360], "material": "Chipboard 16", "edge": "ABS"})", "error: no edge banding “ABS”"},
      {"door.add", R"({"at": [300, 360], "material": "Chipboard 16", "gap": 277})",
       "error: door 46.0×166.0 mm is too small"},
      {"door.add", R"({"at": [300, 360], "material": "Chipboard 16", "gap": 275})",
       "error: door 50.0×170.0 mm is too small"},
  };
  EXPECT_EQ(test::run_steps_with(h, add_door, steps), std::vector<std::string>{});
}

}  // namespace
}  // namespace velk
