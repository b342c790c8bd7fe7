/*
 * Checks the three path predicates on literal paths, none of which needs to exist. The tables
 * concentrate on the edges of what counts as an extension: leading, trailing and repeated dots,
 * directories and mixed case.
 */
#include "core/io/project_files/project_path.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(IsProjectPath, ByExtension) {
  struct Case {
    const char* path;
    bool project;
  };
  // "dir.velk/" ends in a separator, so its file name is empty and the directory's own suffix does
  // not count. "kitchen." has a dot but nothing after it.
  const Case cases[] = {
      {"kitchen.velk", true},       {"/home/a/Kitchen.VELK", true}, {"old.sornel", true},
      {"old.SoRnEl", true},         {"a.b.velk", true},             {"..velk", true},
      {"kitchen.velk.bak", false},  {"kitchen.b3d", false},         {".velk", false},
      {"/x/.sornel", false},        {"velk", false},                {"kitchen.", false},
      {"kitchen", false},           {"dir.velk/", false},           {"", false},
      {"kitchen.velkk", false},     {"kitchen.vel", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_project_path(c.path), c.project) << c.path;
}

TEST(IsWorkFilePath, ProjectsModelsScriptsAndSettings) {
  for (const char* work : {"k.velk", "old.SORNEL", "m.b3d", "hinge.FR3D", "run.js", "cloud.json", "/a/b.c.Json"})
    EXPECT_TRUE(is_work_file_path(work)) << work;
  // ".json" and "json" have no extension, and "k.js.bak" is judged by its last one only.
  for (const char* document : {"out.csv", "k.obj", "k.mtl", "maps.html", "q.pdf", ".json", "json", "k.js.bak", ""})
    EXPECT_FALSE(is_work_file_path(document)) << document;
}

TEST(HasExtension, InAnyAsciiCase) {
  EXPECT_TRUE(has_extension("a/Out.CSV", "csv"));
  EXPECT_TRUE(has_extension("a.b.pdf", "PDF"));
  EXPECT_TRUE(has_extension("folder", ""));
  EXPECT_TRUE(has_extension(".pdf", ""));
  // An empty extension matches only names without one; it is not a wildcard.
  EXPECT_FALSE(has_extension("out.csv", ""));
  EXPECT_FALSE(has_extension("out.csvx", "csv"));
  EXPECT_FALSE(has_extension("out", "csv"));
}

}  // namespace
}  // namespace velk
