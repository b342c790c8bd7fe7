/*
 * Checks what the 3D view takes from the document: material pictures, room, selection and hidden
 * parts, and the camera stored after a frame. The revision counters show whether a refresh did
 * work, so the tests compare them before and after each change.
 */
#include "app/three_d_view.h"

#include <gtest/gtest.h>

#include "app/intent.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"

namespace velk {
namespace {

TEST(ThreeDViewInputs, MaterialPicturesAreNamedAsThePartsCarryTheirMaterial) {
  Project p;
  p.materials = {Material{.name = "Plain"}, Material{.name = "Oak", .texture = "oak.png"},
                 Material{.name = "Ash", .article = "A12", .texture = "ash.jpg", .texture_size = Pair{300, 200}}};
  // "Plain" has no picture and gets no entry. "Oak" has no tile size and falls back to 1000 ×
  // 1000, while "Ash" joins its article to the name with a carriage return.
  EXPECT_EQ(material_textures(p), (std::vector<MaterialTexture>{{"Oak", "oak.png", 1000, 1000},
                                                                {"Ash\rA12", "ash.jpg", 300, 200}}));
}

TEST(ThreeDViewInputs, TheViewFollowsTheDocumentAndItsSelection) {
  test::FakeApp f;
  Project& project = active_document(f.app).history->project;
  project = test::selection_project();
  project.room = Room{.width = 3000, .depth = 2000};
  refresh_parts(f.app);
  refresh_three_d_view(f.app);
  const ViewState& view = f.app.three_d_view;
  ASSERT_TRUE(view.scene);
  EXPECT_EQ(view.mesh_revision, f.app.parts_revision);
  EXPECT_EQ(view.room_built, project.room);
  const std::uint64_t built = view.scene_revision;
  refresh_three_d_view(f.app);
  // A refresh with nothing changed must not rebuild the scene, so its revision stays put.
  EXPECT_EQ(view.scene_revision, built);

  // A selection makes a new scene on the same mesh.
  select_part(f.app, 0);
  refresh_three_d_view(f.app);
  EXPECT_EQ(view.scene_revision, built + 1);
  EXPECT_EQ(view.selection_built, (std::vector<std::size_t>{0}));
  EXPECT_EQ(view.scene->vertices[0].color, (Float4{1.0f, 0.62f, 0.2f, 1}));

  // Hidden parts leave the mesh when the parts revision moves on.
  const std::size_t vertices = view.mesh.geometry.vertices.size();
  active_document(f.app).hidden_parts.insert(part_key(*f.app.built_parts.parts, 0));
  // Inserting the key straight into the set does not move the revision, so the test advances it by
  // hand.
  ++f.app.parts_revision;
  refresh_three_d_view(f.app);
  EXPECT_LT(view.mesh.geometry.vertices.size(), vertices);
}

TEST(ThreeDViewInputs, AFrameStoresTheCameraItDrewWith) {
  test::FakeApp f;
  Camera camera{.target = {1, 2, 3}, .yaw = 0.5f, .pitch = 0.25f, .scale = 7};
  // Storing a frame also marks the view as fitted and keeps the grid plane's axis, here 2.
  apply(f.app, intent::StoreViewFrame{camera, 2});
  EXPECT_EQ(f.app.three_d_view.camera, camera);
  EXPECT_TRUE(f.app.three_d_view.fitted);
  EXPECT_EQ(f.app.three_d_view.grid_plane_axis, 2u);
}

}  // namespace
}  // namespace velk
