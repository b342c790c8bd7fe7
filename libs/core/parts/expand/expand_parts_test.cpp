/*
 * Builds small projects with `expand_parts` and compares the returned list with known sizes,
 * places, owner ids, order, holes, position numbers and exact error texts. Maker functions give a
 * project with two boards and one unit of a kind with fixed measures, and the tests then change
 * the fields they are about. Parts are looked up by their English names, so the tests count on
 * English being the language in use. Builds on one thread share that thread's parts store, so a
 * result must not depend on what an earlier test left there.
 */
#include "core/parts/expand/expand_parts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n/language.h"
#include "core/parts/expand/load_project.h"

namespace velk {
namespace {

// The makers below refer to these boards by name, so a renamed board would turn their tests into
// "no material" errors. The thicknesses enter the expected places: 16 is what separates 704 from
// 720 in the cabinet test.
Project kitchen_board() {
  Project p;
  p.materials = {Material{.name = "Board 16", .thickness = 16}, Material{.name = "Top 38", .thickness = 38}};
  p.edges = {EdgeMaterial{.name = "PVC 2", .thickness = 2, .width = 22}};
  return p;
}

// The width is a parameter for the case that passes 60 and must be refused. No fastener is set, so
// a test that looks for joint holes has to name one.
Cabinet base(Id id, double width = 600) {
  return Cabinet{.id = id, .name = "Base", .width = width, .height = 720, .depth = 560, .material = "Board 16",
                 .plinth = 100};
}

Corner corner(Id id) {
  return Corner{.id = id, .name = "Corner", .width_x = 900, .width_z = 900, .height = 720, .depth = 560,
                .material = "Board 16"};
}

// Placed at y 720, the height of the cabinets made above.
Countertop countertop(Id id) {
  return Countertop{.id = id, .name = "Top", .material = "Top 38", .position = {0, 720, 0}, .length = 1200,
                    .depth = 600};
}

// A closed 400 × 300 outline: each segment starts where the one before it ends, and the last
// returns to {0, 0}. The thickness comes from the material.
Object tree_panel(Id id) {
  FreePanel panel{.id = id, .name = "Shelf board", .material = "Board 16",
                  .segs = {SegLine{{0, 0}, {400, 0}}, SegLine{{400, 0}, {400, 300}}, SegLine{{400, 300}, {0, 300}},
                           SegLine{{0, 300}, {0, 0}}}};
  return Object{panel};
}

// Gives the first part of that name, so with two like cabinets it is the earlier one's. The result
// refers into `parts`, which must outlive it.
const BuiltPart& named(const std::vector<BuiltPart>& parts, const std::string& name) {
  for (const BuiltPart& part : parts)
    if (part.name == name) return part;
  // A missing name fails the test without stopping it; the static empty part gives the caller
  // something valid to read until the test ends.
  static const BuiltPart none;
  ADD_FAILURE() << "no part " << name;
  return none;
}

TEST(ExpandParts, EmptyProjectHasNoParts) {
  auto parts = expand_parts(Project{});
  ASSERT_TRUE(parts) << parts.error();
  EXPECT_TRUE(parts->empty());
}

TEST(ExpandParts, BaseCabinetOnPlinth) {
  Project p = kitchen_board();
  p.cabinets = {base(7)};
  auto parts = expand_parts(p);
  ASSERT_TRUE(parts) << parts.error();
  // The sides stand on the floor at the full height of 720, the bottom rests on the plinth at 100,
  // and the top panel lies between the sides' upper ends: 720 - 16 = 704.
  const BuiltPart& left = named(*parts, "Left side");
  EXPECT_EQ(left.size, (Pair{560, 720}));
  EXPECT_EQ(left.box_origin[1], 0);
  EXPECT_EQ(named(*parts, "Bottom").box_origin[1], 100);
  EXPECT_EQ(named(*parts, "Top panel").box_origin[1], 704);
  // The plinth fits between the sides, 600 - 2 × 16 = 568, and its 16 mm board starts at 560 - 16
  // = 544, so it ends flush with the cabinet's depth.
  const BuiltPart& plinth = named(*parts, "Plinth");
  EXPECT_EQ(plinth.size, (Pair{568, 100}));
  EXPECT_EQ(plinth.box_origin[2], 544);
  for (const BuiltPart& part : *parts) {
    EXPECT_EQ(part.object, 7u) << part.name;
    EXPECT_FALSE(part.pos.empty()) << part.name << " has no position number";
  }
}

// Units come in the order cabinets, corner units, tree, countertops, whatever the ids.
TEST(ExpandParts, UnitsInPassOrder) {
  // The ids fall as the pass goes on and the lists are filled from the last kind to the first, so
  // neither sorting by id nor the order of filling could give the expected result.
  Project p = kitchen_board();
  p.countertops = {countertop(1)};
  p.objects = {tree_panel(2)};
  p.corners = {corner(3)};
  p.cabinets = {base(4), base(5)};
  auto parts = expand_parts(p);
  ASSERT_TRUE(parts) << parts.error();
  // Runs of the same owner shrink to one entry. A unit whose parts were split by another's would
  // show up twice and fail the comparison.
  std::vector<Id> order;
  for (const BuiltPart& part : *parts)
    if (order.empty() || order.back() != part.object) order.push_back(part.object);
  EXPECT_EQ(order, (std::vector<Id>{4, 5, 3, 2, 1}));
  EXPECT_EQ(parts->back().name, "Countertop");
  EXPECT_EQ(named(*parts, "Shelf board").panel, 2u);
}

// A panel inside blocks belongs to the top-level block and lies in the blocks' composed frames.
TEST(ExpandParts, TreePanelsCarryTheirTopLevelId) {
  Project p = kitchen_board();
  Block inner{.id = 11, .name = "Inner", .frame = Frame{.origin = {0, 50, 0}}, .children = {tree_panel(12)}};
  Block outer{.id = 10, .name = "Outer", .frame = Frame{.origin = {100, 0, 0}}, .children = {Object{inner}}};
  p.objects = {Object{outer}, tree_panel(13)};
  auto parts = expand_parts(p);
  ASSERT_TRUE(parts) << parts.error();
  // Two panels give two parts: the blocks around the first add none of their own.
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].object, 10u);
  EXPECT_EQ((*parts)[0].panel, 12u);
  // The two frames add up: {100, 0, 0} from the outer block and {0, 50, 0} from the inner one.
  EXPECT_EQ((*parts)[0].box_origin, (Point{100, 50, 0}));
  EXPECT_EQ((*parts)[1].object, 13u);
  EXPECT_EQ((*parts)[1].panel, 13u);
}

TEST(ExpandParts, FirstErrorRefusesEverything) {
  struct Case {
    std::string what;
    Project project;
    std::string error;
  };
  // The first cabinet is good, so the message has to name the second, and its parts must not come
  // back in place of the error.
  Project cm = kitchen_board();
  cm.cabinets = {base(1), base(2, 60)};
  Project turned = kitchen_board();
  turned.cabinets = {base(3)};
  turned.cabinets[0].rotation = 45;
  Project corner_cm = kitchen_board();
  corner_cm.corners = {corner(4)};
  corner_cm.corners[0].depth = 56;
  // The cabinet before it builds; a failure in the last pass still refuses the whole project.
  Project top_fails = kitchen_board();
  top_fails.cabinets = {base(5)};
  top_fails.countertops = {countertop(6)};
  top_fails.countertops[0].material = "Stone";
  Project wing = kitchen_board();
  wing.countertops = {countertop(9)};
  wing.countertops[0].length = 3000;
  wing.countertops[0].wing = Wing{.side = End::Right, .length = 900, .width = 600, .radius = 300};
  Project tree_fails = kitchen_board();
  tree_fails.objects = {tree_panel(8)};
  std::get<FreePanel>(tree_fails.objects[0].v).material = "Oak";
  // The whole text is compared, with the unit's kind, id and name in front. Sizes read width ×
  // height × depth, so the 60 stands first for the cabinet and the 56 last for the corner unit.
  const Case cases[] = {
      {"second cabinet in centimetres", cm,
       "cabinet 2 “Base”: size 60×720×560: this looks like centimetres or metres; sizes are millimetres (a 60 cm "
       "unit is 600)"},
      {"rotation off the quarter turns", turned, "cabinet 3 “Base”: rotation 45° — only multiples of 90"},
      {"corner unit in centimetres", corner_cm,
       "corner unit 4 “Corner”: size 900×720×56: this looks like centimetres or metres; sizes are millimetres (a 60 "
       "cm unit is 600)"},
      {"countertop after good cabinets", top_fails, "countertop 6 “Top”: no material “Stone”"},
      {"wing radius", wing, "countertop 9 “Top”: a 300 mm corner radius does not fit the countertop wing"},
      {"tree panel", tree_fails, "part 8 “Shelf board”: no material “Oak”"},
  };
  for (const Case& c : cases) {
    auto parts = expand_parts(c.project);
    ASSERT_FALSE(parts) << c.what;
    EXPECT_EQ(parts.error(), c.error) << c.what;
  }
}

// 450° is a whole number of quarter turns and gives the parts of a cabinet turned by 90°.
TEST(ExpandParts, RotationByWholeTurnsMatchesOneQuarter) {
  Project quarter = kitchen_board();
  quarter.cabinets = {base(1)};
  quarter.cabinets[0].position = {1000, 0, 200};
  quarter.cabinets[0].rotation = 90;
  Project more = quarter;
  more.cabinets[0].rotation = 450;
  auto a = expand_parts(quarter);
  auto b = expand_parts(more);
  ASSERT_TRUE(a) << a.error();
  ASSERT_TRUE(b) << b.error();
  ASSERT_EQ(a->size(), b->size());
  // Compared within a small tolerance, since turning coordinates in floating point may change
  // their last digits. The index k runs over x, y and z.
  for (std::size_t i = 0; i < a->size(); ++i)
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR((*a)[i].box_origin[k], (*b)[i].box_origin[k], 1e-6) << (*a)[i].name;
      EXPECT_NEAR((*a)[i].box_size[k], (*b)[i].box_size[k], 1e-6) << (*a)[i].name;
    }
  // Turned about the vertical through its position: the 560 depth now runs along x.
  EXPECT_NEAR(named(*a, "Bottom").box_size[0], 560, 1e-6);
}

// The second call finds the records unchanged in the thread's store, so this also compares a list
// handed back from kept parts with the one before it. The project has a unit of each kind, to take
// in the passes together.
TEST(ExpandParts, SameProjectSameList) {
  Project p = kitchen_board();
  p.cabinets = {base(1)};
  p.cabinets[0].fastener = "Confirmat 7x50";
  p.cabinets[0].doors = 2;
  p.corners = {corner(2)};
  p.objects = {tree_panel(3)};
  p.countertops = {countertop(4)};
  // A copy taken before the builds shows that they leave their input as it was.
  const Project before = p;
  auto first = expand_parts(p);
  auto second = expand_parts(p);
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(p, before);
}

// The carcass joints of a cabinet with a fastener are drilled by the pass, and identical parts
// share a position number.
TEST(ExpandParts, HolesAndPositionNumbers) {
  Project p = kitchen_board();
  p.cabinets = {base(1)};
  p.cabinets[0].fastener = "Confirmat 7x50";
  auto parts = expand_parts(p);
  ASSERT_TRUE(parts) << parts.error();
  EXPECT_FALSE(named(*parts, "Left side").holes.empty());
  EXPECT_FALSE(named(*parts, "Bottom").holes.empty());

  // Without a fastener, and with nothing but the id differing, the two cabinets must number their
  // parts alike.
  Project plain = kitchen_board();
  plain.cabinets = {base(1), base(2)};
  auto twice = expand_parts(plain);
  ASSERT_TRUE(twice) << twice.error();
  // Cabinets follow each other in project order with equal counts of parts, so part i of the first
  // matches part i + half of the second.
  const std::size_t half = twice->size() / 2;
  for (std::size_t i = 0; i < half; ++i) EXPECT_EQ((*twice)[i].pos, (*twice)[i + half].pos) << (*twice)[i].name;
}

// A cabinet with drawers and a fastener builds the same parts, holes and numbers in every
// language; only the shown names differ.
TEST(ExpandParts, TheLanguageChangesOnlyTheNames) {
  // Loading already builds the project once in the current language. Since language is one of the
  // inputs shared by kept parts, the later builds must not hand back names from that one.
  const auto project = load_project(
      R"({"format":"velk/2","name":"A","materials":[{"name":"B16","thickness":16}],"cabinets":[{"id":1,)"
      R"("width":600,"height":820,"depth":560,"material":"B16","plinth":100,"drawers":[0,0],)"
      R"("fastener":"Confirmat 7x50"}]})");
  ASSERT_TRUE(project) << project.error();
  const auto in_language = [&](const char* code) {
    set_language(code);
    auto parts = expand_parts(*project);
    // Set back before the result is checked, so that a failed build does not leave the next tests
    // searching for English names in another language.
    set_language("en");
    EXPECT_TRUE(parts) << code << ": " << parts.error();
    // A failed build yields an empty list, which the emptiness and size checks in the caller then
    // catch.
    return parts.value_or(std::vector<BuiltPart>{});
  };
  // What is left when the shown names are taken away.
  const auto unnamed = [](std::vector<BuiltPart> parts) {
    // Groove names are shown text too; left in place, they would make equal geometry compare
    // unequal.
    for (BuiltPart& part : parts) {
      part.name.clear();
      for (Groove& g : part.grooves) g.name.clear();
    }
    return parts;
  };
  const std::vector<BuiltPart> en = in_language("en");
  ASSERT_FALSE(en.empty());
  const BuiltPart& side = named(en, "Drawer side");
  // `named` returns a reference into `en`, so the pointer difference is the side's index, and the
  // part after it is the drawer's other side.
  EXPECT_EQ(side.pos, en[&side - en.data() + 1].pos) << "the two sides of a drawer are alike";
  for (const char* code : {"ru", "uz"}) {
    const std::vector<BuiltPart> other = in_language(code);
    // Covers sizes, places, holes and position numbers at once, so a number derived from a shown
    // name would fail here.
    EXPECT_EQ(unnamed(other), unnamed(en)) << code;
    ASSERT_EQ(other.size(), en.size());
    for (std::size_t i = 0; i < en.size(); ++i) EXPECT_NE(other[i].name, en[i].name) << code << " " << en[i].name;
  }
}

}  // namespace
}  // namespace velk
