/*
 * Checks that meshes and scenes are rebuilt when an input changes, left alone otherwise, and equal
 * to a whole build however they were reached. The mesh tests compare updates in place with fresh
 * builds, over random edits and a single move. The scene tests step one view through changes of
 * its inputs and read the returned flags, the fit request and the revision. The last test builds a
 * view through a separate copy of its inputs and compares it with one that built itself.
 */
#include "view/scene_refresh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace velk {
namespace {

// A placed panel 16 thick; without segments given it gets a closed square contour with sides of
// 100.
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
  // Each part stands for one outcome: two that mesh, one without a frame, one whose two segments
  // do not close, and a last one that shows meshing goes on after a failure.
  BuiltPart unplaced = rectangle(Kind::Body);
  unplaced.frame.reset();
  BuiltPart open = rectangle(Kind::Back, {SegLine{{0, 0}, {100, 0}}, SegLine{{100, 0}, {100, 100}}});
  open.name = "Broken back";
  const std::vector<BuiltPart> parts{rectangle(Kind::Body), rectangle(Kind::Door), unplaced, open, rectangle(Kind::Drawer)};
  auto parts_meshed = [](const ViewMesh& m) {
    std::vector<std::uint32_t> seen;
    // Collapses runs of equal part numbers, so a part whose vertices were not written together
    // would show up twice.
    for (const MeshVertex& v : m.geometry.vertices)
      if (seen.empty() || seen.back() != v.part) seen.push_back(v.part);
    return seen;
  };
  const ViewMesh all = build_view_mesh(parts, {}, true);
  // Every part has its kind here, even the unplaced and the broken one, so the list can be indexed
  // by part number.
  EXPECT_EQ(all.kinds, (std::vector<std::uint8_t>{0, 2, 0, 1, 3}));
  EXPECT_EQ(parts_meshed(all), (std::vector<std::uint32_t>{0, 1, 4}));
  // Only the open contour counts as a failure; the part without a frame is passed over silently.
  ASSERT_EQ(all.failure_texts.size(), 1u);
  EXPECT_EQ(all.failure_texts[0].part_name, "Broken back");
  EXPECT_EQ(all.geometry.failures[0].part, 3u);
  // Fronts hidden, and a hidden part.
  EXPECT_EQ(parts_meshed(build_view_mesh(parts, {true}, false)), (std::vector<std::uint32_t>{}));
  // Nothing is drawn: part 0 is hidden, the door and the drawer go as fronts, and the other two
  // never mesh. The five kinds stay.
  EXPECT_EQ(build_view_mesh(parts, {true}, false).kinds.size(), 5u);
}

TEST(ViewMesh, AnEdgeTooShortForAWallStillHasItsLines) {
  // The second segment rises by only 1e-10, too little for a wall, yet its end points stay in the
  // contour.
  const std::vector<BuiltPart> parts{rectangle(Kind::Body, {SegLine{{0, 0}, {100, 0}}, SegLine{{100, 0}, {100, 1e-10}},
                                                            SegLine{{100, 1e-10}, {100, 100}}, SegLine{{100, 100}, {0, 0}}})};
  const ViewMesh m = build_view_mesh(parts, {}, true);
  ASSERT_TRUE(m.failure_texts.empty());
  // With four points the faces give 2 * 4 = 8 vertices and the three walls 3 * 4 = 12, so 20 in
  // all; a wall on the short edge would make it 24.
  const std::size_t points = 4;
  // Two faces of four points, walls for the three long edges, lines on both faces and at corners.
  EXPECT_EQ(m.geometry.vertices.size(), 2 * points + 3 * 4);
  EXPECT_GE(m.geometry.lines.size(), 2 * points);
}

// A list of parts of every sort the mesh meets: moved, reshaped, with a contour that fails, without
// a frame, renamed, a front; the update after each random edit must equal a whole build.
TEST(ViewMesh, AnUpdateAfterRandomEditsEqualsAWholeBuild) {
  // The fixed seed gives the same edits on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  // Gives a number from 0 to n - 1; n must be above zero.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const std::vector<Seg> l_shape{SegLine{{0, 0}, {200, 0}}, SegLine{{200, 0}, {200, 50}}, SegLine{{200, 50}, {50, 50}},
                                 SegLine{{50, 50}, {50, 150}}, SegLine{{50, 150}, {0, 150}}, SegLine{{0, 150}, {0, 0}}};
  const std::vector<Seg> broken{SegLine{{0, 0}, {100, 0}}, SegLine{{100, 0}, {100, 100}}};
  // One random change to a part. A part that lost its frame gets one back only through the first
  // two cases, so the list keeps a mix of placed and unplaced parts.
  auto edit = [&](BuiltPart& p) {
    switch (pick(7)) {
      case 0: p.frame = Frame{.origin = {double(pick(3000)), double(pick(900)), double(pick(600))}}; break;
      case 1: p.frame = Frame{.origin = {1, 2, 3}, .x = {0, 1, 0}, .y = {-1, 0, 0}}; break;
      case 2: p.segs = l_shape; break;
      case 3: p.segs = broken; break;
      case 4: p.frame.reset(); break;
      case 5: p.name = "Renamed " + std::to_string(pick(100)); break;
      default: p.kind = Kind(pick(4)); break;
    }
  };
  // Compares the starts too, since a later update relies on them to find each part's share; the
  // round is printed to locate a failure.
  auto expect_same = [](const ViewMesh& got, const ViewMesh& want, int round) {
    EXPECT_EQ(got.geometry.vertices, want.geometry.vertices) << round;
    EXPECT_EQ(got.geometry.indices, want.geometry.indices) << round;
    EXPECT_EQ(got.geometry.lines, want.geometry.lines) << round;
    EXPECT_EQ(got.geometry.failures, want.geometry.failures) << round;
    EXPECT_EQ(got.kinds, want.kinds) << round;
    EXPECT_EQ(got.failure_texts, want.failure_texts) << round;
    EXPECT_EQ(got.starts, want.starts) << round;
  };
  for (const bool fronts_shown : {true, false}) {
    std::vector<BuiltPart> parts;
    for (int i = 0; i < 40; ++i) {
      parts.push_back(rectangle(Kind(i % 4)));
      // Editing each part once gives the first build a mix of shapes, kinds and missing frames.
      edit(parts.back());
    }
    // Five flags for forty parts: parts 1 and 4 are hidden, and edits to them must leave the
    // result equal as well.
    const std::vector<bool> hidden{false, true, false, false, true};
    ViewMesh mesh = build_view_mesh(parts, hidden, fronts_shown);
    // These record that both ways of updating were really taken; otherwise the comparisons could
    // pass without testing one of them.
    bool in_place = false, rewritten = false;
    for (int round = 0; round < 200; ++round) {
      std::vector<BuiltPart> next = parts;
      // Counts down from 0 to 3 inclusive, so a round makes one to four edits, and several may hit
      // the same part.
      for (int k = pick(4); k >= 0; --k) edit(next[std::size_t(pick(int(next.size())))]);
      // Now and then a part more or less, which shifts every index after it.
      if (round % 50 == 49) next.pop_back();
      // With the line above, the list grows at rounds 25, 75, 125 and 175 and shrinks at 49, 99,
      // 149 and 199, so it moves between 40 and 41 parts.
      if (round % 50 == 25) next.push_back(rectangle(Kind::Body));
      // The same mesh is carried through all rounds, so an error left by one update would also
      // show in later comparisons.
      const MeshUpdate update = update_view_mesh(mesh, parts, next, hidden, fronts_shown);
      in_place = in_place || (!update.whole && !update.changed.empty());
      rewritten = rewritten || update.whole;
      const ViewMesh whole = build_view_mesh(next, hidden, fronts_shown);
      expect_same(mesh, whole, round);
      // The scene built from either is the same picture.
      EXPECT_EQ(build_scene_mesh({.parts = next, .mesh = &mesh}), build_scene_mesh({.parts = next, .mesh = &whole})) << round;
      parts = std::move(next);
    }
    EXPECT_TRUE(in_place);
    EXPECT_TRUE(rewritten);
  }
}

TEST(ViewMesh, AMoveRewritesOnlyTheMovedPartsShareInPlace) {
  std::vector<BuiltPart> parts{rectangle(Kind::Body), rectangle(Kind::Back), rectangle(Kind::Body)};
  ViewMesh mesh = build_view_mesh(parts, {}, true);
  // Kept to show below that the vertex storage was not replaced, as it would be by a mesh built
  // anew.
  const MeshVertex* vertices = mesh.geometry.vertices.data();
  std::vector<BuiltPart> moved = parts;
  moved[1].frame->origin = {500, 0, 0};
  const MeshUpdate update = update_view_mesh(mesh, parts, moved, {}, true);
  EXPECT_EQ(update.changed, (std::vector<std::size_t>{1}));
  EXPECT_FALSE(update.whole);
  EXPECT_EQ(mesh.geometry.vertices.data(), vertices);
  // The mesh now matches `moved`, so that is the old list to pass; comparing it with itself must
  // find nothing to do.
  EXPECT_EQ(update_view_mesh(mesh, moved, moved, {}, true).changed, std::vector<std::size_t>{});
}

TEST(SceneRefresh, ASharedPartsListMeshesAgainOnlyWhenItsInputsMatchTheBuiltOnes) {
  ViewState view = new_main_view_state();
  auto parts = std::make_shared<const std::vector<BuiltPart>>(std::vector<BuiltPart>{rectangle(Kind::Body), rectangle(Kind::Door)});
  EXPECT_TRUE(refresh_shared_view_mesh(view, parts, 1, {}, true));
  // The same revision returns at once, before the lists are compared.
  EXPECT_FALSE(refresh_shared_view_mesh(view, parts, 1, {}, true));
  // The edit goes into a new list because the view keeps the old one and compares against it.
  std::vector<BuiltPart> next = *parts;
  next[0].frame->origin = {300, 0, 0};
  auto moved = std::make_shared<const std::vector<BuiltPart>>(next);
  EXPECT_TRUE(refresh_shared_view_mesh(view, moved, 2, {}, true));
  EXPECT_EQ(view.mesh.geometry.vertices, build_view_mesh(next, {}, true).geometry.vertices);
  // Another hidden set or fronts setting is a whole build of what they now show.
  EXPECT_TRUE(refresh_shared_view_mesh(view, moved, 3, {true}, true));
  EXPECT_EQ(view.mesh.geometry.vertices, build_view_mesh(next, {true}, true).geometry.vertices);
  // The revision goes up with each call, as an unchanged one would return before the settings are
  // looked at. Part 0 is hidden and the door goes with the fronts, so no vertices are left.
  EXPECT_TRUE(refresh_shared_view_mesh(view, parts, 4, {true}, false));
  EXPECT_TRUE(view.mesh.geometry.vertices.empty());
}

// A view with a body and a door, together with the arguments a frame would pass, so that a test
// can change one input and step again.
struct Fixture {
  std::vector<BuiltPart> parts{rectangle(Kind::Body), rectangle(Kind::Door)};
  ViewState view = new_main_view_state();
  std::uint64_t revision = 1;
  std::vector<std::size_t> selected;

  // (mesh rebuilt, scene rebuilt)
  std::pair<bool, bool> step() {
    // The mesh goes first, because the scene is built from it and from the changes it notes; a
    // separate statement makes that order plain.
    const bool mesh = refresh_view_mesh(view, parts, revision, {}, true);
    return {mesh, refresh_view_scene(view, parts, selected, {0, 0, 0})};
  }
};

TEST(SceneRefresh, EachInputRebuildsOnlyWhatDependsOnIt) {
  Fixture f;
  EXPECT_EQ(f.step(), std::pair(true, true));
  EXPECT_FALSE(f.view.fitted);
  // Stands in for the camera having been fitted, so that a later request for a fit would show as
  // false.
  f.view.fitted = true;
  EXPECT_EQ(f.step(), std::pair(false, false));
  const std::uint64_t built = f.view.scene_revision;

  struct Case {
    const char* what;
    // A plain function pointer is enough, as the changes capture nothing and work on the fixture
    // they are given.
    void (*change)(Fixture&);
    std::pair<bool, bool> want;
  };
  // The changes pile up in one fixture, so their order counts: "opening fraction" writes through
  // the opening that the case before it set. Only the parts revision touches the mesh, and a new
  // mesh brings a new scene with it.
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
    // Shows that the view was at rest, so the rebuild that follows comes from this change alone.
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
  // NaN does not compare equal to itself, so the room never matches the recorded copy and the
  // scene is built at each step while the mesh stays.
  f.view.room = Room{.width = NAN, .depth = 2000};
  f.step();
  EXPECT_EQ(f.step(), std::pair(false, true));
  EXPECT_EQ(f.step(), std::pair(false, true));
}

TEST(SceneRefresh, AnEmptyModelGivesAnEmptyMeshAndTheDefaultBounds) {
  ViewState view = new_main_view_state();
  // Revision 0 still builds, because a view without a mesh has an unset revision rather than zero.
  refresh_view_mesh(view, {}, 0, {}, true);
  refresh_view_scene(view, {}, {}, {0, 0, 0});
  ASSERT_TRUE(view.scene);
  EXPECT_TRUE(view.mesh.geometry.vertices.empty());
  // With no parts to measure, the bounds still have a size, so there is something to fit a camera
  // to.
  EXPECT_EQ(view.scene->max, (Float3{1000, 1000, 1000}));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// A view built elsewhere from a copy of its inputs and taken back draws what it would have built
// itself, keeps its camera, fits when it had no mesh, and its next edit is an update of that mesh.
TEST(ViewBuildHandover, WhatAWorkerBuiltEqualsTheViewsOwnBuild) {
  auto parts = std::make_shared<const std::vector<BuiltPart>>(
      std::vector<BuiltPart>{rectangle(Kind::Body), rectangle(Kind::Door), rectangle(Kind::Back)});
  const std::vector<std::size_t> selected{1};
  // Hides the back, so the handover is also checked with a hidden set that has to match at the
  // later edit.
  const std::vector<bool> hidden{false, false, true};
  ViewState own = new_main_view_state();
  own.mode = DisplayMode::XRay;
  own.moldings = {Molding{}};
  own.camera.scale = 7;
  own.fitted = true;
  // Copied before anything is built: it has the same inputs and camera and is marked fitted, but
  // holds no mesh.
  ViewState handed = own;

  refresh_shared_view_mesh(own, parts, 4, hidden, true);
  refresh_view_scene(own, *parts, selected, {1, 2, 3});

  // Carries only the drawing inputs; the parts, the hidden flags, the selection and the drag
  // offset are passed to the refreshes again, just as for `own`.
  ViewState worker = view_build_inputs(handed);
  EXPECT_FALSE(worker.scene);
  refresh_shared_view_mesh(worker, parts, 4, hidden, true);
  refresh_view_scene(worker, *parts, selected, {1, 2, 3});
  take_built_view(handed, std::move(worker));

  ASSERT_TRUE(handed.scene);
  EXPECT_EQ(*handed.scene, *own.scene);
  EXPECT_EQ(handed.mesh.geometry.vertices, own.mesh.geometry.vertices);
  EXPECT_EQ(handed.mesh_revision, own.mesh_revision);
  EXPECT_EQ(handed.camera.scale, 7);
  // It was true in the copy and is cleared on taking the build, because the view had no mesh
  // before.
  EXPECT_FALSE(handed.fitted);
  EXPECT_GT(handed.scene_revision, 0u);
  // Nothing changed since: the scene stays; an edit meshes again only the part it changed.
  EXPECT_FALSE(refresh_view_scene(handed, *parts, selected, {1, 2, 3}));
  std::vector<BuiltPart> edited = *parts;
  edited[0].frame->origin[0] = 50;
  auto next = std::make_shared<const std::vector<BuiltPart>>(edited);
  // The parts list, hidden flags and fronts setting came over with the mesh, so this refresh can
  // compare the two lists and update the mesh it was handed.
  refresh_shared_view_mesh(handed, next, 5, hidden, true);
  refresh_shared_view_mesh(own, next, 5, hidden, true);
  EXPECT_EQ(handed.mesh.geometry.vertices, own.mesh.geometry.vertices);
}

}  // namespace
}  // namespace velk
