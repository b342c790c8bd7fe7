// Every record of the tree written in every form reads back equal from every source, as objects
// and as arrays of its fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/io/tree/test_sources.h"
#include "core/io/tree/tree_json.h"

namespace velk {
namespace {

using namespace tree_test;

template <class T>
inline constexpr bool is_list = false;
template <class T>
inline constexpr bool is_list<std::vector<T>> = true;

// The array form of a record: its fields by position, every one written; nested records and
// tree nodes as arrays too. Segments keep their one-key object, which every source reads.
template <class T>
json::Value arrays(const T& v);

template <class R>
void append_fields(json::Array& a, const R& r) {
  std::apply([&](const auto&... f) { (a.push_back(arrays(r.*std::decay_t<decltype(f)>::member)), ...); },
             json::Schema<R>::fields);
}

template <class T>
json::Value arrays(const T& v) {
  if constexpr (std::is_same_v<T, Object>) {
    static constexpr const char* tags[] = {"panel", "block", "furniture"};
    json::Array a{json::Value(tags[v.v.index()])};
    std::visit([&](const auto& r) { append_fields(a, r); }, v.v);
    return a;
  } else if constexpr (json::HasSchema<T>) {
    json::Array a;
    append_fields(a, v);
    return a;
  } else if constexpr (is_list<T>) {
    json::Array a;
    for (const auto& e : v) a.push_back(arrays(e));
    return a;
  } else {
    return json::to_json(v);
  }
}

template <class R>
void expect_read_back(const R& r, const std::string& text, const char* form) {
  for (Path p : all_paths) {
    auto back = read_on<R>(p, text);
    ASSERT_TRUE(back) << form << ", " << path_name(p) << ": " << back.error() << "\n" << text;
    EXPECT_EQ(*back, r) << form << ", " << path_name(p) << "\n" << text;
  }
}

template <class R>
void expect_round_trip(const R& r) {
  expect_read_back(r, json::pretty_text(r), "pretty");
  expect_read_back(r, json::compact_text(r), "compact");
  const json::Value value = json::to_json(r);
  expect_read_back(r, json::to_compact(value), "value");
  EXPECT_EQ(json::to_compact(value), json::to_compact(*json::parse(json::compact_text(r))))
      << "the value and the texts hold the same keys";
  expect_read_back(r, json::to_compact(arrays(r)), "arrays");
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
  std::apply([](const auto&... r) { (expect_round_trip(r), ...); }, records);
  // The array form puts the tag first and every field in its place.
  EXPECT_EQ(json::to_compact(arrays(Object{Block{12, "", Frame{}, {}}})),
            R"(["block",12,"",[[0.0,0.0,0.0],[1.0,0.0,0.0],[0.0,1.0,0.0],[0.0,0.0,1.0]],[]])");
}

// Names from outside files may hold bytes that are not UTF-8; what is written must read again.
// Waiting for the writer to put U+FFFD in place of such bytes.
TEST(TreeRoundTrip, DISABLED_TextsThatAreNotUtf8AreWrittenWithReplacements) {
  const Object panel{FreePanel{.id = 1, .name = "Side \xff\xfe end", .material = "M\xc3"}};
  const std::string text = json::pretty_text(panel);
  EXPECT_NE(text.find("Side \xef\xbf\xbd"), std::string::npos) << text;
  auto back = json::from_text<Object>(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(std::get<FreePanel>(back->v).material, "M\xef\xbf\xbd");
}

// A key left out by a writer must read back as the value that was left out.
template <class R>
void expect_skips_read_as_defaults() {
  const R defaults{};
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fd) {
          if (fd.skip == json::Skip::Never) return;
          EXPECT_TRUE(fd.req == json::Req::No) << json::Schema<R>::name << "." << fd.key << " is skipped yet required";
          EXPECT_TRUE(json::detail::skipped(fd, defaults))
              << json::Schema<R>::name << "." << fd.key << " is skipped at a value other than its default";
        };
        (one(f), ...);
      },
      json::Schema<R>::fields);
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
