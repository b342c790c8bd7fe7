/*
 * Runs the built launcher as a process and also calls its two pure helpers directly. Most of the
 * process tests copy the launcher into a fresh folder and put a shell script named `velk` beside
 * it. What the script prints and writes to files then shows what the launcher handed on. One test
 * uses the real `velk`, and one leaves the folder without any.
 */
#include "console/launcher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/util/testing/run_program.h"

namespace velk::test {
namespace {

namespace fs = std::filesystem;

// A stand-in for velk: writes its arguments, one per line in brackets, to args.txt in the current
// folder and its folder to cwd.txt, says hello on its standard output, then ends as the first
// argument asks.
constexpr const char* stand_in_script =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n"
    "pwd > cwd.txt\n"
    "echo hello from velk\n"
    "case \"$1\" in\n"
    "  exit) exit \"$2\" ;;\n"
    "  signal) kill -SEGV $$ ;;\n"
    "esac\n";

// The built launcher copied into `folder` under `name`.
fs::path copy_launcher(const fs::path& folder, const std::string& name = "velk_console") {
  fs::create_directories(folder);
  const fs::path launcher = folder / name;
  fs::copy_file(VELK_CONSOLE_BINARY, launcher, fs::copy_options::overwrite_existing);
  fs::permissions(launcher, fs::perms::owner_all);
  return launcher;
}

void write_stand_in(const fs::path& folder) {
  make_file(folder / "velk", stand_in_script);
  // Without the execute bit the launcher could not start the script.
  fs::permissions(folder / "velk", fs::perms::owner_all);
}

TEST(VelkConsole, RunsTheVelkBesideItWithTheConsolesStreams) {
  TestFolder dir;
  // Runs the launcher at its build path and not as a copy, so the real velk beside it has to
  // answer.
  const Outcome r = run_program(VELK_CONSOLE_BINARY, dir.path(), {"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "velk 0.5.0\n");
  EXPECT_EQ(r.err, "");
}

TEST(VelkConsole, PassesTheChildsExitCodeOn) {
  TestFolder dir;
  // The other name shows that the launcher's own file name plays no part: it is replaced by "velk"
  // whatever it was.
  const fs::path launcher = copy_launcher(dir / "bin", "renamed_launcher");
  write_stand_in(dir / "bin");
  struct Case {
    std::vector<std::string> args;
    int want;
  };
  // In the last case the script kills itself with SIGSEGV, so its wait status holds no exit code
  // and the launcher gives 1.
  for (const Case& c : {Case{{"exit", "0"}, 0}, Case{{"exit", "1"}, 1}, Case{{"exit", "255"}, 255},
                        Case{{"exit", "42"}, 42}, Case{{"signal"}, 1}}) {
    const Outcome r = run_program(launcher, dir.path(), c.args);
    EXPECT_EQ(r.status, c.want) << c.args[0];
    EXPECT_EQ(r.out, "hello from velk\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(VelkConsole, HandsOnEveryArgumentUnchangedAndInOrderInTheCurrentFolder) {
  TestFolder dir;
  const fs::path launcher = copy_launcher(dir / "bin");
  write_stand_in(dir / "bin");
  // The empty string must arrive as an argument of its own and give the line "[]". The quotes, the
  // "$(echo no)" and the bytes that are not UTF-8 would change if a shell or a conversion came in
  // between.
  const std::vector<std::string> args{"design", "a file.velk", "say \"hi\"", "back\\slash", "", "'; rm -rf x'",
                                      "$(echo no)", "\xff\xfe not UTF-8", "two\nlines"};
  ASSERT_EQ(run_program(launcher, dir.path(), args).status, 0);
  std::string want;
  for (const std::string& a : args) want += "[" + a + "]\n";
  EXPECT_EQ(read_file(dir / "args.txt"), want);
  EXPECT_EQ(read_file(dir / "cwd.txt"), dir.path().string() + "\n");
  // With no arguments the script's loop prints nothing but still truncates args.txt, so the text
  // of the first run has to be gone.
  ASSERT_EQ(run_program(launcher, dir.path(), {}).status, 0);
  EXPECT_EQ(read_file(dir / "args.txt"), "");
}

TEST(VelkConsole, SaysWhyWhenNoVelkIsBesideIt) {
  TestFolder dir;
  const fs::path launcher = copy_launcher(dir / "alone");
  const Outcome r = run_program(launcher, dir.path(), {"--version"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "velk: No such file or directory\n");
}

TEST(LauncherExitCode, IsTheExitCodeOrOneForAnAbnormalEnd) {
  // W_EXITCODE packs an exit code and a signal number into a wait status, so both kinds of end are
  // tested without a child.
  EXPECT_EQ(launcher_exit_code(W_EXITCODE(0, 0)), 0);
  EXPECT_EQ(launcher_exit_code(W_EXITCODE(255, 0)), 255);
  EXPECT_EQ(launcher_exit_code(W_EXITCODE(0, SIGSEGV)), 1);
  EXPECT_EQ(launcher_exit_code(W_EXITCODE(0, SIGKILL)), 1);
}

TEST(SiblingVelkPath, ReplacesTheFileNameOrAppends) {
  EXPECT_EQ(sibling_velk_path("/opt/velk/bin/velk_console"), fs::path("/opt/velk/bin/velk"));
  // A path that ends in a slash has no file name, so "velk" is appended and "bin" stays.
  EXPECT_EQ(sibling_velk_path("/opt/velk/bin/"), fs::path("/opt/velk/bin/velk"));
}

}  // namespace
}  // namespace velk::test
