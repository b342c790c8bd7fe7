/*
 * Checks which form of the model is chosen for a job and a path, using a small Bazis file written
 * to a temporary folder and opened as a job.
 */
#include "account/render_model.h"

#include <gtest/gtest.h>

#include "core/bazis/testing/model_fixtures.h"
#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace velk::test;

TEST(BuildRenderModel, ProjectOrFileBytes) {
  TestFolder dir;
  const std::string bytes =
      b3d_file({document({group("Box", {panel("Side", 16, rect_segs(0, 0, 600, 400), {str("Mat", "White")})})})});
  make_file(dir / "kitchen.b3d", bytes);
  const Job bazis = open_job((dir / "kitchen.b3d").string()).value();
  const Project own = new_project("Own");

  // own.velk is not on disk: a job with its own project is answered before the path is looked at.
  EXPECT_EQ(build_render_model(project_job(own), dir / "own.velk"), Model(own));
  EXPECT_EQ(build_render_model(bazis, dir / "kitchen.b3d"), Model(B3dModel{"kitchen", bytes}));
  // Without its file, or named by a project path, the model goes as the project made from it.
  EXPECT_EQ(build_render_model(bazis, std::nullopt), Model(job_to_project(bazis)));
  // No such file exists either; the extension alone sends the job to the conversion. gone.b3d has
  // no project extension, so it is read and fails.
  EXPECT_EQ(build_render_model(bazis, dir / "kitchen.Sornel"), Model(job_to_project(bazis)));
  EXPECT_EQ(build_render_model(bazis, dir / "gone.b3d"), fail((dir / "gone.b3d").string() + ": No such file or directory"));
}

}  // namespace
}  // namespace velk
