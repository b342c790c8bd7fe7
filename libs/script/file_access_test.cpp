/*
 * Checks the path rule and the file commands against real files. The fixture puts the script
 * folder one level below its root, so tests can place files outside the folder yet within reach of
 * a link. Most tests go through run, which parses the argument from JSON text and names no project
 * file. They compare the results, the error texts and what is left on disk.
 */
#include "script/file_access.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/json/testing/json_literal.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::make_file;
using test::read_file;

using test::j;

class FileAccess : public ::testing::Test {
 protected:
  test::TestFolder root;
  // Built from root, so it must be declared after it: members are initialized in the order of
  // declaration.
  fs::path folder = root / "scripts";
  void SetUp() override { fs::create_directories(folder); }
  Result<json::Value> run(std::string_view command, std::string_view argument) {
    return run_file_command(folder, command, j(argument));
  }
};

TEST_F(FileAccess, ResolvesPathsUnderTheFolder) {
  struct Case {
    std::string path;
    std::optional<fs::path> want;  // none: the path error
  };
  // An absolute path elsewhere is put below the folder, so "/data/a.txt" becomes "data/a.txt"
  // there. The last case would end inside the folder, yet its ".." alone makes it fail.
  for (const Case& c : {
           Case{"a/b.txt", folder / "a/b.txt"},
           Case{"./a/./b.txt", folder / "a/b.txt"},
           Case{"", folder},
           Case{".", folder},
           Case{(folder / "x/y.txt").string(), folder / "x/y.txt"},
           Case{"/data/a.txt", folder / "data/a.txt"},
           Case{"../b.txt", std::nullopt},
           Case{"a/../b.txt", std::nullopt},
           Case{(folder / "../scripts/b.txt").string(), std::nullopt},
       }) {
    auto r = resolve_script_path(folder, c.path);
    if (c.want) {
      ASSERT_TRUE(r) << c.path << ": " << r.error();
      EXPECT_EQ(*r, *c.want) << c.path;
    } else {
      ASSERT_FALSE(r) << c.path;
      EXPECT_EQ(r.error(), "path “" + c.path + "” leaves the script folder");
    }
  }
}

TEST_F(FileAccess, ALinkThatLeadsOutOfTheFolderIsOutside) {
  make_file(root / "secret.txt", "s");
  // The link leads to the parent of the script folder. "out/secret.txt" has no ".." and looks
  // inside as text, so only following the link shows that it is not.
  fs::create_directory_symlink(root.path(), folder / "out");
  fs::create_symlink(root / "secret.txt", folder / "s.txt");
  EXPECT_FALSE(resolve_script_path(folder, "out/secret.txt"));
  EXPECT_FALSE(run("fs.read", R"("s.txt")"));
  EXPECT_EQ(run("fs.exists", R"("out/secret.txt")").value(), json::Value(false));
  EXPECT_FALSE(run("fs.write", R"({"path": "out/new.txt", "data": "x"})"));
  // The refused write must also have left nothing outside.
  EXPECT_FALSE(fs::exists(root / "new.txt"));
  // A link that stays inside is followed.
  make_file(folder / "real.txt", "r");
  fs::create_symlink(folder / "real.txt", folder / "alias.txt");
  EXPECT_EQ(run("fs.read", R"("alias.txt")").value(), json::Value("r"));
}

TEST_F(FileAccess, WritesAppendsReadsAndLists) {
  ASSERT_TRUE(run("fs.write", R"({"path": "new/sub/f.txt", "data": "one"})"));
  EXPECT_EQ(read_file(folder / "new/sub/f.txt"), "one");
  ASSERT_TRUE(run("fs.append", R"({"path": "new/sub/f.txt", "data": " two"})"));
  // Append makes the missing folder and file, and a number is written as its JSON text.
  ASSERT_TRUE(run("fs.append", R"({"path": "log/a.txt", "data": 5})"));
  EXPECT_EQ(run("fs.read", R"("new/sub/f.txt")").value(), json::Value("one two"));
  EXPECT_EQ(read_file(folder / "log/a.txt"), "5");
  // Missing members are the text null.
  ASSERT_TRUE(run("fs.write", R"({"path": "n.txt"})"));
  EXPECT_EQ(read_file(folder / "n.txt"), "null");
  // Without a path the text null becomes the file's name.
  ASSERT_TRUE(run("fs.write", R"({"data": "d"})"));
  EXPECT_EQ(read_file(folder / "null"), "d");
  // No mark handling: a file that is not UTF-8 fails, a mark stays.
  make_file(folder / "bom.txt", "\xEF\xBB\xBFx");
  EXPECT_EQ(run("fs.read", R"("bom.txt")").value(), json::Value("\xEF\xBB\xBFx"));
  // 0xCF opens a two-byte sequence, but 0xF0 cannot continue one, so the bytes are not UTF-8.
  make_file(folder / "bad.txt", "\xCF\xF0");
  EXPECT_EQ(run("fs.read", R"("bad.txt")").error(), "bad.txt: stream did not contain valid UTF-8");

  // Both spellings mean the folder itself. The names are sorted because a directory's order is not
  // fixed, and only direct entries appear: "new" is listed, "new/sub" is not.
  for (const std::string_view here : {R"("")", R"(".")"}) {
    auto names = run("fs.list", here).value().as_array();
    std::ranges::sort(names, {}, [](const json::Value& v) { return v.as_string(); });
    EXPECT_EQ(json::Value(names), j(R"(["bad.txt", "bom.txt", "log", "n.txt", "new", "null"])"));
  }
}

// Reads go through the one reader: a pipe is refused without waiting for a writer.
TEST_F(FileAccess, APipeIsNotRead) {
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(run("fs.read", R"("pipe")").error(), "pipe: not a regular file");
}

TEST_F(FileAccess, FoldersAndRemoval) {
  ASSERT_TRUE(run("fs.mkdir", R"("a/b")"));
  // Making a folder that already exists succeeds.
  ASSERT_TRUE(run("fs.mkdir", R"("a/b")"));
  make_file(folder / "a/f.txt", "x");
  EXPECT_EQ(run("fs.isdir", R"("a/b")").value(), json::Value(true));
  EXPECT_EQ(run("fs.isdir", R"("a/f.txt")").value(), json::Value(false));
  EXPECT_EQ(run("fs.exists", R"("a/f.txt")").value(), json::Value(true));
  // Paths that leave the folder answer false here, where the other commands would give the path
  // error.
  EXPECT_EQ(run("fs.exists", R"("../x")").value(), json::Value(false));
  EXPECT_EQ(run("fs.isdir", R"("..")").value(), json::Value(false));
  // unlink refuses a folder, so even an empty one stays.
  EXPECT_FALSE(run("fs.remove", R"("a/b")"));
  EXPECT_TRUE(fs::is_directory(folder / "a/b"));
  ASSERT_TRUE(run("fs.remove", R"("a/f.txt")"));
  EXPECT_FALSE(fs::exists(folder / "a/f.txt"));
}

// The system's failure comes with the path as the script gave it.
TEST_F(FileAccess, FailuresNameTheFile) {
  // A plain file and a folder are enough to provoke most of the failures: the file is used as a
  // folder and the folder as a file. The write fails while its parent folders are made, the append
  // when the folder is opened for writing.
  make_file(folder / "f.txt", "x");
  fs::create_directory(folder / "d");
  const struct {
    std::string command, argument, error;
  } cases[] = {
      {"fs.read", R"("Font.json")", "Font.json: No such file or directory"},
      {"fs.read", R"("d")", "d: Is a directory"},
      {"fs.remove", R"("none.txt")", "none.txt: No such file or directory"},
      {"fs.list", R"("f.txt")", "f.txt: Not a directory"},
      {"fs.mkdir", R"("f.txt/sub")", "f.txt/sub: Not a directory"},
      {"fs.write", R"({"path": "f.txt/x", "data": ""})", "f.txt/x: Not a directory"},
      {"fs.append", R"({"path": "d", "data": ""})", "d: Is a directory"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.command, c.argument);
    ASSERT_FALSE(r) << c.command << " " << c.argument;
    EXPECT_EQ(r.error(), c.error) << c.command << " " << c.argument;
  }
}

// Only the path is worked out, so neither the scripts nor their folders need to exist.
TEST(ScriptFolder, IsAbsoluteAndTheCurrentFolderForABareName) {
  EXPECT_EQ(script_folder_of("s.js"), fs::current_path());
  EXPECT_EQ(script_folder_of("lib/s.js"), fs::current_path() / "lib");
  EXPECT_EQ(script_folder_of("/x/s.js"), fs::path("/x"));
}

}  // namespace
}  // namespace velk
