// Every record of the tree written in every form reads back equal from every source, as objects
// and as arrays of its fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/io/testing/tree_forms.h"
#include "core/io/tree/tree_json.h"

namespace velk {
namespace {

using namespace json_test;

// Every written form, and the array form (every field by position, fields with a codec of their
// own as plain arrays too, tree nodes with their tag first, segments in their one-key object,
// which every source reads), back from every source.
template <class R>
void expect_forms_read_back(const R& r) {
  expect_reads_back(r, json::pretty_text(r), "pretty");
  expect_reads_back(r, json::compact_text(r), "compact");
  const json::Value value = json::to_json(r);
  expect_reads_back(r, json::to_compact(value), "value");
  EXPECT_EQ(json::to_compact(value), json::to_compact(*json::parse(json::compact_text(r))))
      << "the value and the texts hold the same keys";
  expect_reads_back(r, json::to_compact(array_form(r)), "arrays");
}

const Frame turned{{100, 0, 16}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};

FreePanel every_segment_panel(Id id) {
  return FreePanel{
      .id = id,
      .name = "Side \"L\"\tпанель",
      .pos = "3",
      .designation = "VK-1",
      .material = "Chipboard 16\rA-16",
      .segs = {SegLine{{0, 0}, {600, 0}}, SegArc{{600, 0}, {600, 400}, {600, 200}, true},
               SegArc{{600, 400}, {0, 400}, {300, 400}, false}, SegCircle{{300, 200}, 35}},
      .texture = Texture::Vertical,
      .edges = {Edge{"PVC 2", 2, 22, 0.5, false, 0, 1.5, "A"}, Edge{"PVC 0.4", 0.4, 22, 0, true, 3, 0, ""}},
      .holes = {Hole{{32, 37, 0}, {0, 0, 1}, 5, 12.5}},
      .grooves = {Groove{"back", {{{0, 10}, {600, 10}}}, {0, 4}, {8, 16}}},
      .kind = Kind::Door,
      .frame = turned,
      .facings = {FreeFacing{"HPL", Face::Front, Texture::Horizontal}, FreeFacing{"Paper", Face::Back, Texture::Default}},
  };
}

Furniture hinge(Id id) {
  return Furniture{id, "Hinge", "hinge", "lib/hinge.fr3d", turned,
                   {Hole{{1, 2, 3}, {0, 0, -1}, 35, 12}, Hole{{1, 26, 3}, {0, 0, -1}, 2.5, 1e-7}}, {0, 0, 0}, {48, 10, 12}};
}

// Blocks three deep, holding panels with every segment kind and hardware models with holes.
Object three_deep() {
  Block inner{30, "inner", turned, {Object{every_segment_panel(31)}, Object{hinge(32)}}};
  Block middle{20, "middle", Frame{}, {Object{inner}, Object{FreePanel{.id = 21, .material = "M"}}}};
  return Object{Block{10, "outer", turned, {Object{middle}, Object{hinge(11)}, Object{Block{12, "", Frame{}, {}}}}}};
}

TEST(TreeRoundTrip, EveryFormBackFromEverySource) {
  const auto records = std::tuple{
      three_deep(),
      Object{every_segment_panel(1)},
      Object{hinge(2)},
      Object{Furniture{}},
      std::vector<Object>{three_deep(), Object{FreePanel{}}},
      every_segment_panel(5),
      FreePanel{},
      std::get<Block>(three_deep().v),
      hinge(6),
      Frame{},
      turned,
      Seg(SegLine{{-0.0, 1e16}, {0.1, 2800}}),
      Seg(SegArc{{0, 0}, {1, 1}, {1, 0}, false}),
      Seg(SegCircle{{50, 50}, 20}),
      Edge{},
      Edge{"PVC", 0.4, 22, 1, true, 7, 0, "B"},
      Groove{},
      Hole{{1, 2, 3}, {0, 0, 1}, 8, 30},
      FreeFacing{},
      FreeFacing{"Oak", Face::Front, Texture::Vertical},
  };
  std::apply([](const auto&... r) { (expect_forms_read_back(r), ...); }, records);
  // The array form puts the tag first and every field in its place.
  EXPECT_EQ(json::to_compact(array_form(Object{Block{12, "", Frame{}, {}}})),
            R"(["block",12,"",[[0.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],[]])");
}

// Names from outside files may hold bytes that are not UTF-8; what is written must read again.
// Waiting for the writer to put U+FFFD in place of such bytes.
TEST(TreeRoundTrip, TextsThatAreNotUtf8AreWrittenWithReplacements) {
  const Object panel{FreePanel{.id = 1, .name = "Side \xff\xfe end", .material = "M\xc3"}};
  const std::string text = json::pretty_text(panel);
  EXPECT_NE(text.find("Side \xef\xbf\xbd"), std::string::npos) << text;
  auto back = json::from_text<Object>(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(std::get<FreePanel>(back->v).material, "M\xef\xbf\xbd");
}

TEST(TreeRoundTrip, SkippedKeysReadAsTheirDefaults) {
  expect_skips_read_as_defaults<Frame>();
  expect_skips_read_as_defaults<SegLine>();
  expect_skips_read_as_defaults<SegArc>();
  expect_skips_read_as_defaults<SegCircle>();
  expect_skips_read_as_defaults<Edge>();
  expect_skips_read_as_defaults<Groove>();
  expect_skips_read_as_defaults<Hole>();
  expect_skips_read_as_defaults<WorldHole>();
  expect_skips_read_as_defaults<FreeFacing>();
  expect_skips_read_as_defaults<FreePanel>();
  expect_skips_read_as_defaults<Block>();
  expect_skips_read_as_defaults<Furniture>();
  // A skipped negative zero and a written NaN.
  const Edge e{"PVC", 1, 2, 0, true, 0, -0.0, ""};
  EXPECT_EQ(*json::from_text<Edge>(json::compact_text(e)), e);
  Edge nan_overhang = e;
  nan_overhang.overhang = std::nan("");
  EXPECT_NE(json::compact_text(nan_overhang).find(R"("overhang":null)"), std::string::npos);
}

}  // namespace
}  // namespace velk
