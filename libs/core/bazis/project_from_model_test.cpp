/*
 * Runs small hand-made part lists through the conversion and checks what comes out: ids and copied
 * data, the names of materials, the nesting of blocks, and the kind read from name and thickness.
 * One helper builds a sound, placed part, so a test changes just the fields it is about. Objects
 * are checked by position, so their order is tested too.
 */
#include "core/bazis/project_from_model.h"

#include <gtest/gtest.h>

#include "core/bazis/testing/b3d_writer.h"

namespace velk {
namespace {

// The frame is a right-handed quarter turn about z, exactly orthonormal, and the 600 × 400 contour
// starts at the origin and matches `size`. A part that broke these conditions could be left out,
// shifting the positions the tests index.
PartBody placed(std::string name, std::string material = "Chipboard", double thickness = 16) {
  PartBody p;
  p.frame = Frame{{1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  p.name = std::move(name);
  p.material = std::move(material);
  p.thickness = thickness;
  p.segs = velk::test::rect_segs(0, 0, 600, 400);
  p.size = {600, 400};
  return p;
}

// std::get throws when the object holds another alternative, so a block where a panel is expected
// fails the test.
const FreePanel& panel_of(const Object& o) { return std::get<FreePanel>(o.v); }
const Block& block_of(const Object& o) { return std::get<Block>(o.v); }

TEST(ProjectFromModel, PanelsKeepTheirPartsNumbersAndData) {
  std::vector<PartBody> parts{placed("1"), placed("2"), placed("3"), placed("4"), placed("5")};
  // The third part gets no panel yet uses up number 3, so the next panel has id 4.
  parts[2].frame.reset();
  parts[0].pos = "12";
  parts[0].designation = "D";
  parts[0].texture = Texture::Vertical;
  parts[0].edges = {Edge{"PVC", 2, 22, 0, true, 1, 0, "s"}};
  parts[0].holes = {Hole{{1, 2, 0}, {0, 0, 1}, 5, 10}};
  parts[0].grooves = {Groove{"G", {Pair{0, 0}, Pair{1, 0}}, {0, 4}, {0, 8}}};
  const std::vector<ModelGroup> groups{{std::nullopt, "Box"}};
  const std::vector<std::optional<std::size_t>> part_groups{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0};
  const Project p = project_from_model("Kitchen", parts, groups, part_groups);
  EXPECT_EQ(p.name, "Kitchen");
  ASSERT_EQ(p.objects.size(), 4u);
  EXPECT_EQ(panel_of(p.objects[0]).id, 1u);
  EXPECT_EQ(panel_of(p.objects[1]).id, 2u);
  EXPECT_EQ(panel_of(p.objects[2]).id, 4u);
  // Five parts take the numbers 1 to 5, so the first block gets 6.
  EXPECT_EQ(block_of(p.objects[3]).id, 6u);
  EXPECT_EQ(block_of(p.objects[3]).frame, Frame{});
  EXPECT_EQ(panel_of(block_of(p.objects[3]).children.at(0)).id, 5u);
  const FreePanel& first = panel_of(p.objects[0]);
  EXPECT_EQ(first.pos, "12");
  EXPECT_EQ(first.designation, "D");
  EXPECT_EQ(first.texture, Texture::Vertical);
  EXPECT_EQ(first.frame, *parts[0].frame);
  EXPECT_EQ(first.segs, parts[0].segs);
  EXPECT_EQ(first.edges, parts[0].edges);
  EXPECT_EQ(first.holes, parts[0].holes);
  EXPECT_EQ(first.grooves, parts[0].grooves);
  EXPECT_EQ(first.kind, Kind::Body);
  EXPECT_EQ(p.cabinets.size() + p.countertops.size() + p.corners.size() + p.edges.size(), 0u);
}

TEST(ProjectFromModel, OneMaterialPerTextAndThickness) {
  std::vector<PartBody> parts{placed("a", "Chipboard", 16), placed("b", "Chipboard", 18), placed("c", "Chipboard", 16),
                              placed("d", "Chipboard\rA-1", 18), placed("e", "MDF\rM-2", 19)};
  // HPL is new and adds a fifth material, while Chipboard at 16 finds the one already made for the
  // first part.
  parts[4].facings = {PartFacing{"HPL", 0.8, Face::Front, Texture::Horizontal},
                      PartFacing{"Chipboard", 16, Face::Back, Texture::Default}};
  const Project p = project_from_model("m", parts, {}, {});
  struct Want {
    std::string name, article;
    double thickness;
  };
  // The thickness is added when the plain name is taken, then a counter. Part d has the article
  // A-1 (the text after \r), so it can't share "Chipboard (18)" and, that name being taken,
  // becomes "Chipboard (18) 2".
  const std::vector<Want> want{{"Chipboard", "", 16}, {"Chipboard (18)", "", 18}, {"Chipboard (18) 2", "A-1", 18},
                               {"MDF", "M-2", 19},    {"HPL", "", 0.8}};
  ASSERT_EQ(p.materials.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(p.materials[i].name, want[i].name);
    EXPECT_EQ(p.materials[i].article, want[i].article);
    EXPECT_EQ(p.materials[i].thickness, want[i].thickness);
    EXPECT_EQ(p.materials[i].sheet, (Pair{2800, 2070}));
    EXPECT_EQ(p.materials[i].coef, 1.2);
  }
  const std::vector<std::string> panel_materials{"Chipboard", "Chipboard (18)", "Chipboard", "Chipboard (18) 2", "MDF"};
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(panel_of(p.objects[i]).material, panel_materials[i]);
  EXPECT_EQ(panel_of(p.objects[4]).facings, (std::vector<FreeFacing>{{"HPL", Face::Front, Texture::Horizontal},
                                                                      {"Chipboard", Face::Back, Texture::Default}}));
}

TEST(ProjectFromModel, GroupsBecomeNestedBlocks) {
  // A ⊃ B; C's parent lies outside the list; D and E are each other's parent.
  const std::vector<ModelGroup> groups{{std::nullopt, "A"}, {0, "B"}, {9, "C"}, {4, "D"}, {3, "E"}};
  const std::vector<PartBody> parts{placed("in B"), placed("in B too"), placed("in A"), placed("in C"),
                                    placed("in D"), placed("outside")};
  const std::vector<std::optional<std::size_t>> part_groups{1, 1, 0, 2, 3};  // the last part has no entry
  const Project p = project_from_model("m", parts, groups, part_groups);
  ASSERT_EQ(p.objects.size(), 4u);
  const Block& a = block_of(p.objects[0]);
  EXPECT_EQ(a.name, "A");
  // Six parts, so block ids start at 7; the outer A is numbered before B, though the first part
  // lies in B.
  EXPECT_EQ(a.id, 7u);
  ASSERT_EQ(a.children.size(), 2u);
  const Block& b = block_of(a.children[0]);
  EXPECT_EQ(b.name, "B");
  EXPECT_EQ(b.id, 8u);
  ASSERT_EQ(b.children.size(), 2u);
  EXPECT_EQ(panel_of(b.children[0]).name, "in B");
  EXPECT_EQ(panel_of(b.children[1]).name, "in B too");
  EXPECT_EQ(panel_of(a.children[1]).name, "in A");
  // C's missing parent makes an unnamed block around it.
  const Block& unnamed = block_of(p.objects[1]);
  EXPECT_EQ(unnamed.name, "");
  EXPECT_EQ(block_of(unnamed.children.at(0)).name, "C");
  EXPECT_EQ(panel_of(block_of(unnamed.children[0]).children.at(0)).name, "in C");
  // The cycle D → E → D ends at the repeated index: E outside, D inside.
  const Block& e = block_of(p.objects[2]);
  EXPECT_EQ(e.name, "E");
  EXPECT_EQ(block_of(e.children.at(0)).name, "D");
  // Its index 5 is past the end of the five entries, which must read as no group.
  EXPECT_EQ(panel_of(p.objects[3]).name, "outside");
}

TEST(GuessPartKind, FromNameStemsAndThickness) {
  struct Case {
    const char* name;
    double thickness;
    Kind want;
  };
  // Upper-case Cyrillic must match too. A door may be of any thickness here (3 passes), while a
  // back needs both stems and at most 6 mm: 6 is still a back, 8 is not, and either stem alone
  // gives a body even at 4.
  const Case cases[] = {
      {"ФАСАД верхний", 18, Kind::Door},  {"Дверь левая", 3, Kind::Door},   {"Задняя стенка", 4, Kind::Back},
      {"ЗАДНЯЯ СТЕНКА", 6, Kind::Back},   {"Задняя стенка", 8, Kind::Body}, {"Задняя", 4, Kind::Body},
      {"Стенка боковая", 4, Kind::Body},  {"Shelf", 16, Kind::Body},
  };
  for (const Case& c : cases) {
    PartBody p;
    p.name = c.name;
    p.thickness = c.thickness;
    EXPECT_EQ(guess_part_kind(p), c.want) << c.name << " " << c.thickness;
  }
}

}  // namespace
}  // namespace velk
