/*
 * Checks that open_job picks its reader by the file's extension: a Bazis model yields parts,
 * groups and hardware without a project, and a project file yields a job that carries its project.
 */
#include <gtest/gtest.h>

#include "core/bazis/testing/model_fixtures.h"
#include "core/io/project_files/project_file.h"
#include "core/production/job.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace velk::test;

TEST(OpenJob, BazisModelsAndProjectsByExtension) {
  TestFolder dir;
  // The same hinge goes into the document twice, which must come out as one hardware row with
  // count 2.
  const WNode hinge = hardware("Hinge", 1, {});
  make_file(dir / "Kitchen.b3d",
            b3d_file({document({group("Box", {panel("Side", 16, rect_segs(0, 0, 600, 400), {str("Mat", "White")})}),
                                hinge, hinge})}));
  auto job = open_job((dir / "Kitchen.b3d").string());
  ASSERT_TRUE(job) << job.error();
  EXPECT_FALSE(job->project);
  EXPECT_EQ(job->name, "Kitchen");
  ASSERT_EQ(job->parts.size(), 1u);
  EXPECT_EQ(job->groups, (std::vector<ModelGroup>{{std::nullopt, "Box"}}));
  // The single part holds index 0 into job->groups, the entry of "Box".
  EXPECT_EQ(job->part_groups, (std::vector<std::optional<std::size_t>>{0}));
  EXPECT_EQ(job->hardware, (std::vector<HardwareRow>{{"Hinge", 2}}));
  const Project p = job_to_project(*job);
  EXPECT_EQ(p.name, "Kitchen");
  ASSERT_EQ(p.materials.size(), 1u);
  EXPECT_EQ(p.materials[0].name, "White");

  Project own = new_project("Own");
  make_file(dir / "own.VELK", save_project(own).value());
  auto own_job = open_job((dir / "own.VELK").string());
  ASSERT_TRUE(own_job) << own_job.error();
  EXPECT_TRUE(own_job->project);
  EXPECT_EQ(own_job->name, "Own");

  // The byte FF cannot occur anywhere in UTF-8.
  make_file(dir / "bad.velk", "{\"name\": \"\xFF\"}");
  make_file(dir / "text.dat", "hello");
  const std::string bad = (dir / "bad.velk").string(), text = (dir / "text.dat").string();
  EXPECT_EQ(open_job(bad).error(), bad + ": not UTF-8");
  // A .dat file ends up with the model reader, as the b3d message shows.
  EXPECT_EQ(open_job(text).error(), text + ": b3d: no BZ85 signature (offset 0)");
}

}  // namespace
}  // namespace velk
