// What the built `velk design` does with files that would lose a user's work: hand-edited decor,
// a catalogue saved over the project, bad boards, parallel runs, read-only files, devices and pipes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::make_file;
using test::read_file;
using test::run_velk;
using test::TestFolder;

const std::string decor_project =
    R"({"format":"velk/2","name":"k","kitchen_decor":{"origin":[0,0,0],"right_x":0,"has_right":false,)"
    R"("front_wall":0,"wall_bottom":1400,"walls":[],"countertops":[],"made":[5]}})";

// A decor whose list names an object that is not there (edited by hand) is kept: a command that
// changes nothing writes nothing, and a real change keeps the decor.
TEST(Reliability, ADecorNamingNothingIsKept) {
  TestFolder dir;
  make_file(dir.path() / "k.velk", decor_project);
  auto r = run_velk(dir.path(), {"design", "k.velk", "project.rename", R"({"name":"k"})"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir.path() / "k.velk"), decor_project);
  r = run_velk(dir.path(), {"design", "k.velk", "project.rename", R"({"name":"k2"})"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_file(dir.path() / "k.velk").find("\"made\""), std::string::npos);
}

// A catalogue written over the open project's own file, by its name or through a link, would
// destroy the project.
TEST(Reliability, ACatalogueIsNeverSavedOverTheProject) {
  TestFolder dir;
  const std::string project = R"({"format":"velk/2","name":"p","materials":[{"name":"B16","thickness":16}]})";
  make_file(dir.path() / "p.velk", project);
  fs::create_symlink("p.velk", dir.path() / "link.velk");
  for (const std::string& path : std::vector<std::string>{"p.velk", "./p.velk", "link.velk", (dir.path() / "p.velk").string()}) {
    const auto r = run_velk(dir.path(), {"design", "p.velk", "catalog.save", fmt::format(R"({{"path":"{}"}})", path)});
    EXPECT_EQ(r.status, 1) << path;
    EXPECT_EQ(r.err, fmt::format("error: “{}” is the project's own file: give another path\n", path));
    EXPECT_EQ(read_file(dir.path() / "p.velk"), project);
  }
  const auto saved = run_velk(dir.path(), {"design", "p.velk", "catalog.save", R"({"path":"c.json"})"});
  EXPECT_EQ(saved.status, 0) << saved.err;
}

// The catalogue's boards and bandings pass the rules of material.add and edge.add; none of a
// refused catalogue is imported.
TEST(Reliability, ACatalogueWithBadBoardsIsRefusedWhole) {
  struct Case {
    std::string boards;
    std::string error;
  };
  const Case cases[] = {
      {R"([{"name":"Bad","thickness":-5}])", "material “Bad”: thickness, sheet size and factor must be greater than zero"},
      {R"([{"name":"Bad","thickness":16,"sheet":[0,-1]}])", "material “Bad”: thickness, sheet size and factor must be greater than zero"},
      {R"([{"name":"Bad","thickness":16,"coef":-2}])", "material “Bad”: thickness, sheet size and factor must be greater than zero"},
      {R"([{"name":"Bad","thickness":16,"price":-100}])", "material “Bad”: price and weight cannot be negative"},
      {R"([{"name":"Good","thickness":16},{"name":"Bad","thickness":16,"edge":"ABS 9"}])",
       "material “Bad”: no edge banding “ABS 9”"},
  };
  for (const Case& c : cases) {
    TestFolder dir;
    const std::string project = R"({"format":"velk/2","name":"p"})";
    make_file(dir.path() / "p.velk", project);
    make_file(dir.path() / "c.json", R"({"format":"velk-catalog/1","materials":)" + c.boards + "}");
    const auto r = run_velk(dir.path(), {"design", "p.velk", "catalog.load", R"({"path":"c.json"})"});
    EXPECT_EQ(r.status, 1) << c.boards;
    EXPECT_EQ(r.err, "error: c.json: " + c.error + "\n") << c.boards;
    EXPECT_EQ(read_file(dir.path() / "p.velk"), project);
  }
  TestFolder dir;
  make_file(dir.path() / "p.velk", R"({"format":"velk/2","name":"p"})");
  make_file(dir.path() / "c.json", R"({"format":"velk-catalog/1","edges":[{"name":"ABS","thickness":2,"price":-1}]})");
  const auto r = run_velk(dir.path(), {"design", "p.velk", "catalog.load", R"({"path":"c.json"})"});
  EXPECT_EQ(r.err, "error: c.json: edge banding “ABS”: price and weight cannot be negative\n");
}

// Parallel runs on one file queue for it: every change is kept.
TEST(Reliability, ParallelCommandsLoseNoChange) {
  TestFolder dir;
  constexpr int runs = 16;
  std::vector<pid_t> children;
  for (int i = 0; i < runs; ++i) {
    const std::string params = fmt::format(R"({{"axis":"x","at":{}}})", 100 * (i + 1));
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(VELK_BINARY, VELK_BINARY, "design", "p.velk", "guide.add", params.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    children.push_back(pid);
  }
  int failed = 0;
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(failed, 0);
  const std::string text = read_file(dir.path() / "p.velk");
  std::size_t guides = 0;
  for (std::size_t at = text.find("\"axis\""); at != std::string::npos; at = text.find("\"axis\"", at + 1)) ++guides;
  EXPECT_EQ(guides, static_cast<std::size_t>(runs)) << text;
}

TEST(Reliability, AReadOnlyProjectIsNotReplaced) {
  TestFolder dir;
  const std::string project = R"({"format":"velk/2","name":"p"})";
  make_file(dir.path() / "p.velk", project);
  ::chmod((dir.path() / "p.velk").c_str(), 0444);
  const auto r = run_velk(dir.path(), {"design", "p.velk", "project.rename", R"({"name":"q"})"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: p.velk: the file is read-only\n");
  EXPECT_EQ(read_file(dir.path() / "p.velk"), project);
}

// Devices and pipes are no projects: refused at once, never read for ever or waited on.
TEST(Reliability, DevicesAndPipesAreRefused) {
  TestFolder dir;
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.velk").c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), std::string("pipe.velk")}) {
    const auto r = run_velk(dir.path(), {"design", path, "project.get"});
    EXPECT_EQ(r.status, 1) << path;
    EXPECT_EQ(r.err, fmt::format("error: {}: not a regular file\n", path));
  }
}

// A value of a megabyte is quoted in part.
TEST(Reliability, AHugeBadValueIsQuotedInPart) {
  TestFolder dir;
  make_file(dir.path() / "p.velk", R"({"format":")" + std::string(1 << 20, 'x') + R"(","name":"p"})");
  const auto r = run_velk(dir.path(), {"design", "p.velk", "project.get"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: project: unknown format “" + std::string(200, 'x') + "…”\n");
}

// Contour numbers that are finite but overflow the part's size: the file is refused, naming the part.
TEST(Reliability, APartWithoutAFiniteSizeIsRefused) {
  TestFolder dir;
  make_file(dir.path() / "p.velk",
            R"({"format":"velk/2","name":"p","materials":[{"name":"B16","thickness":16}],"objects":[)"
            R"({"type":"panel","id":1,"name":"Round","material":"B16",)"
            R"("segs":[{"Circle":{"c":[1e308,1e308],"r":1e308}}],"texture":"Default","edges":[],"holes":[],"grooves":[],"kind":"body",)"
            R"("frame":{"origin":[0,0,0],"x":[1,0,0],"y":[0,1,0],"z":[0,0,1]}}]})");
  const auto r = run_velk(dir.path(), {"design", "p.velk", "parts"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: part 1 “Round”: its size or world box is not a finite number\n");
}

}  // namespace
}  // namespace velk
