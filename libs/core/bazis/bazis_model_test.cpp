#include "core/bazis/bazis_model.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/bazis/testing/b3d_writer.h"
#include "core/bazis/testing/model_fixtures.h"

namespace velk {
namespace {

using namespace velk::test;

TEST(ReadBazisModel, OnlyTheFirstDocumentCounts) {
  const WNode later = document({panel("P", 18, rect_segs(0, 0, 100, 100))});
  for (const WNode& first : {obj("Document"), obj("Document", {obj("Other", {i32("X", 1)})})}) {
    const BazisModel m = read_bazis_model(read_file_of({first, later}));
    EXPECT_EQ(m, BazisModel{});
  }
  EXPECT_EQ(read_bazis_model(read_file_of({obj("Header", {i32("X", 1)}), later})).parts.size(), 1u);
}

TEST(ReadBazisModel, PanelsAreMovedToTheirContoursCorner) {
  WNode p = panel("Side", 18, rect_segs(100, 50, 700, 450),
                  {trans({10, 20, 30}), str("ArtPos", "7"), str("Des", "D-1"), str("Mat", "White\rW-1"),
                   i32("TexDir", 2)});
  const BazisModel m = read_bazis_model(read_file_of({document({p})}));
  ASSERT_EQ(m.parts.size(), 1u);
  const PartBody& part = m.parts[0];
  EXPECT_EQ(part.segs, rect_segs(0, 0, 600, 400));
  EXPECT_EQ(part.size, (Pair{600, 400}));
  EXPECT_EQ(part.frame, (Frame{{110, 70, 30}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_EQ(part.name, "Side");
  EXPECT_EQ(part.pos, "7");
  EXPECT_EQ(part.designation, "D-1");
  EXPECT_EQ(part.material, "White\rW-1");
  EXPECT_EQ(part.thickness, 18);
  EXPECT_EQ(part.texture, Texture::Vertical);
  EXPECT_EQ(m.part_groups, (std::vector<std::optional<std::size_t>>{std::nullopt}));
}

TEST(ReadBazisModel, WhatIsNoPanelAndWhatIsSkipped) {
  WNode str_thick = panel("S", 0, rect_segs(0, 0, 1, 1));
  str_thick.children[1] = str("Thick", "18");
  WNode no_contour = panel("No contour", 18, {});
  no_contour.children.erase(no_contour.children.begin() + 2);
  WNode bad_contour = panel("Bad", 18, {});
  bad_contour.children[2] = blob("Contour", "abc");
  WNode empty_contour = panel("Empty", 18, {});
  WNode i32_type_only = panel("U8 type", 18, rect_segs(0, 0, 1, 1));
  i32_type_only.children[0] = u8("Type", 99);  // 4002 does not fit a byte: such a node is no panel
  const BazisModel m = read_bazis_model(read_file_of({document(
      {panel("Zero", 0, rect_segs(0, 0, 1, 1)), panel("Negative", -1, rect_segs(0, 0, 1, 1)), str_thick,
       no_contour, bad_contour, empty_contour, i32_type_only})}));
  EXPECT_TRUE(m.parts.empty());
  EXPECT_EQ(m.skipped, (std::vector<std::string>{"No contour", "Bad", "Empty"}));
}

TEST(ReadBazisModel, TransTurnsByItsQuaternionAsStored) {
  struct Case {
    std::vector<WNode> trans;
    Frame want;
  };
  const Case cases[] = {
      {{f64("Rz", 1), f64("Rw", 0)}, {{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
      {{f64("Rz", 1)}, {{0, 0, 0}, {-1, 2, 0}, {-2, -1, 0}, {0, 0, 1}}},  // columns of the rows
      {{f64("Rx", 1), f64("Ry", 1), f64("Rz", 0), f64("Rw", 0)}, {{0, 0, 0}, {-1, 2, 0}, {2, -1, 0}, {0, 0, -3}}},
  };
  for (const Case& c : cases) {
    const BazisModel m =
        read_bazis_model(read_file_of({document({panel("P", 18, rect_segs(0, 0, 10, 10), {obj("Trans", c.trans)})})}));
    ASSERT_EQ(m.parts.size(), 1u);
    EXPECT_EQ(m.parts[0].frame, c.want);
  }
}

TEST(ReadBazisModel, PlacementsComposeThroughTypedNodesOnly) {
  // A group turned by 180° about z and moved; inside it a node with a Trans but no Type.
  const WNode untyped = obj("Holder", {trans({1000, 0, 0}), panel("P", 18, rect_segs(0, 0, 10, 10), {trans({5, 0, 0})})});
  const WNode g = group("G", {obj("Trans", {f64("Rz", 1), f64("Rw", 0), f64("X", 100)}), untyped});
  const BazisModel m = read_bazis_model(read_file_of({document({g})}));
  ASSERT_EQ(m.parts.size(), 1u);
  EXPECT_EQ(m.parts[0].frame, (Frame{{95, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}));
}

TEST(ReadBazisModel, EdgeBandsGroovesAndFacings) {
  const WNode bands = obj("Butts", {
      obj("B", {i32("Elem", 0), str("Mat", "PVC\rA-7"), f64("Thick", 2), f64("Width", 22), f64("Allowance", 0.5),
                flag("Clip", true), f64("Overhung", 1), str("Sign", "PVC")}),
      obj("B", {u8("Elem", 3), str("Mat", "ABS"), i32("Thick", 1), i32("Clip", 1), str("Sign", "A")}),
      obj("B", {f64("Elem", 1), str("Mat", "Dropped")}),
  });
  const WNode cuts = obj("Cuts", {
      obj("C", {str("Name", "Groove"), blob("Trajectory", contour_blob({SegLine{{110, 60}, {110, 400}}})),
                blob("Contour", contour_blob(rect_segs(0, 2, 4, 10)))}),
      obj("C", {blob("Trajectory", contour_blob({SegLine{{0, 0}, {1, 0}}, SegLine{{1, 0}, {2, 0}}})),
                blob("Contour", contour_blob(rect_segs(0, 0, 1, 1)))}),
      obj("C", {blob("Trajectory", contour_blob({SegArc{{1, 0}, {0, 1}, {0, 0}, true}})),
                blob("Contour", contour_blob(rect_segs(0, 0, 1, 1)))}),
      obj("C", {blob("Trajectory", contour_blob({SegLine{{0, 0}, {1, 0}}})), blob("Contour", contour_blob({}))}),
  });
  const WNode layers = obj("Plastics", {
      obj("F", {str("Mat", "HPL"), f64("Thick", 0.8), i32("Side", 1)}),
      obj("F", {str("Mat", "Foil"), u8("Thick", 1), i32("Side", 2), i32("TexDir", 1)}),
      obj("F", {str("Mat", "Veneer"), f64("Thick", 0.6)}),
      obj("F", {str("Mat", "No thickness")}),
      obj("F", {i32("Mat", 1), f64("Thick", 1)}),
  });
  const BazisModel m =
      read_bazis_model(read_file_of({document({panel("P", 16, rect_segs(100, 50, 700, 450), {bands, cuts, layers})})}));
  ASSERT_EQ(m.parts.size(), 1u);
  const PartBody& p = m.parts[0];
  EXPECT_EQ(p.edges, (std::vector<Edge>{{"PVC\rA-7", 2, 22, 0.5, true, 0, 1, ""}, {"ABS", 1, 0, 0, false, 3, 0, "A"}}));
  EXPECT_EQ(p.grooves, (std::vector<Groove>{{"Groove", {Pair{10, 10}, Pair{10, 350}}, {0, 4}, {2, 10}}}));
  EXPECT_EQ(p.facings, (std::vector<PartFacing>{{"HPL", 0.8, Face::Back, Texture::Default},
                                                {"Foil", 1, Face::Front, Texture::Horizontal},
                                                {"Veneer", 0.6, Face::Back, Texture::Default}}));
}

TEST(ReadBazisModel, GroupsNest) {
  const WNode inner = group("B", {panel("In B", 18, rect_segs(0, 0, 1, 1))});
  const WNode outer = group("A", {inner, panel("In A", 18, rect_segs(0, 0, 1, 1))});
  const BazisModel m = read_bazis_model(read_file_of({document({outer, panel("Top", 18, rect_segs(0, 0, 1, 1))})}));
  EXPECT_EQ(m.groups, (std::vector<ModelGroup>{{std::nullopt, "A"}, {0, "B"}}));
  EXPECT_EQ(m.part_groups, (std::vector<std::optional<std::size_t>>{1, 0, std::nullopt}));
}

TEST(ReadBazisModel, HardwareHolesDrillThePanelsTheyEnter) {
  // A 600 × 400 × 16 panel lying in z 0 … 16; the hinge's holes point down at its top face from
  // 0.8 mm above it, at two placements of the same hardware model. A loose hole node misses it.
  const WNode entry = hardware_entry(7, {hole({0, 0, 0.8}, {0, 0, -1}, 5, 12), hole({50, 0, 0.8}, {0, 0, -1}, 4, 10)});
  const WNode model = obj("Model", {
      panel("Top", 16, rect_segs(0, 0, 600, 400), {trans({0, 0, 0})}),
      hardware("Hinge", 7, {trans({100, 100, 16})}),
      hardware("Hinge", 7, {trans({300, 100, 16})}),
      hardware("Unknown", 8, {trans({300, 100, 16})}),
      obj("Loose", {i32("Type", 3000), f64("X", 5000), f64("DirZ", -1), f64("Radius", 1), f64("Depth", 3)}),
  });
  const B3dFile file = read_file_of({obj("Document", {model, obj("FurnList", {entry})})});
  const std::vector<ModelHole> holes = model_holes(file);
  ASSERT_EQ(holes.size(), 5u);
  EXPECT_EQ(holes[2], (ModelHole{{300, 100, 16.8}, {0, 0, -1}, 10, 12}));
  EXPECT_EQ(holes[4], (ModelHole{{5000, 0, 0}, {0, 0, -1}, 2, 3}));
  const BazisModel m = read_bazis_model(file);
  EXPECT_EQ(m.stray_holes, 1u);
  ASSERT_EQ(m.parts[0].holes.size(), 4u);
  const Hole& h = m.parts[0].holes[0];
  EXPECT_EQ(h.pos[0], 100);
  EXPECT_EQ(h.pos[1], 100);
  EXPECT_NEAR(h.pos[2], 16, 1e-12);
  EXPECT_NEAR(h.depth, 11.2, 1e-12);
  EXPECT_EQ(h.diameter, 10);
  EXPECT_EQ(m.parts[0].holes[3].pos[0], 350);
}

TEST(ReadBazisModel, HolesInsideTurnedGroupsDrillAsTheyArePlaced) {
  // The group turns by 180° about z and moves by 1000 along x: its panel spans x 400 … 1000 and
  // y -400 … 0, and its hinge stands over the panel at (900, -100). A hole node under an untyped
  // holder takes the group's placement too and misses the panel, as does a hinge outside the group.
  const WNode entry = hardware_entry(7, {hole({0, 0, 0.8}, {0, 0, -1}, 5, 12)});
  const WNode loose = obj("Holder", {obj("Loose", {i32("Type", 3000), f64("X", 50), f64("Y", 50), f64("Z", 8),
                                                   f64("DirZ", -1), f64("Radius", 1), f64("Depth", 3)})});
  const WNode g = group("G", {obj("Trans", {f64("Rz", 1), f64("Rw", 0), f64("X", 1000)}),
                              panel("Top", 16, rect_segs(0, 0, 600, 400), {trans({0, 0, 0})}),
                              group("Inner", {hardware("Hinge", 7, {trans({100, 100, 16})})}), loose});
  const WNode model = obj("Model", {g, hardware("Hinge", 7, {trans({100, 100, 16})})});
  const B3dFile file = read_file_of({obj("Document", {model, obj("FurnList", {entry})})});
  const std::vector<ModelHole> holes = model_holes(file);
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ(holes[0].pos, (Point{900, -100, 16.8}));
  EXPECT_EQ(holes[1].pos, (Point{950, -50, 8}));
  const BazisModel m = read_bazis_model(file);
  ASSERT_EQ(m.parts.size(), 1u);
  EXPECT_EQ(m.parts[0].holes.size(), 1u);
  EXPECT_EQ(m.stray_holes, 2u);
}

TEST(ModelHardwareTriangles, EachPlacementPlacesTheModelsTriangles) {
  const std::string tris = tri_data_blob({{{{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}}});
  WNode bad = hardware_entry(7, {});
  bad.children.push_back(blob("TriData", "broken"));
  WNode good = hardware_entry(7, {});
  good.children.push_back(blob("TriData", tris));
  const WNode model = obj("Model", {hardware("H", 7, {trans({10, 0, 0})}),
                                    hardware("H", 7, {obj("Trans", {f64("Rz", 1), f64("Rw", 0)})})});
  const B3dFile file = read_file_of({obj("Document", {model, obj("FurnList", {bad, good})})});
  EXPECT_EQ(model_hardware_triangles(file),
            (std::vector<MeshTriangle>{{{{10, 0, 0}, {11, 0, 0}, {10, 2, 0}}}, {{{0, 0, 0}, {-1, 0, 0}, {0, -2, 0}}}}));
}

TEST(ModelGroupNames, CountsItemsByName) {
  WNode hidden = hardware("Hidden", 1, {i32("BazisFlags", 2), hardware("Below hidden", 2, {})});
  WNode skipped_group = obj("G", {i32("Type", 1005), i32("BazisFlags", 6), hardware("Under flag", 3, {})});
  WNode counted_4001 = obj("Box", {i32("Type", 4001), str("Name", "Drawer"), hardware("Inside drawer", 4, {})});
  WNode hinge_with_child = hardware("Hinge", 5, {hardware("Screw", 6, {})});
  const WNode model = obj("Model", {hinge_with_child, hardware("Hinge", 5, {}), obj("Unnamed", {u8("Type", 0), obj("x", {
      i32("Type", 4004)})}), hidden, skipped_group, counted_4001});
  const B3dFile file = read_file_of({obj("Document", {model})});
  EXPECT_EQ(model_group_names(file), (std::vector<NameCount>{{"Drawer", 1}, {"Hinge", 2}, {"Screw", 1}, {"Unnamed", 1}}));
}

// A stored document of `count` hardware placements, each of its own model under its own name
// ("H0", "H1", ...), and the `count` models with one hole each: written byte by byte, as the
// tree writer takes long over so many nodes.
std::string many_hardware_models(std::uint32_t count) {
  enum Name : std::uint32_t { Document, Model, Furniture, Type, NameKey, FastID, FurnList, Entry, Holes, Hole };
  std::string out = b3d_magic + b3d_marker + '\0';
  put_u32(out, 10);
  for (std::string_view n : {"Document", "Model", "Furniture", "Type", "Name", "FastID", "FurnList", "Entry", "Holes", "Hole"}) {
    put_u32(out, static_cast<std::uint32_t>(n.size()));
    out += n;
  }
  auto node = [&](std::uint32_t name, std::uint32_t children, std::uint8_t type) {
    put_u32(out, name);
    put_u32(out, children);
    out += static_cast<char>(type);
  };
  auto i32_node = [&](std::uint32_t name, std::uint32_t v) {
    node(name, 0, 4);
    put_u32(out, v);
  };
  node(Document, 2, 0);
  node(Model, count, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    node(Furniture, 3, 0);
    i32_node(Type, 3001);
    const std::string name = "H" + std::to_string(i);
    node(NameKey, 0, 6);
    put_u32(out, static_cast<std::uint32_t>(name.size()));
    for (char c : name) out += {c, '\0'};
    i32_node(FastID, i);
  }
  node(FurnList, count, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    node(Entry, 2, 0);
    i32_node(FastID, i);
    node(Holes, 1, 0);
    node(Hole, 0, 0);
  }
  return out;
}

TEST(ModelWalks, ManyNamesAndEntriesStayLinear) {
  // 100,000 hardware models each placed once: a lookup per placement that scans every entry or
  // every name seen so far takes minutes here.
  constexpr std::uint32_t count = 100000;
  const B3dFile file = read_b3d(many_hardware_models(count)).value();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<NameCount> names = model_group_names(file);
  const std::vector<ModelHole> holes = model_holes(file);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(names.size(), std::size_t(count));
  EXPECT_EQ(names[1], (NameCount{"H1", 1}));
  EXPECT_EQ(names[2], (NameCount{"H10", 1}));
  EXPECT_EQ(holes.size(), std::size_t(count));
  EXPECT_LT(seconds, 10);
}

}  // namespace
}  // namespace velk
