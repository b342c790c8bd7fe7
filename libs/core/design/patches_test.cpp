/*
 * Tests record patches, the id-keyed list routines, the two material replacements and the span
 * merge. The patch tests run real record forms, so putting the keys in and reading the record back
 * are checked together, often along with what should have stayed the same. The replacement tests
 * use small trees made and read by the helpers panel, block_with and panel_at.
 */
#include "core/design/patches.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/design/record_forms.h"
#include "core/json/testing/json_literal.h"

namespace velk {
namespace {

using test::j;

FreePanel panel(Id id, std::string material) {
  FreePanel p;
  p.id = id;
  p.name = "P";
  p.material = std::move(material);
  p.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
            SegLine{{0, 400}, {0, 0}}};
  return p;
}

TEST(PatchObject, MergesFieldsAndKeepsTheProtectedKey) {
  const FreePanel before = panel(5, "White");
  struct Case {
    const char* params;
    std::string material;
    Id id;
  };
  // The second row sends id 9 and must keep 5, as id is the protected key. A key the record does
  // not have is ignored rather than refused.
  for (const Case& c : {Case{R"({"material": "Oak"})", "Oak", 5}, Case{R"({"id": 9, "material": "Oak"})", "Oak", 5},
                        Case{R"({"no_such_field": 1})", "White", 5}, Case{R"({})", "White", 5}}) {
    auto after = patch_object(before, j(c.params), "id", free_panel_form());
    ASSERT_TRUE(after) << c.params << ": " << after.error();
    EXPECT_EQ(after->material, c.material) << c.params;
    EXPECT_EQ(after->id, c.id) << c.params;
    // With the material put back the whole record must equal the old one, which catches any other
    // field lost or altered on the way through JSON.
    FreePanel rest = *after;
    rest.material = before.material;
    EXPECT_EQ(rest, before) << c.params << " changed more than it named";
  }
}

TEST(PatchObject, RefusesWhatCannotBeReadBack) {
  const FreePanel before = panel(5, "White");
  EXPECT_EQ(patch_object(before, j("[1]"), "id", free_panel_form()).error(), "the parameters must be an object");
  auto bad = patch_object(before, j(R"({"material": 5})"), "id", free_panel_form());
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().starts_with("parameters: invalid type: integer `5`")) << bad.error();
  Block block;
  block.id = 3;
  block.children = {Object{panel(4, "White")}};
  // The children are not protected, so they may be sent along with the name; only the id is held
  // back.
  auto kept = patch_object(block, j(R"({"name": "B", "children": []})"), "id", block_form());
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(kept->name, "B");
}

// The list routine is generic; blocks stand in for the id-keyed records here.
TEST(PatchList, AddsChangesAndRemoves) {
  std::vector<Block> list;
  // The id in the parameters loses to the one passed in: 99 is overwritten by 5 before the record
  // is read, and the missing name becomes the label and 5.
  auto added = add_listed(list, 5, j(R"({"id": 99})"), "Countertop", block_form());
  ASSERT_TRUE(added) << added.error();
  EXPECT_EQ(*added, j(R"({"id": 5})"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, 5u);
  EXPECT_EQ(list[0].name, "Countertop 5");

  ASSERT_TRUE(add_listed(list, 6, j(R"({"name": "Mine"})"), "Countertop", block_form()));
  EXPECT_EQ(list[1].name, "Mine");
  EXPECT_EQ(list[1].id, 6u);

  auto set = set_listed(list, j(R"({"id": 5, "name": "Top"})"), "Countertop", block_form());
  ASSERT_TRUE(set) << set.error();
  EXPECT_TRUE(set->is_null());
  EXPECT_EQ(list[0].name, "Top");
  EXPECT_EQ(list[0].id, 5u);

  ASSERT_TRUE(remove_listed(list, j(R"({"id": 5})"), "Countertop"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, 6u);
}

TEST(PatchList, Refusals) {
  std::vector<Block> list(1);
  list[0].id = 5;
  const std::vector<Block> before = list;
  struct Case {
    const char* command;
    const char* params;
    const char* want_prefix;
  };
  // The prefix tells where it failed: the label for a record read while adding or an id not in the
  // list, “parameters” for a record read back while changing. Errors in the parameters themselves,
  // such as a missing or fractional id, have no prefix.
  const Case cases[] = {
      {"countertop.add", "[1, 2]", "the parameters must be an object"},
      {"countertop.add", R"({"name": 3})", "Countertop: invalid type: integer `3`"},
      {"countertop.set", R"({"name": "x"})", "the “id” parameter is missing"},
      {"countertop.remove", R"({"id": -1})", "“id” must be a whole number ≥ 0"},
      {"countertop.remove", R"({"id": 1.5})", "“id” must be a whole number ≥ 0"},
      {"countertop.remove", R"({"id": 8})", "Countertop: no number 8"},
      {"countertop.set", R"({"id": 5, "name": 3})", "parameters: invalid type: integer `3`"},
  };
  for (const Case& c : cases) {
    const std::string_view command = c.command;
    auto r = command.ends_with(".add")   ? add_listed(list, 6, j(c.params), "Countertop", block_form())
             : command.ends_with(".set") ? set_listed(list, j(c.params), "Countertop", block_form())
                                         : remove_listed(list, j(c.params), "Countertop");
    ASSERT_FALSE(r) << c.command << " " << c.params;
    EXPECT_TRUE(r.error().starts_with(c.want_prefix)) << r.error();
    // A refused command must leave the list as it was, which holds because nothing is stored until
    // the record has been read.
    EXPECT_EQ(list, before);
  }
}

TEST(PatchList, CountertopsThroughTheirOwnForm) {
  std::vector<Countertop> list;
  auto added = add_listed(list, 5, j(R"({"material": "White", "length": 1200, "depth": 600, "id": 99})"), "Countertop",
                          countertop_form());
  ASSERT_TRUE(added) << added.error();
  EXPECT_EQ(*added, j(R"({"id": 5})"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Countertop 5");
  ASSERT_TRUE(set_listed(list, j(R"({"id": 5, "length": 1500})"), "Countertop", countertop_form()));
  EXPECT_EQ(list[0].length, 1500);
  EXPECT_EQ(list[0].depth, 600);
  auto bad = set_listed(list, j(R"({"id": 5, "length": "long"})"), "Countertop", countertop_form());
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().starts_with("parameters: invalid type: string \"long\"")) << bad.error();
  EXPECT_EQ(list[0].length, 1500);
}

TEST(PatchObject, ProtectedKeysOfEachRecord) {
  Material m{.name = "White", .thickness = 16};
  auto m2 = patch_object(m, j(R"({"name": "Black", "thickness": 18})"), "name", material_form());
  ASSERT_TRUE(m2) << m2.error();
  EXPECT_EQ(m2->name, "White");
  EXPECT_EQ(m2->thickness, 18);

  EdgeMaterial e{.name = "PVC", .thickness = 0.4};
  auto e2 = patch_object(e, j(R"({"name": "ABS", "width": 22})"), "name", edge_material_form());
  ASSERT_TRUE(e2) << e2.error();
  EXPECT_EQ(e2->name, "PVC");
  EXPECT_EQ(e2->width, 22);

  Pricing p;
  p.hardware["Hinge"] = 120;
  // An empty table is sent for the protected key; if it got through, the Hinge price would be
  // gone.
  auto p2 = patch_object(p, j(R"({"hardware": {}, "tax": 12})"), "hardware", pricing_form());
  ASSERT_TRUE(p2) << p2.error();
  EXPECT_EQ(p2->hardware, p.hardware);
  EXPECT_EQ(p2->tax, 12);

  Cabinet c{.id = 3, .width = 600, .height = 720, .depth = 560, .material = "White"};
  auto c2 = patch_object(c, j(R"({"id": 4, "width": 800})"), "id", cabinet_form());
  ASSERT_TRUE(c2) << c2.error();
  EXPECT_EQ(c2->id, 3u);
  EXPECT_EQ(c2->width, 800);
}

Object block_with(Id id, std::vector<Object> children) {
  Block b;
  b.id = id;
  b.children = std::move(children);
  return Object{std::move(b)};
}

// Follows child indexes down from the top: {2, 1, 0} is the third object, its second child, then
// that one's first. The path must not be empty and must end at a panel, or std::get throws. The
// reference points into the tree, so it is good only while the tree is left as it is.
const FreePanel& panel_at(const std::vector<Object>& tree, std::initializer_list<std::size_t> path) {
  const std::vector<Object>* level = &tree;
  const Object* o = nullptr;
  for (std::size_t i : path) {
    o = &(*level)[i];
    if (const auto* b = std::get_if<Block>(&o->v)) level = &b->children;
  }
  return std::get<FreePanel>(o->v);
}

TEST(ReplaceMaterial, ChoosesPanelsByIdsAndBlocks) {
  // 1 and 2 at the top; block 3 holds 4 and block 5, which holds 6.
  const std::vector<Object> tree{Object{panel(1, "Old")}, Object{panel(2, "Old")},
                                 block_with(3, {Object{panel(4, "Old")}, block_with(5, {Object{panel(6, "Old")}})})};
  struct Case {
    std::optional<std::vector<Id>> ids;
    std::uint64_t count;
  };
  // No list means all 4 panels, an empty list means none. {3} reaches panel 4 and, through block
  // 5, panel 6; {5, 1} reaches 6 and 1.
  for (const Case& c : {Case{std::nullopt, 4}, Case{std::vector<Id>{2}, 1}, Case{std::vector<Id>{3}, 2},
                        Case{std::vector<Id>{5, 1}, 2}, Case{std::vector<Id>{}, 0}}) {
    std::vector<Object> t = tree;
    std::uint64_t count = 0;
    replace_panel_material(t, false, c.ids, "Old", "New", count);
    EXPECT_EQ(count, c.count);
  }
  std::vector<Object> t = tree;
  std::uint64_t count = 0;
  replace_panel_material(t, false, std::vector<Id>{3}, "Old", "New", count);
  EXPECT_EQ(panel_at(t, {0}).material, "Old");
  EXPECT_EQ(panel_at(t, {2, 0}).material, "New");
  EXPECT_EQ(panel_at(t, {2, 1, 0}).material, "New");
  // Only an exact match is replaced.
  t = {Object{panel(1, "Old\rA1")}};
  count = 0;
  // The panel is considered here because selected is true, so the zero count can only come from
  // the text not matching.
  replace_panel_material(t, true, std::nullopt, "Old", "New", count);
  EXPECT_EQ(count, 0u);
}

TEST(ReplaceBand, SetsTheBandingTextAndCountsPanels) {
  FreePanel p = panel(1, "White");
  // The first two bands share the name PVC, one with an article; “PVC 2” is another name, not PVC
  // with an article.
  p.edges = {Edge{.material = "PVC\rA7", .thickness = 0.4, .segment = 0}, Edge{.material = "PVC", .segment = 1},
             Edge{.material = "PVC 2", .segment = 2}};
  std::vector<Object> tree{Object{p}, Object{panel(2, "White")}};
  EdgeMaterial banding{.name = "ABS", .article = "B9", .thickness = 2, .width = 23};
  std::uint64_t count = 0;
  replace_band_material(tree, false, std::nullopt, "PVC", banding, count);
  EXPECT_EQ(count, 1u);
  const FreePanel& q = panel_at(tree, {0});
  for (std::size_t i : {0, 1}) {
    EXPECT_EQ(q.edges[i].material, "ABS\rB9");
    EXPECT_EQ(q.edges[i].thickness, 2);
    EXPECT_EQ(q.edges[i].width, 23);
  }
  EXPECT_EQ(q.edges[2].material, "PVC 2");
  banding.article.clear();
  // The bands now read ABS with article B9 and are still found by the name; with no article the
  // new text is the bare name, without a carriage return.
  replace_band_material(tree, false, std::nullopt, "ABS", banding, count);
  EXPECT_EQ(panel_at(tree, {0}).edges[0].material, "ABS");
}

TEST(MergeSpans, JoinsTouchingSpansAtOneLevel) {
  struct Case {
    std::vector<Span> in, want;
  };
  const double nan = std::nan("");
  // The first pair is 0.5 apart in place and level, so it joins and keeps level 5; the second
  // differs by 2 in level. The third is sorted first, and 100 to 101 is exactly 1 apart, which is
  // too far. In the fourth the new end 90 lies before 100 and does not shorten the span.
  const Case cases[] = {
      {{{0, 100, 10, 0, 5}, {100.5, 200, 20, -5, 5.5}}, {{0, 200, 20, -5, 5}}},
      {{{0, 100, 10, 0, 5}, {100.5, 200, 20, -5, 7}}, {{0, 100, 10, 0, 5}, {100.5, 200, 20, -5, 7}}},
      {{{300, 400, 1, 1, 0}, {0, 100, 1, 1, 0}, {101, 300, 1, 1, 0}}, {{0, 100, 1, 1, 0}, {101, 400, 1, 1, 0}}},
      {{{0, 100, 10, 0, 5}, {100, 90, 5, 2, 5}}, {{0, 100, 10, 0, 5}}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(merge_spans(c.in), c.want);
  // The NaN span joins because its start and level are ordinary numbers; its NaN end, high and low
  // then leave the old ones standing.
  const auto merged = merge_spans({{0, 100, 10, 0, 5}, {100, nan, nan, nan, 5}});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0], (Span{0, 100, 10, 0, 5}));
}

}  // namespace
}  // namespace velk
