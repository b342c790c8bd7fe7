#include "view/scene_refresh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velk {
namespace {

BuiltPart rectangle(Kind kind, std::vector<Seg> segs = {}) {
  BuiltPart p;
  p.frame = Frame{};
  p.kind = kind;
  p.name = "Panel";
  p.thickness = 16;
  p.segs = segs.empty() ? std::vector<Seg>{SegLine{{0, 0}, {100, 0}}, SegLine{{100, 0}, {100, 100}},
                                           SegLine{{100, 100}, {0, 100}}, SegLine{{0, 100}, {0, 0}}}
                        : segs;
  return p;
}

TEST(ViewMesh, MeshesVisiblePartsAndNamesThoseWhoseContourFails) {
  BuiltPart unplaced = rectangle(Kind::Body);
  unplaced.frame.reset();
  BuiltPart open = rectangle(Kind::Back, {SegLine{{0, 0}, {100, 0}}, SegLine{{100, 0}, {100, 100}}});
  open.name = "Broken back";
  const std::vector<BuiltPart> parts{rectangle(Kind::Body), rectangle(Kind::Door), unplaced, open, rectangle(Kind::Drawer)};
  auto parts_meshed = [](const ViewMesh& m) {
    std::vector<std::uint32_t> seen;
    for (const MeshVertex& v : m.geometry.vertices)
      if (seen.empty() || seen.back() != v.part) seen.push_back(v.part);
    return seen;
  };
  const ViewMesh all = build_view_mesh(parts, {}, true);
  EXPECT_EQ(all.kinds, (std::vector<std::uint8_t>{0, 2, 0, 1, 3}));
  EXPECT_EQ(parts_meshed(all), (std::vector<std::uint32_t>{0, 1, 4}));
  ASSERT_EQ(all.failure_texts.size(), 1u);
  EXPECT_EQ(all.failure_texts[0].part_name, "Broken back");
  EXPECT_EQ(all.geometry.failures[0].part, 3u);
  // Fronts hidden, and a hidden part.
  EXPECT_EQ(parts_meshed(build_view_mesh(parts, {true}, false)), (std::vector<std::uint32_t>{}));
  EXPECT_EQ(build_view_mesh(parts, {true}, false).kinds.size(), 5u);
}

TEST(ViewMesh, AnEdgeTooShortForAWallStillHasItsLines) {
  const std::vector<BuiltPart> parts{rectangle(Kind::Body, {SegLine{{0, 0}, {100, 0}}, SegLine{{100, 0}, {100, 1e-10}},
                                                            SegLine{{100, 1e-10}, {100, 100}}, SegLine{{100, 100}, {0, 0}}})};
  const ViewMesh m = build_view_mesh(parts, {}, true);
  ASSERT_TRUE(m.failure_texts.empty());
  const std::size_t points = 4;
  // Two faces of four points, walls for the three long edges, lines on both faces and at corners.
  EXPECT_EQ(m.geometry.vertices.size(), 2 * points + 3 * 4);
  EXPECT_GE(m.geometry.lines.size(), 2 * points);
}

struct Fixture {
  std::vector<BuiltPart> parts{rectangle(Kind::Body), rectangle(Kind::Door)};
  ViewState view = new_main_view_state();
  std::uint64_t revision = 1;
  std::vector<std::size_t> selected;

  // (mesh rebuilt, scene rebuilt)
  std::pair<bool, bool> step() {
    const bool mesh = refresh_view_mesh(view, parts, revision, {}, true);
    return {mesh, refresh_view_scene(view, parts, selected, {0, 0, 0})};
  }
};

TEST(SceneRefresh, EachInputRebuildsOnlyWhatDependsOnIt) {
  Fixture f;
  EXPECT_EQ(f.step(), std::pair(true, true));
  EXPECT_FALSE(f.view.fitted);
  f.view.fitted = true;
  EXPECT_EQ(f.step(), std::pair(false, false));
  const std::uint64_t built = f.view.scene_revision;

  struct Case {
    const char* what;
    void (*change)(Fixture&);
    std::pair<bool, bool> want;
  };
  for (const Case& c : {
           Case{"selection", [](Fixture& x) { x.selected = {1}; }, {false, true}},
           Case{"selection order", [](Fixture& x) { x.selected = {0, 1}; }, {false, true}},
           Case{"display mode", [](Fixture& x) { x.view.mode = DisplayMode::Frame; }, {false, true}},
           Case{"pictures", [](Fixture& x) { x.view.textures = {{"Oak", "oak.png", 1000, 1000}}; }, {false, true}},
           Case{"room", [](Fixture& x) { x.view.room = Room{.width = 3000, .depth = 2000}; }, {false, true}},
           Case{"moldings", [](Fixture& x) { x.view.moldings = {Molding{.id = 4}}; }, {false, true}},
           Case{"opening", [](Fixture& x) { x.view.opening = OpeningState{.revision = 1, .t = 0.5f}; }, {false, true}},
           Case{"opening fraction", [](Fixture& x) { x.view.opening->t = 0.7f; }, {false, true}},
           Case{"furniture", [](Fixture& x) { x.view.furniture = {SceneFurniture{.id = 3}}; }, {false, true}},
           Case{"parts revision", [](Fixture& x) { ++x.revision; }, {true, true}},
       }) {
    EXPECT_EQ(f.step(), std::pair(false, false)) << "before: " << c.what;
    c.change(f);
    EXPECT_EQ(f.step(), c.want) << c.what;
    EXPECT_EQ(f.step(), std::pair(false, false)) << "again: " << c.what;
    // Only the first mesh asks for a fit.
    EXPECT_TRUE(f.view.fitted) << c.what;
  }
  EXPECT_GT(f.view.scene_revision, built);
}

TEST(SceneRefresh, ARoomThatIsNotANumberIsBuiltEveryFrame) {
  Fixture f;
  f.view.room = Room{.width = NAN, .depth = 2000};
  f.step();
  EXPECT_EQ(f.step(), std::pair(false, true));
  EXPECT_EQ(f.step(), std::pair(false, true));
}

TEST(SceneRefresh, AnEmptyModelGivesAnEmptyMeshAndTheDefaultBounds) {
  ViewState view = new_main_view_state();
  refresh_view_mesh(view, {}, 0, {}, true);
  refresh_view_scene(view, {}, {}, {0, 0, 0});
  ASSERT_TRUE(view.scene);
  EXPECT_TRUE(view.mesh.geometry.vertices.empty());
  EXPECT_EQ(view.scene->max, (Float3{1000, 1000, 1000}));
}

}  // namespace
}  // namespace velk
