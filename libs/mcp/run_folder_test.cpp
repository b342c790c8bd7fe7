#include "mcp/run_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> entries(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path());
  return found;
}

// A run starts in an empty folder of its own: a folder a run left empty serves the next run, one
// a run wrote to goes with what it holds, and the kept one goes when the session ends.
TEST(RunFolder, EachRunStartsEmptyAndNothingOutlivesTheSession) {
  test::TestFolder temp;
  const char* old_tmp = ::getenv("TMPDIR");
  const std::string saved = old_tmp ? old_tmp : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  remove_kept_folder();
  fs::path first;
  {
    RunFolder run;
    ASSERT_TRUE(run.make());
    first = run.path();
    EXPECT_EQ(entries(temp.path()), std::vector<fs::path>{first});
  }
  EXPECT_EQ(entries(temp.path()), std::vector<fs::path>{first});
  fs::path written;
  {
    RunFolder run;
    ASSERT_TRUE(run.make());
    EXPECT_EQ(run.path(), first);
    EXPECT_TRUE(fs::is_empty(run.path()));
    std::ofstream(run.path() / "left.txt") << "x";
    fs::create_directory(run.path() / "sub");
    written = run.path();
  }
  EXPECT_EQ(entries(temp.path()), std::vector<fs::path>{});
  {
    RunFolder run, beside;
    ASSERT_TRUE(run.make());
    ASSERT_TRUE(beside.make());
    EXPECT_NE(run.path(), beside.path());
    EXPECT_TRUE(fs::is_empty(run.path()));
  }
  EXPECT_EQ(entries(temp.path()).size(), 1u);
  remove_kept_folder();
  EXPECT_EQ(entries(temp.path()), std::vector<fs::path>{});
  if (old_tmp) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// The empty folders that ended processes left are removed before a process makes its first folder
// there; a folder that holds something, or one of a live process, stays.
TEST(RunFolder, EmptyFoldersOfEndedProcessesAreRemoved) {
  test::TestFolder temp;
  const char* old_tmp = ::getenv("TMPDIR");
  const std::string saved = old_tmp ? old_tmp : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const fs::path ended = temp / ("velk-mcp-script-" + std::to_string(child) + "-0-10");
  const fs::path holding = temp / ("velk-mcp-script-" + std::to_string(child) + "-1-10");
  const fs::path live = temp / ("velk-mcp-script-" + std::to_string(::getppid()) + "-0-10");
  const fs::path other = temp / "velk-mcp-script-x";
  for (const fs::path& p : {ended, holding, live, other}) fs::create_directory(p);
  std::ofstream(holding / "kept.txt") << "x";
  {
    RunFolder run;
    ASSERT_TRUE(run.make());
    EXPECT_FALSE(fs::exists(ended));
    for (const fs::path& p : {holding, live, other}) EXPECT_TRUE(fs::exists(p)) << p;
  }
  remove_kept_folder();
  if (old_tmp) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace velk
