/*
 * Runs open_job on project files written into a temporary folder, both ones that load and ones
 * that are refused. A project that parses but whose parts cannot be built still opens, with the
 * project set and the part and hardware lists empty.
 */
#include "core/production/job.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using test::TestFolder;

// A cabinet of a material the project does not have: the file opens, without parts.
std::string unbuildable() {
  Project p = new_project("Bad");
  p.cabinets = {Cabinet{.id = 1, .width = 600, .height = 720, .depth = 560, .material = "Missing"}};
  return save_project(p).value();
}

TEST(OpenJob, ProjectFiles) {
  TestFolder dir;
  // The extension is in upper case to check that the kind of file is recognised whatever its case.
  test::make_file(dir / "Kitchen.VELK", save_project(new_project("Kitchen")).value());
  auto job = open_job((dir / "Kitchen.VELK").string());
  ASSERT_TRUE(job) << job.error();
  EXPECT_EQ(job->name, "Kitchen");
  ASSERT_TRUE(job->project);
  EXPECT_TRUE(job->parts.empty());

  test::make_file(dir / "bad.velk", unbuildable());
  auto bad = open_job((dir / "bad.velk").string());
  ASSERT_TRUE(bad) << bad.error();
  EXPECT_TRUE(bad->project && bad->parts.empty() && bad->hardware.empty());
}

TEST(OpenJob, Refusals) {
  TestFolder dir;
  // The byte E9 opens a three-byte sequence in UTF-8, and the quote mark after it cannot continue
  // one, so the text is invalid.
  test::make_file(dir / "latin1.velk", "{\"name\": \"\xe9\"}");
  test::make_file(dir / "broken.sornel", "{");
  std::filesystem::create_directory(dir / "folder.velk");
  // Opening a pipe to read normally blocks until something opens it to write, and nothing here
  // does.
  ASSERT_EQ(::mkfifo((dir / "pipe.velk").c_str(), 0600), 0);
  const std::string d = dir.path().string();
  EXPECT_EQ(open_job((dir / "latin1.velk").string()), fail(d + "/latin1.velk: not UTF-8"));
  EXPECT_EQ(open_job((dir / "missing.velk").string()), fail(d + "/missing.velk: No such file or directory"));
  EXPECT_EQ(open_job((dir / "folder.velk").string()), fail(d + "/folder.velk: Is a directory"));
  EXPECT_EQ(open_job((dir / "pipe.velk").string()), fail(d + "/pipe.velk: not a regular file"));  // and no hang
  // Only the start of this message is checked, so the reader may change its wording.
  const auto broken = open_job((dir / "broken.sornel").string());
  ASSERT_FALSE(broken);
  EXPECT_FALSE(broken.error().starts_with(d)) << "the reader's message as it is: " << broken.error();
}

}  // namespace
}  // namespace velk
