// Designated initialisers name only the fields a case needs; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/model/project.h"

namespace velk {
namespace {

// Pins the value a field has when nobody sets it. Code that names only some fields relies on
// these, so changing a default changes the meaning of every such place, and this test has to
// change with it.
TEST(Records, DefaultsOfAbsentFields) {
  Cabinet c;
  EXPECT_EQ(c.runners, Runners::Ball);
  EXPECT_EQ(c.door_hinges, HingeSide::Left);
  EXPECT_EQ(c.door_gap, 2);
  EXPECT_EQ(c.position, (Point{0, 0, 0}));
  Material m;
  EXPECT_EQ(m.sheet, (Pair{2800, 2070}));
  EXPECT_EQ(m.coef, 1.2);
  EXPECT_EQ(Oven{}.niche, 600);
  EXPECT_EQ(Oven{}.vent, 60);
  EXPECT_EQ(BackGroove{}.offset, 16);
  EXPECT_EQ(BackGroove{}.depth, 8);
  EXPECT_EQ(Handle{}.dx, 40);
  EXPECT_EQ(Handle{}.dy, 150);
  EXPECT_EQ(Corner{}.door_gap, 2);
  Room r;
  EXPECT_EQ(r.height, 2700);
  EXPECT_EQ(r.wall, 100);
  EXPECT_EQ(r.origin, (Point{0, 0, 0}));
  EXPECT_EQ(Markup{}.factor, 1);
  EXPECT_EQ(Service{}.qty, 1);
  Block b;
  EXPECT_EQ(b.frame, Frame{});
  EXPECT_TRUE(b.name.empty());
  EXPECT_TRUE(b.children.empty());
  EXPECT_EQ(FreePanel{}.kind, Kind::Body);
  // Unset positions are a state of their own, distinct from a list that is set but empty.
  EXPECT_FALSE(FastenerInst{}.positions.has_value());
  Def d;
  EXPECT_EQ(d.grid, 0);
  EXPECT_EQ(d.rows, (std::array<std::uint32_t, 2>{0, 0}));
  EXPECT_EQ(FreeFacing{}.texture, Texture::Default);
}

// A project with at least one of every record, nested where records nest.
Project full_project() {
  // The change table further down reaches into this project by index and through optionals, so
  // each of those elements must exist and hold a value other than the one its change assigns.
  // Append new elements after the present ones rather than before them, or the indices will point
  // elsewhere.
  Project p;
  p.format = "velk/2";
  p.name = "Kitchen";
  p.materials.push_back({.name = "Oak 18", .article = "A1", .thickness = 18, .edge = "PVC 0.4"});
  p.edges.push_back({.name = "PVC 0.4", .thickness = 0.4, .width = 22});
  Cabinet c{.id = 7, .width = 600, .height = 720, .depth = 560, .material = "Oak 18"};
  c.shelves.push_back({.section = 0, .height = 300});
  c.back_groove = BackGroove{};
  // The place is set explicitly so that resetting it later is a real change.
  c.handle = Handle{.centres = 128, .place = HandlePlace::Middle};
  c.blind = Blind{.side = End::Right};
  // An empty initialiser still engages the optional, so the cabinet has an oven with default
  // values, which is not the same as having none.
  c.oven = Oven{};
  c.lift = Lift::BlumHkS;
  c.drawers = {0, 150};
  c.partitions = {300};
  p.cabinets.push_back(c);
  Countertop t{.id = 8, .material = "Oak 18", .length = 1200, .depth = 600};
  t.wing = Wing{.side = End::Left, .length = 900, .width = 600};
  t.cutouts.push_back({.kind = "sink", .center = {300, 300}, .size = Pair{500, 400}});
  p.countertops.push_back(t);
  p.corners.push_back({.id = 9, .width_x = 900, .width_z = 900, .height = 720, .depth = 560,
                       .material = "Oak 18", .shelves = {300}});
  FreePanel panel{.id = 12, .material = "Oak 18"};
  // One segment of each kind. The arc must stay at index 1 and counter-clockwise, because a later
  // change turns exactly that flag off.
  panel.segs = {SegLine{{0, 0}, {100, 0}}, SegArc{{100, 0}, {0, 100}, {0, 0}, true}, SegCircle{{50, 50}, 5}};
  panel.edges.push_back({.material = "PVC 0.4", .thickness = 0.4, .width = 22, .segment = 1});
  panel.holes.push_back({.pos = {1, 2, 3}, .dir = {0, 0, -1}, .diameter = 5, .depth = 10});
  panel.grooves.push_back({.name = "g", .path = {Pair{0, 0}, Pair{10, 0}}, .across = {0, 4}, .z = {0, 8}});
  panel.facings.push_back({.material = "Oak 18", .face = Face::Front});
  Block block{.id = 3, .name = "B"};
  // Children are stored as copies here, so the order matters: the panel must be complete before it
  // enters the block, the block before it enters `outer`, and `outer` before it enters the
  // project. A later edit to one of these locals would not reach the tree.
  block.children.push_back({panel});
  block.children.push_back({Furniture{.id = 13, .name = "Hinge", .lo = {0, 0, 0}, .hi = {1, 1, 1}}});
  Block outer{.id = 2};
  outer.children.push_back({block});
  p.objects.push_back({outer});
  // Ends 12 and 13 are the ids of the panel and the hinge placed in the inner block above.
  p.fasteners.push_back({.id = 14, .kind = "Dowel 8x30", .a = 12, .b = 13, .positions = std::vector<double>{50}});
  Def def{.name = "D", .offset = 1, .step = 2, .min = 2, .max = 3};
  def.holes.push_back({.panel = "a", .diameter = 8, .depth = 10});
  def.items.push_back({"Dowel 8x30", 1});
  p.fastener_defs.push_back(def);
  p.guides.push_back({.axis = "x", .at = 10});
  p.pricing.hardware["Hinge"] = 2.5;
  // A key without a price: the entry exists, which differs both from a missing key and from a
  // price of 0.
  p.pricing.install["Mount"] = std::nullopt;
  p.pricing.holes.push_back({.kind = HoleKind::Through, .price = 1});
  p.pricing.extras.push_back({.of = "Hinge", .name = "Screw", .per = 4});
  p.pricing.serial.push_back({.from = 10, .work = 0.9});
  p.pricing.markups.push_back({.of = "", .factor = 1.1});
  p.pricing.collections.push_back({.name = "Line", .handle = Handle{.centres = 96}});
  // The optional room has to be engaged before items can be added through it.
  p.room = Room{.width = 3000, .depth = 2500};
  p.room->items.push_back({.kind = ItemKind::Pipe, .wall = Side::Left, .at = 100, .width = 50, .height = 50, .depth = 50});
  p.moldings.push_back({.id = 15, .kind = MoldingKind::Plinth, .profile = "P", .path = {{0, 0, 0}, {100, 0, 0}}});
  p.order.services.push_back({.name = "Delivery", .price = 50});
  p.order.payments.push_back({.amount = 100});
  p.order.states.push_back({.state = "new"});
  // The numbers here and in the decor repeat ids given above: 7 is the cabinet, 8 the countertop,
  // 9 the corner unit and 15 the molding.
  p.kitchen_built = {7, 8};
  p.kitchen_decor = KitchenDecor{.walls = {{WallBack{}, {7}}, {WallRight{2500}, {9}}},
                                 .plinth = RawJson{R"({"profile":"P"})"},
                                 .made = {15}};
  return p;
}

Cabinet& cabinet(Project& p) { return p.cabinets[0]; }
// Follows the first child twice, from block 2 to block 3 to panel 12, and returns a reference into
// `p`, so writes change that project. std::get throws if a node on the way is of another kind, so
// the panel must remain the first child of the inner block.
FreePanel& nested_panel(Project& p) {
  Block& outer = std::get<Block>(p.objects[0].v);
  Block& inner = std::get<Block>(outer.children[0].v);
  return std::get<FreePanel>(inner.children[0].v);
}

TEST(Records, CopyEqualsAndAnyChangeAtAnyDepthDiffers) {
  // Both projects are made before any change is applied; `copy` is then left alone as a witness.
  const Project original = full_project();
  const Project copy = original;
  EXPECT_EQ(copy, original);

  struct Change {
    const char* what;
    std::function<void(Project&)> apply;
  };
  // Each entry alters one thing, at depths from a top-level string to a field of a panel two
  // blocks down. Besides plain values the entries cover an optional being reset, a list losing an
  // element, a variant switching to another alternative, and a missing price becoming 0. An entry
  // that assigned the value already present would fail the inequality check, so a new one must
  // really differ from full_project().
  const Change changes[] = {
      {"format", [](Project& p) { p.format = "velk/1"; }},
      {"material coef", [](Project& p) { p.materials[0].coef = 1.3; }},
      {"material edge", [](Project& p) { p.materials[0].edge.reset(); }},
      {"edge banding clip", [](Project& p) { p.edges[0].clip = true; }},
      {"cabinet runners", [](Project& p) { cabinet(p).runners = Runners::HettichAtira; }},
      {"cabinet shelf section", [](Project& p) { cabinet(p).shelves[0].section = 1; }},
      {"cabinet handle place", [](Project& p) { cabinet(p).handle->place.reset(); }},
      {"cabinet blind spacer", [](Project& p) { cabinet(p).blind->spacer = 29; }},
      {"cabinet oven vent", [](Project& p) { cabinet(p).oven->vent = 61; }},
      {"cabinet groove width", [](Project& p) { cabinet(p).back_groove->width = 4; }},
      {"cabinet rotation", [](Project& p) { cabinet(p).rotation = 90; }},
      {"countertop wing radius", [](Project& p) { p.countertops[0].wing->radius = 5; }},
      {"countertop cutout size", [](Project& p) { p.countertops[0].cutouts[0].size.reset(); }},
      {"corner doors", [](Project& p) { p.corners[0].doors = true; }},
      {"nested panel arc", [](Project& p) { std::get<SegArc>(nested_panel(p).segs[1]).ccw = false; }},
      {"nested panel seg kind", [](Project& p) { nested_panel(p).segs[0] = SegCircle{}; }},
      {"nested panel edge sign", [](Project& p) { nested_panel(p).edges[0].sign = "x"; }},
      {"nested panel hole depth", [](Project& p) { nested_panel(p).holes[0].depth = 11; }},
      {"nested panel groove z", [](Project& p) { nested_panel(p).grooves[0].z[1] = 9; }},
      {"nested panel facing", [](Project& p) { nested_panel(p).facings[0].texture = Texture::Vertical; }},
      {"nested panel frame", [](Project& p) { nested_panel(p).frame.origin[2] = 1; }},
      {"hardware box", [](Project& p) {
         // The hinge is the second child of the inner block; its upper x goes from 1 to 2.
         Block& outer = std::get<Block>(p.objects[0].v);
         std::get<Furniture>(std::get<Block>(outer.children[0].v).children[1].v).hi[0] = 2;
       }},
      {"block name", [](Project& p) { std::get<Block>(p.objects[0].v).name = "x"; }},
      {"fastener positions", [](Project& p) { p.fasteners[0].positions->clear(); }},
      {"fastener outside", [](Project& p) { p.fasteners[0].outside = true; }},
      {"def hole inward", [](Project& p) { p.fastener_defs[0].holes[0].inward = true; }},
      {"def items", [](Project& p) { p.fastener_defs[0].items[0].second = 2; }},
      {"def rows", [](Project& p) { p.fastener_defs[0].rows[1] = 2; }},
      {"guide", [](Project& p) { p.guides[0].axis = "y"; }},
      {"pricing hardware null", [](Project& p) { p.pricing.hardware["Hinge"].reset(); }},
      {"pricing install", [](Project& p) { p.pricing.install["Mount"] = 0; }},
      {"pricing hole rate", [](Project& p) { p.pricing.holes[0].diameter = 5; }},
      {"pricing markup", [](Project& p) { p.pricing.markups[0].add = 1; }},
      {"pricing collection", [](Project& p) { p.pricing.collections[0].handle->dy = 1; }},
      {"room item off", [](Project& p) { p.room->items[0].off = 1; }},
      {"room absent", [](Project& p) { p.room.reset(); }},
      {"molding path", [](Project& p) { p.moldings[0].path[1][0] = 101; }},
      {"order payment", [](Project& p) { p.order.payments[0].note = "cash"; }},
      {"order service percent", [](Project& p) { p.order.services[0].percent = true; }},
      {"kitchen built", [](Project& p) { p.kitchen_built.pop_back(); }},
      {"decor right wall x", [](Project& p) { std::get<WallRight>(p.kitchen_decor->walls[1].first).x = 2600; }},
      {"decor wall choice", [](Project& p) { p.kitchen_decor->walls[0].first = WallLeft{}; }},
      {"decor raw json", [](Project& p) { p.kitchen_decor->plinth->text = R"({"profile":"Q"})"; }},
      {"decor front wall", [](Project& p) { p.kitchen_decor->front_wall = 0; }},
  };
  // The two checks catch different failures. If a write also reached `original`, for example
  // through storage the copies share, the changed project would still equal it and the first check
  // would fail. If it reached only `copy`, the second would.
  for (const Change& c : changes) {
    Project changed = original;
    c.apply(changed);
    EXPECT_NE(changed, original) << c.what;
    EXPECT_EQ(copy, original) << c.what << " leaked into the copy";
  }
}

TEST(Records, NanNeverEqualsNotEvenItsCopy) {
  Project p = full_project();
  // A NaN is unequal to itself, and one in a hole two blocks down is enough to make the whole
  // project unequal to its copy. A comparison that took shared storage as proof of equality would
  // break this rule.
  nested_panel(p).holes[0].diameter = std::numeric_limits<double>::quiet_NaN();
  const Project copy = p;
  EXPECT_NE(copy, p);
}

TEST(Records, DefaultSections) {
  EXPECT_TRUE(pricing_is_default(Pricing{}));
  Pricing sets;
  // A single number off its default is enough to make the section count as filled in.
  sets.sets = 1;
  EXPECT_FALSE(pricing_is_default(sets));
  Pricing null_price;
  // The entry carries no price, yet its key alone makes the map differ from an empty one, so the
  // section is no longer default.
  null_price.hardware["Hinge"] = std::nullopt;
  EXPECT_FALSE(pricing_is_default(null_price));
  EXPECT_TRUE(order_is_default(Order{}));
  Order paid;
  paid.payments.push_back({.amount = 10});
  EXPECT_FALSE(order_is_default(paid));
}

TEST(Records, RoomEq) {
  Room a{.width = 3000, .depth = 2000};
  a.items.push_back({.kind = ItemKind::Window, .name = "W", .wall = Side::Back, .at = 1, .width = 2, .height = 3, .depth = 4});
  // A room equals itself only while none of its numbers is a NaN; the last change below covers
  // that case.
  EXPECT_TRUE(room_eq(a, a));
  // The changes touch the room's own numbers, the fields of an item and the number of items. The
  // last one sets the height to NaN, which must count as a difference.
  const std::function<void(Room&)> changes[] = {
      [](Room& r) { r.origin[1] = 1; },        [](Room& r) { r.wall = 90; },
      [](Room& r) { r.items[0].name = "V"; },  [](Room& r) { r.items[0].kind = ItemKind::Door; },
      [](Room& r) { r.items[0].wall = Side::Front; }, [](Room& r) { r.items[0].bottom = 1; },
      [](Room& r) { r.items.push_back({}); },  [](Room& r) { r.height = std::nan(""); },
  };
  for (const auto& change : changes) {
    // A fresh copy each round keeps earlier changes from hiding one that the comparison fails to
    // notice.
    Room b = a;
    change(b);
    EXPECT_FALSE(room_eq(a, b));
  }
}

}  // namespace
}  // namespace velk
