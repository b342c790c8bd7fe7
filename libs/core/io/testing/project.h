/*
 * Builds one project in memory, by value, so a test may change its copy freely. Records are filled
 * from the inside out: a local record is completed, then copied into its parent, and changes made
 * after that copy do not reach the project. Later sections refer to earlier ones by id or by name.
 */
#pragma once
// For this folder's tests: a project that holds every kind of record, nested where records nest
// (blocks three deep, a panel with every segment kind, hardware with holes, a right-hand kitchen
// wall), with values that exercise the writers' skip rules in both directions.
#include "core/model/project.h"

namespace velk::io_test {

// The ids are distinct across cabinets, corners, countertops, tree objects, fasteners and
// moldings, and other records repeat them, so renumbering one means updating its references.
// Designated initializers must follow the declaration order of the members; members left out keep
// their defaults.
inline Project full_project() {
  Project p;
  p.format = "velk/2";
  p.name = "Kitchen «Ost»";
  p.materials.push_back({.name = "Oak 18", .article = "A1", .thickness = 18, .trim = 10.0, .kerf = 4.4,
                         .texture = "oak.jpg", .texture_size = Pair{1000, 500}, .price = 35.5, .edge = "PVC 0.4"});
  // Sets just two members, against the full record above, so both the written and the defaulted
  // state of the others occur.
  p.materials.push_back({.name = "HDF 3", .thickness = 3});
  p.edges.push_back({.name = "PVC 0.4", .thickness = 0.4, .width = 22, .price = 0.3, .clip = true});
  // The tab and the quotes must be escaped in JSON, so this text exercises string escaping.
  p.edges.push_back({.name = "ABS 2", .article = "E2", .thickness = 2, .width = 22, .allowance = 1, .overhang = 0.5,
                     .sign = "\t\"2\""});
  Cabinet c{.id = 7, .name = "Base 600", .position = {0, 100, 0}, .width = 600, .height = 720, .depth = 560,
            .material = "Oak 18", .edge = "PVC 0.4"};
  c.shelves.push_back({.section = 0, .height = 300});
  c.back = "HDF 3";
  // Assigned with its members at their defaults, unlike the handle below, which sets its own.
  c.back_groove = BackGroove{};
  c.handle = Handle{.centres = 128, .name = "Bar", .place = HandlePlace::Middle};
  c.blind = Blind{.side = End::Right, .width = 100.0};
  c.oven = Oven{};
  c.lift = Lift::BlumHkS;
  c.drawers = {0, 150};
  c.partitions = {300};
  c.runners = Runners::HettichAtira;
  c.rotation = 90;
  p.cabinets.push_back(c);
  p.cabinets.push_back({.id = 10, .width = 400, .height = 720, .depth = 560, .material = "Oak 18"});
  Countertop t{.id = 8, .name = "Top", .material = "Oak 18", .length = 1200, .depth = 600, .edge = "ABS 2"};
  t.wing = Wing{.side = End::Left, .length = 900, .width = 600, .radius = 50};
  t.cutouts.push_back({.kind = "sink", .center = {300, 300}, .size = Pair{500, 400}, .radius = 10});
  // Given by diameter with no size, the reverse of the sink above.
  t.cutouts.push_back({.kind = "hob", .center = {900, 300}, .diameter = 60.0});
  p.countertops.push_back(t);
  p.corners.push_back({.id = 9, .name = "Corner", .position = {1200, 0, 0}, .width_x = 900, .width_z = 900,
                       .height = 720, .depth = 560, .material = "Oak 18", .shelves = {300}, .doors = true,
                       .door_material = "Oak 18"});
  FreePanel panel{.id = 12, .name = "Side", .pos = "1", .material = "Oak 18", .texture = Texture::Vertical};
  // The arc's first point repeats the line's end, (100, 0); the circle stands apart from both.
  panel.segs = {SegLine{{0, 0}, {100, 0}}, SegArc{{100, 0}, {0, 100}, {0, 0}, true}, SegCircle{{50, 50}, 5}};
  panel.edges.push_back({.material = "PVC 0.4", .thickness = 0.4, .width = 22, .segment = 1});
  panel.holes.push_back({.pos = {1, 2, 3}, .dir = {0, 0, -1}, .diameter = 5, .depth = 10});
  panel.grooves.push_back({.name = "g", .path = {Pair{0, 0}, Pair{10, 0}}, .across = {0, 4}, .z = {0, 8}});
  panel.facings.push_back({.material = "Oak 18", .face = Face::Front, .texture = Texture::Horizontal});
  panel.kind = Kind::Door;
  panel.frame.origin = {10, 20, 30};
  Furniture hinge{.id = 13, .name = "Hinge", .kind = "hinge", .source = "lib/hinge.fr3d", .lo = {0, 0, 0},
                  .hi = {1, 1, 1}};
  hinge.holes.push_back({.pos = {5, 5, 0}, .dir = {0, 0, 1}, .diameter = 35, .depth = 12});
  // The nesting is outer 2, middle 3, inner 4, then panel 12 and hinge 13. Each push copies, so a
  // block needs its children before it goes into its parent.
  Block inner{.id = 4, .name = "Inner"};
  inner.children.push_back({panel});
  inner.children.push_back({hinge});
  Block middle{.id = 3, .name = "Middle"};
  middle.frame.origin = {0, 0, 100};
  middle.children.push_back({inner});
  Block outer{.id = 2, .name = "Outer"};
  outer.children.push_back({middle});
  p.objects.push_back({outer});
  p.objects.push_back({FreePanel{.id = 16, .material = "HDF 3", .segs = {SegCircle{{0, 0}, 50}}}});
  // 12 is the panel three blocks deep and 16 the panel at the top level, so the pair spans
  // different depths of the tree.
  p.fasteners.push_back({.id = 14, .kind = "Dowel 8x30", .a = 12, .b = 16, .positions = std::vector<double>{50}});
  p.fasteners.push_back({.id = 17, .kind = "Confirmat", .a = 12, .b = 16, .outside = true});
  Def def{.name = "D", .offset = 1, .step = 2, .min = 2, .max = 3, .grid = 32, .rows = {1, 2}, .price = 0.5};
  def.holes.push_back({.panel = "a", .at = {0, 9, 0}, .dir = {0, 0, 1}, .diameter = 8, .depth = 10, .inward = true});
  def.items.push_back({"Dowel 8x30", 1});
  p.fastener_defs.push_back(def);
  p.guides.push_back({.axis = "x", .at = 10});
  p.guides.push_back({.axis = "z", .at = -5.5});
  p.pricing.currency = "EUR";
  // The key repeats the name of furniture 13, as do the install price and the extra below.
  p.pricing.hardware["Hinge"] = 2.5;
  p.pricing.install["Hinge"] = 1.0;
  p.pricing.holes.push_back({.kind = HoleKind::Through, .price = 1});
  // Chosen by diameter where the entry above is chosen by kind; 35 is also the diameter of the
  // hinge's hole.
  p.pricing.holes.push_back({.diameter = 35.0, .price = 2});
  p.pricing.extras.push_back({.of = "Hinge", .name = "Screw", .per = 4});
  p.pricing.serial.push_back({.from = 10, .work = 0.9});
  p.pricing.markups.push_back({.of = "", .factor = 1.1});
  p.pricing.collections.push_back({.name = "Line", .material = "Oak 18", .handle = Handle{.centres = 96}});
  p.pricing.sets = 2;
  p.pricing.by_sheets = true;
  // The room has to be assigned before the items below are added through it.
  p.room = Room{.width = 3000, .depth = 2500};
  p.room->items.push_back({.kind = ItemKind::Pipe, .wall = Side::Left, .at = 100, .width = 50, .height = 50,
                           .depth = 50});
  p.room->items.push_back({.kind = ItemKind::Window, .name = "W", .wall = Side::Back, .at = 1000, .width = 1200,
                           .height = 1400, .bottom = 900, .depth = 0, .off = 5});
  p.moldings.push_back({.id = 15, .kind = MoldingKind::Plinth, .profile = "P", .path = {{0, 0, 0}, {100, 0, 0}},
                        .size = {100, 16}});
  p.order.number = "17";
  p.order.client = "Ann";
  p.order.discount = 5;
  p.order.services.push_back({.name = "Delivery", .price = 50});
  p.order.services.push_back({.name = "Fitting", .price = 10, .qty = 2, .percent = true});
  p.order.payments.push_back({.amount = 100, .date = "2026-12-01", .kind = "cash"});
  p.order.states.push_back({.state = "new", .date = "2026-12-01"});
  p.kitchen_built = {7, 8};
  // The ids lead back to the units: cabinets 7 and 10, corner 9, countertop 8, and molding 15 in
  // `made`. unit_signatures therefore gives four texts here, three for the walls and one for the
  // countertop; the left wall has an empty list and adds none. WallRight repeats the 2500 of
  // `right_x`, so the two change together.
  p.kitchen_decor = KitchenDecor{.origin = {0, 0, 0},
                                 .right_x = 2500,
                                 .has_right = true,
                                 .front_wall = 2400.0,
                                 .wall_bottom = 1400,
                                 .walls = {{WallBack{}, {7, 10}}, {WallRight{2500}, {9}}, {WallLeft{}, {}}},
                                 .countertops = {{WallBack{}, {8}}},
                                 .plinth = RawJson{R"({"profile":"P"})"},
                                 .visor = RawJson{R"({"material":"Oak 18","over":20})"},
                                 .made = {15}};
  return p;
}

}  // namespace velk::io_test
