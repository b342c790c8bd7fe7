/*
 * Compares jobs made from one small kitchen project by several routes: built in one go, made from
 * given parts, made over an existing job, and sharing a list of parts. The expected parts and
 * hardware come from calling the part builder and the hardware list directly. Job equality counts
 * hardware that is still pending, so a shared job and a counted one can be compared as they stand.
 */
#include "core/production/job.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parts/expand/expand_parts.h"
#include "core/model/testing/tree.h"

namespace velk {
namespace {

using testing_tree::side_and_shelf;

// Adds a cabinet, a fastener and a hardware object to the base tree, so that the hardware list is
// not empty and later tests can break the cabinet width, the materials or the fastener kind one at
// a time.
Project kitchen() {
  Project p = side_and_shelf();
  p.name = "Kitchen";
  p.cabinets = {Cabinet{.id = 1, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Board 16",
                        .doors = 1}};
  p.cabinets[0].position = {2000, 0, 0};
  p.fasteners = {FastenerInst{.id = 20, .kind = "Dowel 8x30", .a = 10, .b = 11, .positions = std::vector<double>{250}}};
  p.objects.push_back(testing_tree::hardware(30, "Hanger"));
  return p;
}

void expect_model_fields_empty(const Job& job) {
  EXPECT_TRUE(job.skipped.empty());
  EXPECT_TRUE(job.groups.empty());
  EXPECT_TRUE(job.part_groups.empty());
  EXPECT_EQ(job.stray_holes, 0u);
}

TEST(ProjectJob, HoldsTheProjectItsPartBodiesAndItsHardware) {
  const Project p = kitchen();
  const auto built = expand_parts(p);
  ASSERT_TRUE(built) << built.error();
  const Job job = project_job(p);
  ASSERT_TRUE(job.project);
  EXPECT_EQ(*job.project, p);
  EXPECT_EQ(job.name, "Kitchen");
  ASSERT_EQ(job.parts.size(), built->size());
  // Cast to the body, since a job's parts compare without the world box that a built part adds.
  for (std::size_t i = 0; i < built->size(); ++i)
    EXPECT_EQ(job.parts[i], static_cast<const PartBody&>((*built)[i])) << i << " " << (*built)[i].name;
  EXPECT_EQ(job.hardware, list_hardware(p).value());
  EXPECT_FALSE(job.hardware.empty());
  expect_model_fields_empty(job);
}

TEST(ProjectJob, WhatCannotBeBuiltOrCountedIsLeftOut) {
  Project empty;
  empty.name = "Empty";
  Project too_small = kitchen();
  // Too narrow to build, which the assertion below confirms before the case relies on it.
  too_small.cabinets[0].width = 20;
  ASSERT_FALSE(expand_parts(too_small));
  Project no_material = kitchen();
  no_material.materials.clear();

  struct Case {
    const char* what;
    const Project* project;
  };
  for (const Case& c : {Case{"empty project", &empty}, Case{"cabinet too small", &too_small},
                        Case{"missing material", &no_material}}) {
    const Job job = project_job(*c.project);
    EXPECT_TRUE(job.parts.empty()) << c.what;
    EXPECT_TRUE(job.hardware.empty()) << c.what;
    EXPECT_EQ(job.name, c.project->name) << c.what;
    EXPECT_EQ(job.project, *c.project) << c.what;
    expect_model_fields_empty(job);
  }
}

// Parts are stored before the hardware is collected, so a failure there costs only the hardware
// rows.
TEST(MakeProjectJob, HardwareThatCannotBeCollectedLeavesThePartsInPlace) {
  const Project p = kitchen();
  const auto built = expand_parts(p);
  ASSERT_TRUE(built) << built.error();
  Project unknown_fastener = p;
  unknown_fastener.fasteners[0].kind = "Rail";  // the parts given were built before the change
  const Job job = make_project_job(unknown_fastener, built);
  EXPECT_EQ(job.parts.size(), built->size());
  EXPECT_TRUE(job.hardware.empty());

  const Job failed = make_project_job(p, Result<std::vector<BuiltPart>>(fail("cabinet 1 “Base”: too small")));
  EXPECT_TRUE(failed.parts.empty());
  EXPECT_TRUE(failed.hardware.empty());
  EXPECT_EQ(failed.project, p);
}

// A job made over another one, whatever it held, is the job made afresh.
TEST(RemakeProjectJob, EqualsTheJobMadeAfresh) {
  const Project p = kitchen();
  const auto built = expand_parts(p);
  ASSERT_TRUE(built) << built.error();
  const Result<std::vector<BuiltPart>> failed = fail("cabinet 1 “Base”: too small");

  // Fills the model fields, which a project's job leaves empty, so that a leftover would show in
  // the comparison below.
  Job model{.name = "Model", .skipped = {"Panel 3"}, .hardware = {{"Hinge", 2}}, .stray_holes = 3};
  // Five more parts than the project has, so that remaking must shrink the list and not just
  // overwrite it.
  model.parts.resize(built->size() + 5, PartBody{.name = "A long name that is kept off the small-string buffer"});
  model.groups.resize(1);
  model.part_groups.assign(model.parts.size(), 0);
  Project bigger = p;
  bigger.cabinets.push_back(bigger.cabinets[0]);
  bigger.cabinets[1].id = 2;
  struct Case {
    const char* what;
    Job before;
  };
  for (const Case& c : {Case{"an empty job", Job{}}, Case{"a Bazis model's job", model},
                        Case{"a bigger project's job", project_job(bigger)}, Case{"the same job", project_job(p)}})
    for (const Result<std::vector<BuiltPart>>* outcome : {&built, &failed}) {
      // A copy for each outcome, because remaking writes over the job and `before` is used twice.
      Job job = c.before;
      remake_project_job(job, p, *outcome);
      EXPECT_EQ(job, make_project_job(p, *outcome)) << c.what << (*outcome ? "" : ", not built");
    }
}

// A job that shares the built parts copies none, counts its hardware when read as a job made
// afresh holds it, and becomes the job's own bodies once written.
TEST(ShareProjectJob, SharesThePartsAndCountsTheHardwareWhenRead) {
  const Project p = kitchen();
  const auto built = expand_parts(p);
  ASSERT_TRUE(built) << built.error();
  const auto shared = std::make_shared<const std::vector<BuiltPart>>(*built);
  Job job = share_project_job(p, shared);
  EXPECT_EQ(job.parts.built(), shared.get());
  // Nothing has been counted yet: `job_hardware` returns its count and leaves the job as it is.
  EXPECT_TRUE(job.hardware.empty());
  EXPECT_EQ(job_hardware(job), list_hardware(p).value());
  // One side is pending and the other counted, so equality compares what `job_hardware` gives for
  // both.
  EXPECT_EQ(job, project_job(p));
  // Writing through the non-const index first copies the shared bodies into the job and lets go of
  // the shared list, which itself stays unchanged.
  job.parts[0].name = "Changed";
  EXPECT_EQ(job.parts.built(), nullptr);
  EXPECT_EQ(job.parts.size(), built->size());
  EXPECT_EQ((*shared)[0].name, (*built)[0].name);
  EXPECT_NE(job, project_job(p));

  // Shared again with the parts and project it holds, a counted job keeps its count; with other
  // parts or another project it counts when read.
  Project bigger = p;
  bigger.cabinets.push_back(bigger.cabinets[0]);
  bigger.cabinets[1].id = 2;
  const Job counted = project_job(p);
  struct Case {
    const char* what;
    const Project& project;
    std::shared_ptr<const std::vector<BuiltPart>> parts;
    bool kept;
  };
  // Keeping the count goes by the identity of the list, not its contents: `shared` holds equal
  // parts in another list, so it is counted anew. In the third case the list is the same but the
  // project has one cabinet more.
  for (const Case& c : {Case{"its own", p, counted.parts.shared_built(), true}, Case{"equal parts", p, shared, false},
                        Case{"another project", bigger, counted.parts.shared_built(), false}}) {
    Job again = counted;
    reshare_project_job(again, c.project, c.parts);
    EXPECT_EQ(again.hardware_pending, !c.kept) << c.what;
    EXPECT_EQ(again.project, c.project) << c.what;
    EXPECT_EQ(job_hardware(again), c.kept ? counted.hardware : job_hardware(share_project_job(c.project, c.parts))) << c.what;
  }

  // A null list clears the parts and the count and leaves nothing pending, which equals a job
  // whose build failed.
  Job failed = project_job(p);
  reshare_project_job(failed, p, nullptr);
  EXPECT_EQ(failed, make_project_job(p, Result<std::vector<BuiltPart>>(fail("cabinet 1 “Base”: too small"))));
}

}  // namespace
}  // namespace velk
