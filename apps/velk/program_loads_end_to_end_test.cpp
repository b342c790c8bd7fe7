// What a run of `velk` loads, as the dynamic loader reports it (LD_DEBUG=libs): the version and
// the core commands never load the script engine; a script run loads it within the one program
// started, without starting a second one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::run_velk;
using velk::test::TestFolder;

// The loader's report of one run: its lines on standard error beside the program's own.
struct LoaderReport {
  int status = -1;
  std::string err;
  int count(const std::string& what) const {
    int n = 0;
    for (std::size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + what.size())) ++n;
    return n;
  }
};

LoaderReport loads_of(const TestFolder& folder, const std::vector<std::string>& args) {
  ::setenv("LD_DEBUG", "libs", 1);
  const test::Outcome r = run_velk(folder.path(), args);
  ::unsetenv("LD_DEBUG");
  return {r.status, r.err};
}

TEST(ProgramLoads, OnlyAScriptRunLoadsTheScriptEngineAndItStartsOneProgram) {
  TestFolder folder;
  make_file(folder / "p.velk", save_project(new_project("p")).value());
  make_file(folder / "s.js", "console.log('ran')");
  struct Case {
    std::vector<std::string> args;
    bool engine;
  };
  for (const Case& c : {Case{{"--version"}, false}, Case{{"design", "p.velk", "project.rename", R"({"name": "K"})"}, false},
                        Case{{"check", "p.velk"}, false}, Case{{"script", "p.velk", "s.js"}, true}}) {
    const LoaderReport r = loads_of(folder, c.args);
    ASSERT_EQ(r.status, 0) << c.args.front() << "\n" << r.err;
    EXPECT_EQ(r.count("calling init: ") > 0 && r.count("libmozjs") > 0, c.engine) << c.args.front();
    EXPECT_EQ(r.count("initialize program: "), 1) << c.args.front();
  }
}

// A `velk` without its script module beside it says so and ends; the core commands still run.
TEST(ProgramLoads, AScriptRunWithoutItsModuleFailsWithTheModulesName) {
  TestFolder folder;
  std::filesystem::create_directory(folder / "alone");
  const std::filesystem::path alone = folder / "alone" / "velk";
  std::filesystem::copy_file(VELK_BINARY, alone);
  make_file(folder / "p.velk", save_project(new_project("p")).value());
  make_file(folder / "s.js", "console.log('ran')");
  test::Outcome r = test::run_program(alone, folder.path(), {"script", "p.velk", "s.js"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("error: the program “" + (folder / "alone" / "velk-script.so").string() + "” could not be started: "))
      << r.err;
  r = test::run_program(alone, folder.path(), {"design", "p.velk", "project.rename", R"({"name": "K"})"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace velk
