#include "core/io/project_files/project_path.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(IsProjectPath, ByExtension) {
  struct Case {
    const char* path;
    bool project;
  };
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

}  // namespace
}  // namespace velk
