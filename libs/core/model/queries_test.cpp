// Designated initialisers name only the fields a case needs; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <gtest/gtest.h>

#include <limits>

#include "core/model/fastener_defs.h"
#include "core/model/queries.h"

namespace velk {
namespace {

// Each helper sets only the id and, for a block, the children, so a node taken from a tree can be
// compared with == to one freshly built by the same call.
Object panel(Id id) { return {FreePanel{.id = id}}; }
Object hardware(Id id) { return {Furniture{.id = id}}; }
Object block(Id id, std::vector<Object> children) { return {Block{.id = id, .children = std::move(children)}}; }

// Lists one level without going into blocks, so a check after a removal covers both which siblings
// remain and their order.
std::vector<Id> ids(const std::vector<Object>& objects) {
  std::vector<Id> out;
  for (const Object& o : objects) out.push_back(object_id(o));
  return out;
}

// The pointers from flatten_objects lead into `p`, so the ids are copied out while `p` is still
// unchanged.
std::vector<Id> panel_ids(const Project& p) {
  std::vector<Id> out;
  for (const FreePanel* f : flatten_objects(p)) out.push_back(f->id);
  return out;
}

// Tears a tree down level by level, so a test's deep tree does not recurse on destruction.
void dismantle(std::vector<Object>& objects) {
  // The nodes wait on a heap-allocated stack instead of the call stack. Each round frees one node
  // after its children have been moved out, so destruction goes no deeper than that node, whatever
  // the depth of the tree.
  std::vector<Object> pending = std::move(objects);
  while (!pending.empty()) {
    Object o = std::move(pending.back());
    pending.pop_back();
    if (auto* b = std::get_if<Block>(&o.v)) {
      for (Object& c : b->children) pending.push_back(std::move(c));
      // Drops the moved-from shells, which leaves the block childless when `o` is destroyed at the
      // end of the round.
      b->children.clear();
    }
  }
}

void dismantle(SharedList<Object>& objects) {
  std::vector<Object> all;
  // Elements are moved out one at a time through edit(i); the shells left in the list are cleared
  // before the plain vector is dismantled.
  for (std::size_t i = 0; i < objects.size(); ++i) all.push_back(std::move(objects.edit(i)));
  objects.clear();
  dismantle(all);
}

// A chain of `depth` blocks, ids 1..depth, with panel `depth + 1` innermost.
std::vector<Object> deep_chain(Id depth) {
  // Built from the inside out. For depth 2 this starts with panel 3, wraps it in block 2, then
  // wraps that in block 1.
  Object inner = panel(depth + 1);
  for (Id id = depth; id >= 1; --id) {
    Object outer = block(id, {});
    // The chain so far is moved into an empty block. Passing it to block() in a braced list would
    // copy it, since initializer list elements are const, and each level would then copy
    // everything below it recursively.
    std::get<Block>(outer.v).children.push_back(std::move(inner));
    inner = std::move(outer);
  }
  std::vector<Object> objects;
  objects.push_back(std::move(inner));
  return objects;
}

TEST(NextId, OneMoreThanTheLargestIdAnywhere) {
  EXPECT_EQ(next_id(Project{}).value(), 1u);

  Project p;
  p.cabinets.push_back({.id = 7});
  p.objects.push_back(block(3, {panel(12)}));
  // Panel 12 inside block 3 beats cabinet 7, so the answer is 12 + 1: the largest id counts, not
  // the first gap or the last one added.
  EXPECT_EQ(next_id(p).value(), 13u);

  struct Case {
    const char* where;
    void (*add)(Project&);
  };
  const Case cases[] = {
      {"corner", [](Project& q) { q.corners.push_back({.id = 40}); }},
      {"countertop", [](Project& q) { q.countertops.push_back({.id = 40}); }},
      {"fastener", [](Project& q) { q.fasteners.push_back({.id = 40}); }},
      {"molding", [](Project& q) { q.moldings.push_back({.id = 40}); }},
      {"nested hardware", [](Project& q) { q.objects.push_back(block(1, {block(2, {hardware(40)})})); }},
      {"nested block", [](Project& q) { q.objects.push_back(block(1, {block(40, {})})); }},
  };
  // Each case adds id 40 to a fresh copy of `p`, whose own largest is 12. If the scan missed that
  // place the result would be 13 instead of 41.
  for (const Case& c : cases) {
    Project q = p;
    c.add(q);
    EXPECT_EQ(next_id(q).value(), 41u) << c.where;
  }
}

TEST(NextId, FailsRatherThanWrapAtTheLargestId) {
  const Id top = std::numeric_limits<Id>::max();
  Project p;
  p.cabinets.push_back({.id = top - 1});
  // The largest id itself may still be handed out: with top - 1 in use the next one is top. Only
  // once top is taken, here by a nested panel, does the call fail.
  EXPECT_EQ(next_id(p).value(), top);
  p.objects.push_back(block(1, {panel(top)}));
  auto id = next_id(p);
  ASSERT_FALSE(id.has_value());
  EXPECT_EQ(id.error(), "no free id: the largest id in use is 4294967295");
}

TEST(Lookups, FirstMatchAndMessages) {
  Project p;
  p.materials = {{.name = "Oak", .thickness = 18}, {.name = "Oak", .thickness = 16},
                 {.name = "Ash\rA-1", .thickness = 10}};
  p.edges = {{.name = "PVC", .thickness = 0.4}, {.name = "PVC", .thickness = 2}};
  // The two Oaks differ only in thickness, which tells which one was returned: 18 is the first in
  // the list. The PVC bandings below work the same way.
  EXPECT_EQ(find_material(p, "Oak")->thickness, 18);
  EXPECT_EQ(find_material(p, "Pine").error(), "no material “Pine”");
  EXPECT_EQ(find_material(p, "Ash").error(), "no material “Ash”");  // materials match exactly
  // Success with an empty optional inside: giving no banding name is not an error, while an
  // unknown name is.
  EXPECT_EQ(find_edge_banding(p, std::nullopt).value(), std::nullopt);
  EXPECT_EQ(find_edge_banding(p, "PVC").value()->thickness, 0.4);
  EXPECT_EQ(find_edge_banding(p, "ABS").error(), "no edge banding “ABS”");
}

TEST(Lookups, FastenerDefsByNameProper) {
  Project builtin;
  EXPECT_EQ(fastener_defs_or_builtin(builtin), builtin_fastener_defs());
  EXPECT_EQ(find_fastener_def(builtin, "Minifix 15 cam")->holes.size(), 3u);

  Project own;
  own.fastener_defs = {{.name = "Screw", .offset = 1}};
  EXPECT_EQ(fastener_defs_or_builtin(own), own.fastener_defs);
  // A project's own definitions replace the built-in list rather than extend it, so a name found
  // above through the built-in ones is unknown here.
  EXPECT_EQ(find_fastener_def(own, "Minifix 15 cam").error(), "no fastener “Minifix 15 cam” in the catalogue");

  Project articles;
  articles.fastener_defs = {{.name = "Dowel 8x30\rX", .offset = 1}, {.name = "Dowel 8x30", .offset = 2},
                            {.name = "Cam\r", .offset = 3}};
  // List order outranks an exact match: the first definition matches by its name proper, the
  // second by its full name, and the first wins with offset 1.
  EXPECT_EQ(find_fastener_def(articles, "Dowel 8x30")->offset, 1);
  EXPECT_EQ(find_fastener_def(articles, "Dowel 8x30\rX")->offset, 1);
  EXPECT_EQ(find_fastener_def(articles, "Cam")->offset, 3);
  // The part before the carriage return must match whole; the beginning of a name is not enough.
  EXPECT_FALSE(find_fastener_def(articles, "Dowel").has_value());
  EXPECT_FALSE(find_fastener_def(articles, "").has_value());
}

TEST(DefaultEdges, FromTheMaterials) {
  Project p;
  p.materials = {{.name = "Body", .thickness = 16, .edge = "PVC 0.4"},
                 {.name = "Door", .thickness = 18, .edge = "PVC 0.4"},
                 {.name = "Gloss", .thickness = 18, .edge = "ABS 2"},
                 {.name = "Plain", .thickness = 18}};
  EXPECT_EQ(material_default_edge(p, "Gloss"), "ABS 2");
  EXPECT_EQ(material_default_edge(p, "Plain"), std::nullopt);
  EXPECT_EQ(material_default_edge(p, "Missing"), std::nullopt);

  using Text = std::optional<std::string>;
  struct Case {
    Text edge, door_edge, door_material;
    Text want_edge, want_door_edge;
  };
  // Each row holds the edge, door edge and door material given, then the edge and door edge
  // wanted. The body banding is settled first, and the door's banding is compared with that
  // result: in the fourth row "PVC 0.4" is kept for the doors because the body has "Own".
  const Case cases[] = {
      {{}, {}, "Door", "PVC 0.4", {}},             // same banding: doors fall back to edge
      {{}, {}, "Gloss", "PVC 0.4", "ABS 2"},       // another banding for the doors
      {{}, {}, {}, "PVC 0.4", {}},                 // no door material
      {"Own", {}, "Door", "Own", "PVC 0.4"},       // a set edge is kept, doors differ from it
      {"Own", "Mine", "Gloss", "Own", "Mine"},     // a set door edge is kept
      {{}, {}, "Plain", "PVC 0.4", {}},            // the door material has no banding
  };
  for (const Case& c : cases) {
    // The body material is the same in every row, so an unset edge becomes "PVC 0.4".
    Cabinet cab{.material = "Body", .edge = c.edge, .door_edge = c.door_edge, .door_material = c.door_material};
    fill_default_edges(p, cab);
    EXPECT_EQ(cab.edge, c.want_edge);
    EXPECT_EQ(cab.door_edge, c.want_door_edge);
  }
  Cabinet bare{.material = "Plain"};
  fill_default_edges(p, bare);
  EXPECT_EQ(bare.edge, std::nullopt);
}

TEST(TreeWalks, FlattenAndFindDepthFirst) {
  Project p;
  p.objects.push_back(panel(1));
  p.objects.push_back(block(2, {panel(3), hardware(4), block(6, {panel(7)})}));
  p.objects.push_back(panel(5));
  // Block 2 is walked to its end before panel 5, so 7 comes ahead of 5; blocks 2 and 6 and
  // hardware 4 are passed over.
  EXPECT_EQ(panel_ids(p), (std::vector<Id>{1, 3, 7, 5}));

  for (Id id : {1u, 2u, 4u, 6u, 7u, 5u}) {
    // std::as_const selects the read-only overload; the call with 99 below goes through the
    // mutable one.
    const Object* found = find_object(std::as_const(p.objects), id);
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(object_id(*found), id);
  }
  EXPECT_EQ(find_object(p.objects, 99), nullptr);

  // A repeated id: the first in depth-first order wins, the block's child before the later sibling.
  Project dup;
  dup.objects = {block(1, {hardware(9)}), panel(9)};
  EXPECT_TRUE(std::holds_alternative<Furniture>(find_object(dup.objects, 9)->v));
  // Writes through the returned pointer and reads back by path, which proves that the pointer
  // leads to the stored node and not to a copy.
  std::get<Furniture>(find_object(dup.objects, 9)->v).name = "changed";
  EXPECT_EQ(std::get<Furniture>(std::get<Block>(dup.objects[0].v).children[0].v).name, "changed");
}

TEST(TreeWalks, TakeObject) {
  // Kept const and copied by each block below, so removals in one case do not affect the next.
  const std::vector<Object> tree = {panel(1), block(2, {panel(3), block(4, {panel(9)}), panel(5)}), panel(6),
                                    block(7, {panel(9)})};
  {
    std::vector<Object> t = tree;
    EXPECT_EQ(take_object(t, 42), std::nullopt);
    EXPECT_EQ(t, tree);
  }
  {
    std::vector<Object> t = tree;
    auto taken = take_object(t, 1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, panel(1));
    EXPECT_EQ(ids(t), (std::vector<Id>{2, 6, 7}));
  }
  {
    std::vector<Object> t = tree;
    auto taken = take_object(t, 4);  // a block goes with its children
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, block(4, {panel(9)}));
    EXPECT_EQ(ids(std::get<Block>(t[1].v).children), (std::vector<Id>{3, 5}));
  }
  {
    // Id 9 sits in block 4 (inside block 2) and in block 7: block 2's whole subtree comes first.
    std::vector<Object> t = tree;
    ASSERT_TRUE(take_object(t, 9));
    // Block 4 stays in place, now empty: taking the last child does not remove its parent.
    EXPECT_TRUE(std::get<Block>(std::get<Block>(t[1].v).children[1].v).children.empty());
    EXPECT_EQ(ids(std::get<Block>(t[3].v).children), (std::vector<Id>{9}));
  }
  {
    // The level's own list is searched before its blocks.
    std::vector<Object> t = {block(1, {panel(5)}), panel(5)};
    ASSERT_TRUE(take_object(t, 5));
    EXPECT_EQ(ids(t), (std::vector<Id>{1}));
    EXPECT_EQ(ids(std::get<Block>(t[0].v).children), (std::vector<Id>{5}));
  }
}

TEST(TreeWalks, SurviveADeepTree) {
  // Deep enough that a walk using one call frame per level would be likely to exhaust the stack.
  const Id depth = 200000;
  Project p;
  p.objects = deep_chain(depth);
  // The chain uses ids 1 to depth and the panel has depth + 1, so the next free id is depth + 2.
  EXPECT_EQ(next_id(p).value(), depth + 2);
  EXPECT_EQ(panel_ids(p), (std::vector<Id>{depth + 1}));
  ASSERT_NE(find_object(p.objects, depth + 1), nullptr);
  auto taken = take_object(p.objects, depth + 1);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(flatten_objects(p).empty());
  // Taking the panel left all 200000 nested blocks behind; they must be unwound here, or the
  // destructor of `p` would recurse through each level.
  dismantle(p.objects);
}

TEST(KitchenDecorEq, FieldByField) {
  const KitchenDecor a{.origin = {0, 0, 0}, .right_x = 3000, .has_right = true,
                       .walls = {{WallBack{}, {1, 2}}, {WallRight{3000}, {3}}}, .visor = RawJson{"{}"},
                       .made = {9}};
  EXPECT_TRUE(eq_kitchen_decor(a, a));
  // `b` is reset from `a` before each change, so every inequality comes from one field alone.
  KitchenDecor b = a;
  b.visor.reset();
  EXPECT_FALSE(eq_kitchen_decor(a, b));
  b = a;
  b.walls[1].second = {3, 4};
  EXPECT_FALSE(eq_kitchen_decor(a, b));
  b = a;
  b.front_wall = 100;
  EXPECT_FALSE(eq_kitchen_decor(a, b));
}

}  // namespace
}  // namespace velk
