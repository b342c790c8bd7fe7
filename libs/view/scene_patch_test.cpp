#include "view/scene_patch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "view/scene_refresh.h"

namespace velk {
namespace {

BuiltPart drilled_panel(Kind kind, int holes) {
  BuiltPart p;
  p.frame = Frame{};
  p.kind = kind;
  p.name = "Panel";
  p.thickness = 16;
  p.segs = {SegLine{{0, 0}, {400, 0}}, SegLine{{400, 0}, {400, 300}}, SegLine{{400, 300}, {0, 300}},
            SegLine{{0, 300}, {0, 0}}};
  for (int k = 0; k < holes; ++k)
    p.holes.push_back({.pos = {30.0 + 32 * k, 37, 0}, .dir = {0, 0, 1}, .diameter = k % 2 ? 5.0 : 8.0, .depth = 12});
  return p;
}

// What the GPU holds of a view: lists uploaded whole, or the uploads laid over them, as the renderer does.
struct GpuCopy {
  std::optional<std::uint64_t> revision;
  SceneMesh lists;  // its vertex, index, line and hole lists
  bool patched = false;  // the last draw took stretches only

  void draw(const ViewState& view) {
    const SceneMesh& scene = *view.scene;
    patched = false;
    if (revision == view.scene_revision) return;
    if (view.scene_uploads && view.scene_uploads->revision == view.scene_revision && revision &&
        *revision >= view.scene_uploads->base) {
      lay_stretches(view.scene_uploads->stretches, lists);
      patched = true;
    } else {
      ASSERT_TRUE(scene_lists_held(scene));
      lists.vertices = scene.vertices;
      lists.indices = scene.indices;
      lists.lines = scene.lines;
      lists.holes = scene.holes;
    }
    revision = view.scene_revision;
  }
};

SceneMesh without_lists(SceneMesh scene) {
  release_scene_lists(scene);
  return scene;
}

// Random edits of drilled parts, through the view's refresh as the window runs it: the scene
// after each equals a whole build of the same parts, and so does the GPU's copy, whether it took
// the whole lists or only the stretches, drew every frame or fell behind, and whether the scene's
// lists were let go of after the upload. Both the patch and the whole build run.
TEST(ScenePatch, APatchedSceneAfterRandomEditsEqualsAWholeBuild) {
  std::mt19937 random(11);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const std::vector<Seg> l_shape{SegLine{{0, 0}, {200, 0}}, SegLine{{200, 0}, {200, 50}}, SegLine{{200, 50}, {50, 50}},
                                 SegLine{{50, 50}, {50, 150}}, SegLine{{50, 150}, {0, 150}}, SegLine{{0, 150}, {0, 0}}};
  auto edit = [&](BuiltPart& p) {
    switch (pick(10)) {
      case 0: p.frame = Frame{.origin = {double(pick(30000)), double(pick(900)), double(pick(600))}}; break;
      case 1: p.frame = Frame{.origin = {1, 2, 3}, .x = {0, 1, 0}, .y = {-1, 0, 0}}; break;
      case 2:  // the holes moved along, as a unit's width changes
        for (Hole& h : p.holes) h.pos[0] += pick(50);
        break;
      case 3:
        if (!p.holes.empty()) p.holes[0].diameter = 3 + pick(10);
        break;
      case 4: p.holes.push_back({.pos = {200, 150, 0}, .dir = {0, 0, 1}, .diameter = 35, .depth = 13}); break;
      case 5: p.segs = l_shape; break;
      case 6: p.frame.reset(); break;
      case 7: p.name = "Renamed " + std::to_string(pick(100)); break;
      case 8: p.kind = Kind(pick(4)); break;
      default:
        if (p.frame) p.frame->origin[1] += 1;  // a move of one millimetre
        break;
    }
  };
  for (const bool fronts_shown : {true, false}) {
    std::vector<BuiltPart> first;
    for (int i = 0; i < 40; ++i) first.push_back(drilled_panel(Kind(i % 4), i % 5));
    auto parts = std::make_shared<const std::vector<BuiltPart>>(first);
    const std::vector<bool> hidden{false, true, false, false, true};
    std::vector<std::size_t> selected{2, 7};
    ViewState view = new_main_view_state();
    view.room = Room{.width = 3000, .depth = 2000, .height = 2500};
    GpuCopy gpu;
    int patched = 0, whole = 0, stretched_after_release = 0;
    for (std::uint64_t round = 1; round <= 300; ++round) {
      std::vector<BuiltPart> next = *parts;
      for (int k = pick(3); k >= 0; --k) edit(next[std::size_t(pick(int(next.size())))]);
      if (round % 60 == 59) next.pop_back();
      if (round % 60 == 30) next.push_back(drilled_panel(Kind::Body, 3));
      if (round % 45 == 0) selected = {std::size_t(pick(int(next.size())))};
      parts = std::make_shared<const std::vector<BuiltPart>>(std::move(next));
      const std::uint64_t revision_before = view.scene_revision;
      const bool lists_were_held = view.scene && scene_lists_held(*view.scene);
      refresh_shared_view_mesh(view, parts, round, hidden, fronts_shown);
      refresh_view_scene(view, *parts, selected, {0, 0, 0});
      if (view.scene_uploads) ++patched;
      else if (view.scene_revision != revision_before) ++whole;

      const ViewMesh mesh = build_view_mesh(*parts, hidden, fronts_shown);
      const SceneMesh want = build_scene_mesh(
          {.parts = *parts, .mesh = &mesh, .selected = selected, .moved = selected, .room = &*view.room});
      ASSERT_TRUE(view.scene);
      if (scene_lists_held(*view.scene)) EXPECT_EQ(*view.scene, want) << round;
      else EXPECT_EQ(*view.scene, without_lists(want)) << round;
      // Now and then the view is not drawn, and the GPU's copy falls behind by a patch or more.
      if (pick(4) == 0) continue;
      gpu.draw(view);
      if (gpu.patched && !lists_were_held) ++stretched_after_release;
      EXPECT_EQ(gpu.lists.vertices, want.vertices) << round;
      EXPECT_EQ(gpu.lists.indices, want.indices) << round;
      EXPECT_EQ(gpu.lists.lines, want.lines) << round;
      EXPECT_EQ(gpu.lists.holes, want.holes) << round;
      // As the window does once the GPU holds the scene: now and then its lists stay.
      if (pick(3) != 0) {
        release_scene_lists(*view.scene);
        view.scene_uploads.reset();
      }
    }
    EXPECT_GT(patched, 50) << fronts_shown;
    EXPECT_GT(whole, 20) << fronts_shown;
    EXPECT_GT(stretched_after_release, 20) << fronts_shown;
  }
}

// A one-millimetre move of a drilled part rewrites only its share: its faces, edges, axes and its
// holes' records, joined where they meet, and the world axes stay.
TEST(ScenePatch, AMoveWritesOnlyTheMovedPartsShare) {
  std::vector<BuiltPart> parts{drilled_panel(Kind::Body, 4), drilled_panel(Kind::Body, 4), drilled_panel(Kind::Back, 0)};
  parts[0].frame->origin = {600, 0, 0};
  parts[0].frame->x = {-1, 0, 0};  // mirrored: its triangles are written turned back
  parts[1].frame->origin = {500, 0, 0};
  ViewMesh mesh = build_view_mesh(parts, {}, true);
  SceneMesh scene = build_scene_mesh({.parts = parts, .mesh = &mesh});
  const SceneMesh built = scene;
  std::vector<BuiltPart> moved = parts;
  moved[0].frame->origin[0] += 1;  // inside the others' bounds
  const MeshUpdate update = update_view_mesh(mesh, parts, moved, {}, true);
  ASSERT_FALSE(update.whole);
  std::vector<SceneStretch> written;
  ASSERT_TRUE(patch_scene_mesh({.parts = moved, .mesh = &mesh}, update.changed, scene, written));
  EXPECT_EQ(scene, build_scene_mesh({.parts = moved, .mesh = &mesh}));
  std::size_t vertices = 0, indices = 0, lines = 0, holes = 0;
  for (const SceneStretch& s : written) {
    vertices += s.list == SceneList::Vertices ? s.vertices.size() : 0;
    lines += s.list == SceneList::Lines ? s.vertices.size() : 0;
    indices += s.indices.size();
    holes += s.holes.size();
  }
  const MeshStart a = mesh.starts[0], b = mesh.starts[1];
  EXPECT_EQ(vertices, b.vertex - a.vertex);
  EXPECT_EQ(holes, 4u);
  EXPECT_EQ(indices, b.index - a.index);
  EXPECT_EQ(lines, 2 * (b.line - a.line) + 6);
  EXPECT_EQ(scene.lines[built.edge_vertices + 1], built.lines[built.edge_vertices + 1]);  // the world axes

  // A hole of another width takes another place among the holes: that is a whole build.
  std::vector<BuiltPart> widened = moved;
  widened[0].holes[1].diameter = 20;
  const MeshUpdate again = update_view_mesh(mesh, moved, widened, {}, true);
  const SceneMesh before = scene;
  written.clear();
  EXPECT_FALSE(patch_scene_mesh({.parts = widened, .mesh = &mesh}, again.changed, scene, written));
  EXPECT_EQ(scene, before);
  EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace velk
