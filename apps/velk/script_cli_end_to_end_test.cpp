// `velk script` run as a user runs it: the script's log on standard output, the project file
// written only when the script ended well and ran a design command.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/io/project_files/project_file.h"
#include "core/parts/expand/load_project.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::read_file;
using velk::test::run_velk;
using velk::test::TestFolder;

// Googletest builds a new fixture for each test, so each starts with its own folder and an
// untouched p.velk. project_text keeps the bytes first written, for checking that a failed run
// left the file alone.
class ScriptCli : public ::testing::Test {
 protected:
  TestFolder folder;
  std::string project_text = save_project(new_project("p")).value();
  void SetUp() override { make_file(folder / "p.velk", project_text); }
  test::Outcome script(const std::string& source, const std::string& file = "s.js") {
    make_file(folder / file, source);
    return run_velk(folder.path(), {"script", "p.velk", file});
  }
};

TEST_F(ScriptCli, AnEndlessLoopThatCatchesEverythingFailsAndLeavesTheFile) {
  // The inner loop hits the iteration limit inside the try. If the script could catch that error,
  // the outer loop would start it again and the run would not end.
  const auto r = script("for (;;) { try { for (;;) {} } catch (e) {} }");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "error: script: RuntimeLimitError: reached the maximum number of iteration loops on this execution "
            "(the project is unchanged)\n");
  EXPECT_EQ(read_file(folder / "p.velk"), project_text);
}

TEST_F(ScriptCli, SavesOnlyWhenACommandRan) {
  auto r = script("console.log(__h('revision')); __exec('project.rename', {name: 'Kitchen'}); console.log(__h('revision'));");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n2\nchanges: 1, dialogs: 0\n");
  EXPECT_EQ(load_project(read_file(folder / "p.velk")).value().name, "Kitchen");

  const std::string saved = read_file(folder / "p.velk");
  // The extra newline makes the file differ from what a save writes, so a needless rewrite by the
  // next run would show.
  make_file(folder / "p.velk", saved + "\n");
  r = script("console.log('nothing to do')");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "nothing to do\n");
  EXPECT_EQ(read_file(folder / "p.velk"), saved + "\n");

  // The rename succeeds in memory before the second call fails; the file stays as it was because
  // run_script_cli returns the error before it reaches the write.
  r = script("__exec('project.rename', {name: 'Other'}); __h();");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: script: \"bridge: unknown command “”\" (the project is unchanged)\n");
  EXPECT_EQ(read_file(folder / "p.velk"), saved + "\n");
}

TEST_F(ScriptCli, FilesStayInTheScriptFolder) {
  // The path a/../b.txt would resolve to a place inside the folder, yet it is refused for its
  // "..". existsSync answers false for an outside path instead of throwing, and writeFileSync
  // creates the missing folders.
  const auto r = script(
      "fs.writeFileSync('new/sub/f.txt','x'); console.log(fs.existsSync('../x')); "
      "try{fs.readFileSync('a/../b.txt')}catch(e){console.log(e)}");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "false\npath “a/../b.txt” leaves the script folder\n");
  EXPECT_EQ(read_file(folder / "new/sub/f.txt"), "x");
  // A script in a subfolder works in that folder.
  std::filesystem::create_directory(folder / "lib");
  const auto sub = script("fs.writeFileSync('out.txt', 'y')", "lib/s.js");
  EXPECT_EQ(sub.status, 0) << sub.err;
  EXPECT_EQ(read_file(folder / "lib/out.txt"), "y");
}

TEST_F(ScriptCli, AFileThatCannotBeReadIsNamed) {
  auto r = script("system.readTextFile('Font.json')");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: script: \"Font.json: No such file or directory\" (the project is unchanged)\n");
  // An include reports the full path, while readTextFile above reports the name as the script gave
  // it.
  r = script("system.include('Font.json')");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: script: \"" + (folder / "Font.json").string() +
                       ": No such file or directory\" (the project is unchanged)\n");
}

TEST_F(ScriptCli, ReadsUtf16AndWindows1251Scripts) {
  // The lengths are passed because the text holds zero bytes, at which a plain C string would end:
  // 21 characters of two bytes make 42.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string(
      "c\0o\0n\0s\0o\0l\0e\0.\0l\0o\0g\0(\0\"\0\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04\"\0)\0", 42);
  EXPECT_EQ(script(utf16).out, "Привет\n");
  // Here each letter is one byte and there is no byte order mark; 0xCF followed by 0xF0 is not
  // valid UTF-8 either.
  EXPECT_EQ(script("console.log(\"\xCF\xF0\xE8\xE2\xE5\xF2\")").out, "Привет\n");
}

TEST_F(ScriptCli, RunawayMemoryFailsCleanly) {
  // Doubled texts, and one array filled in one go (its elements held outside the collected heap).
  for (const std::string source : {"var s='x'; for(;;) s+=s;", "new Array(2e8).fill(1.5); console.log('filled')"}) {
    const auto r = script(source);
    EXPECT_EQ(r.status, 1) << source;
    EXPECT_EQ(r.out, "") << source;
    EXPECT_EQ(r.err, "error: script: out of memory: the script used more than 512 MiB (the project is unchanged)\n") << source;
  }
  // Stopped near the cap, not at three times it.
  const auto [status, peak_kib] = test::run_velk_for_peak(folder.path(), {"script", "p.velk", "s.js"});
  EXPECT_EQ(status, 1);
  EXPECT_LT(peak_kib, 800 * 1024) << peak_kib << " KiB";
}

TEST_F(ScriptCli, RefusesMissingFiles) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // In the last case both files are missing and the project is named, since run_script_cli opens
  // it before it reads the script.
  for (const Case& c : {
           Case{{"script", "p.velk"}, "error: a script file is required\n"},
           Case{{"script", "p.velk", "none.js"}, "error: none.js: No such file or directory\n"},
           Case{{"script", "none.velk", "none.js"}, "error: none.velk: No such file or directory\n"},
       }) {
    const auto r = run_velk(folder.path(), c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
  make_file(folder / "s.js", "console.log(1)");
  const auto ru = run_velk(folder.path(), {"--lang", "ru", "script", "p.velk"});
  EXPECT_EQ(ru.err, "ошибка: нужен файл скрипта\n");
}

}  // namespace
}  // namespace velk
