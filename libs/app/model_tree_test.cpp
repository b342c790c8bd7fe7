/*
 * Checks how a flat list of built parts becomes the structure tree, how a selection of parts leads
 * back to a block, and when a kept tree is rebuilt. The tree tests pass a vector of parts, with or
 * without a project, and compare the nodes by value with a tree spelled out through the helpers
 * below. Rows hold positions in that vector, not parts, so the order of the part(...) calls fixes
 * the numbers expected in row(...). Inserting a part in the middle of a list shifts the rows after
 * it.
 */
#include "app/model_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

// The panel is 0 for a part of the unit itself and the id of the tree panel otherwise; both ids
// together decide where the part lands in the tree.
BuiltPart part(Id object, Id panel, Kind kind = Kind::Body) {
  BuiltPart p;
  p.object = object;
  p.panel = panel;
  p.kind = kind;
  return p;
}

StructureNode row(std::size_t index) { return {StructurePart{index}}; }
// A group of kind ("Frame"), or a named one ("Cabinet: Base") that carries the user's name apart.
StructureNode group(std::string label, std::string id, std::vector<StructureNode> children,
                    std::optional<std::uint32_t> block = std::nullopt) {
  // "Frame" has no ": " and gets an empty name; "Cabinet: Base" gets the name "Base" while the
  // label keeps the whole text. The name has to be cut out before the label is moved into the
  // group.
  const std::size_t colon = label.find(": ");
  std::string name = colon == std::string::npos ? std::string() : label.substr(colon + 2);
  return {StructureGroup{std::move(label), std::move(id), std::move(children), block, std::move(name)}};
}

// The group ids are "t", the object's id and a digit for the kind, so the doors of object 7 are
// "t72".
TEST(ModelTree, AUnitListsItsPartsBareOrGroupedByKind) {
  struct Case {
    const char* what;
    std::vector<BuiltPart> parts;
    std::vector<StructureNode> want;
  };
  // Rows stay bare while the parts are of one kind; a second kind puts them all into groups,
  // ordered by kind and not by position. In the first case part 2 belongs to object 8 and is left
  // out. In the tree panel case the door has panel 9, so one kind remains and its row is bare.
  const std::vector<Case> cases = {
      {"bodies only", {part(7, 0), part(7, 0), part(8, 0)}, {row(0), row(1)}},
      {"bodies and doors",
       {part(7, 0, Kind::Door), part(7, 0), part(7, 0)},
       {group("Frame", "t70", {row(1), row(2)}), group("Doors", "t72", {row(0)})}},
      {"all four kinds, in kind order",
       {part(7, 0, Kind::Drawer), part(7, 0, Kind::Back), part(7, 0, Kind::Door), part(7, 0)},
       {group("Frame", "t70", {row(3)}), group("Back panels", "t71", {row(1)}), group("Doors", "t72", {row(2)}),
        group("Drawers", "t73", {row(0)})}},
      {"a tree panel of the same owner is not the unit's", {part(7, 0), part(7, 9, Kind::Door)}, {row(0)}},
      {"no parts", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(object_part_nodes(c.parts, 7), c.want) << c.what;
}

// The objects are filled in on purpose with a panel of one part, one of none and one of two, as
// each gives a different node.
TEST(ModelTree, AProjectGivesUnitsThenTheObjectTreeThenMoldings) {
  Project p;
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Base"});
  p.corners.push_back(Corner{.id = 2, .name = "Corner"});
  p.countertops.push_back(Countertop{.id = 3, .name = "Top"});
  Block inner{.id = 11, .name = "Inner"};
  inner.children.push_back(Object{FreePanel{.id = 12, .name = "Shelf"}});
  Block outer{.id = 10, .name = "Outer"};
  outer.children.push_back(Object{std::move(inner)});
  outer.children.push_back(Object{Furniture{.id = 13, .name = "Hinge"}});
  p.objects.push_back(Object{FreePanel{.id = 20, .name = "Single"}});
  p.objects.push_back(Object{FreePanel{.id = 21, .name = "Empty"}});
  p.objects.push_back(Object{FreePanel{.id = 22, .name = "Double"}});
  p.objects.push_back(Object{std::move(outer)});
  // The path runs 1500 and then 1000 in the horizontal plane, which gives the 2.5 expected below;
  // with the 700 rise counted, the first stretch alone would be about 1655.
  p.moldings.push_back(Molding{.id = 30, .name = "Cornice", .path = {{0, 0, 0}, {1500, 700, 0}, {1500, 700, 1000}}});

  // The last part carries the id of the outermost block, 10, although its panel 12 sits in the
  // inner block 11. The panel id is what places it under "Inner".
  const std::vector<BuiltPart> parts = {part(1, 0), part(1, 0, Kind::Door), part(2, 0), part(3, 0),
                                        part(20, 20), part(22, 22), part(22, 22), part(10, 12)};
  const std::vector<StructureNode> want = {
      group("Cabinet: Base", "c1", {group("Frame", "t10", {row(0)}), group("Doors", "t12", {row(1)})}),
      group("Corner unit: Corner", "c2", {row(2)}),
      group("Countertop: Top", "c3", {row(3)}),
      row(4),                                  // a panel of one part is that part's row
      group("Panel: Empty", "p21", {}),        // a panel without parts is an empty group
      group("Panel: Double", "p22", {row(5), row(6)}),
      group("Block: Outer", "b10", {group("Block: Inner", "b11", {row(7)}, 11), {StructureHardware{"Hinge", 13}}}, 10),
      {StructureMolding{"Cornice", 2.5, 30}},  // the rise along Y does not count
  };
  EXPECT_EQ(project_structure_nodes(parts, &p), want);

  // The three calls share one vector, which shows that positions are appended and earlier ones
  // kept. The cabinet gives 0 and 1 through its kind groups, the outer block gives 7 through the
  // nested one, and the hardware and the molding add nothing.
  std::vector<std::size_t> under;
  collect_node_parts(want[0], under);
  collect_node_parts(want[6], under);
  collect_node_parts(want[7], under);
  EXPECT_EQ(under, (std::vector<std::size_t>{0, 1, 7}));
}

// Without a project the owner's id alone makes the groups. Object 5 comes before 3 because its
// part is first in the list, and its door stays in the same group as its body, with no split by
// kind.
TEST(ModelTree, ABazisModelGroupsItsPartsByModelObjectInFirstSeenOrder) {
  const std::vector<BuiltPart> parts = {part(5, 0), part(3, 0), part(5, 0, Kind::Door), part(3, 0)};
  const std::vector<StructureNode> want = {group("Bazis model", "o5", {row(0), row(2)}),
                                           group("Bazis model", "o3", {row(1), row(3)})};
  EXPECT_EQ(project_structure_nodes(parts, nullptr), want);
}

TEST(ModelTree, TheUngroupTargetIsTheBlockWhosePartsAreExactlyTheSelection) {
  // Outer holds only Inner, which holds two panels; Other holds one panel.
  Block inner{.id = 11, .name = "Inner"};
  inner.children.push_back(Object{FreePanel{.id = 12}});
  inner.children.push_back(Object{FreePanel{.id = 13}});
  Block outer{.id = 10, .name = "Outer"};
  outer.children.push_back(Object{std::move(inner)});
  Block other{.id = 20, .name = "Other"};
  other.children.push_back(Object{FreePanel{.id = 21}});
  const std::vector<Object> objects = {Object{std::move(outer)}, Object{FreePanel{.id = 30}}, Object{std::move(other)}};
  // Positions 0 and 1 lie in Inner and so in Outer too, 2 is a panel outside the blocks, and 3 is
  // the one part of Other.
  const std::vector<BuiltPart> parts = {part(10, 12), part(10, 13), part(30, 30), part(20, 21)};
  struct Case {
    std::vector<std::size_t> selected;
    std::optional<std::uint32_t> want;
  };
  // A match needs the whole block and nothing else: {0} is only half of Inner, {0, 1, 2} has a
  // part too many, {2} is in no block, and an empty selection matches none.
  for (const Case& c : {Case{{0, 1}, 10},  // the outer block is found before the one inside it
                        Case{{3}, 20}, Case{{0}, std::nullopt}, Case{{0, 1, 2}, std::nullopt}, Case{{2}, std::nullopt},
                        Case{{}, std::nullopt}})
    EXPECT_EQ(find_selected_block(parts, objects, c.selected), c.want) << c.selected.size();
}

TEST(ModelTree, TheKeptTreeIsBuiltAgainOnlyForANewRevisionOrList) {
  Project p;
  p.cabinets.push_back(Cabinet{.id = 1, .name = "Base"});
  const std::vector<BuiltPart> parts = {part(1, 0), part(1, 0)};
  StructureTree tree;
  EXPECT_TRUE(refresh_structure_tree(tree, parts, &p, 4));
  // Stops the test here on a wrong count, since the lines below index nodes[0].
  ASSERT_EQ(tree.nodes.size(), 1u);
  EXPECT_EQ(tree.keys.size(), 2u);
  p.cabinets.front().name = "Renamed";  // a change without a new revision is not looked at
  EXPECT_FALSE(refresh_structure_tree(tree, parts, &p, 4));
  EXPECT_EQ(std::get<StructureGroup>(tree.nodes[0].v).label, "Cabinet: Base");
  EXPECT_TRUE(refresh_structure_tree(tree, parts, &p, 5));
  EXPECT_EQ(std::get<StructureGroup>(tree.nodes[0].v).label, "Cabinet: Renamed");
  // The copy has equal contents and the revision stays 5, yet the tree is built again: the list is
  // told apart by which vector it is, not by what it holds.
  const std::vector<BuiltPart> other = parts;
  EXPECT_TRUE(refresh_structure_tree(tree, other, &p, 5));
}

}  // namespace
}  // namespace velk
