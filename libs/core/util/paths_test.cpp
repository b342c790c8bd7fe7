#include "core/util/paths.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::make_file;
using test::TestFolder;

TEST(NameWithoutArticle, CutsAtTheFirstCarriageReturn) {
  struct Case { std::string_view text, name; };
  for (const Case& c : {Case{"Chipboard 16\rW980", "Chipboard 16"}, Case{"PVC 0.4", "PVC 0.4"},
                        Case{"\rW980", ""}, Case{"a\rb\rc", "a"}, Case{"", ""}}) {
    std::string_view got = name_without_article(c.text);
    EXPECT_EQ(got, c.name);
    EXPECT_EQ(got.data(), c.text.data());  // a view into the text, not a copy
  }
}

class IsPathInside : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "work" / "sub");
    fs::create_directories(root / "workshop");
    fs::create_directories(root / "outside");
    make_file(root / "work" / "sub" / "a.txt");
    fs::create_symlink(root / "outside", root / "work" / "out_dir");
    fs::create_symlink("../outside/new.txt", root / "work" / "out_dangling");
    fs::create_symlink("sub", root / "work" / "in_dir");
    fs::create_symlink(root / "work" / "sub" / "later.txt", root / "work" / "in_dangling");
    fs::create_symlink("hop2", root / "work" / "hop1");
    fs::create_symlink("out_dangling", root / "work" / "hop2");
    fs::create_symlink("cycle", root / "work" / "cycle");
  }
  TestFolder root;
};

TEST_F(IsPathInside, JudgesEveryPathByWhereItReallyLeads) {
  const fs::path work = root / "work";
  struct Case { fs::path path; bool inside; };
  for (const Case& c : {
           Case{work, true},
           Case{work / "sub" / "a.txt", true},
           Case{work / "new" / "deeper" / "file.txt", true},  // judged by the nearest existing folder
           Case{work / "sub" / ".." / "sub" / "a.txt", false},  // ".." is refused outright
           Case{work / ".." / "work" / "x", false},
           Case{root / "workshop" / "x", false},               // a sibling sharing the prefix
           Case{root / "outside" / "x", false},
           Case{work / "out_dir" / "x.txt", false},            // a link out of the folder
           Case{work / "out_dir", false},
           Case{work / "out_dangling", false},                 // a dangling link, by its target
           Case{work / "hop1", false},                         // a chain of links ending outside
           Case{work / "in_dir" / "a.txt", true},              // a link that stays inside
           Case{work / "in_dangling", true},
           Case{work / "cycle", false},                        // a link cycle cannot be judged
           Case{work / "sub" / "a.txt" / "x", true},           // below a file: does not exist, still inside
           Case{fs::path(), false},
       }) {
    EXPECT_EQ(is_path_inside(c.path, work), c.inside) << c.path;
  }
}

TEST_F(IsPathInside, FolderForms) {
  EXPECT_FALSE(is_path_inside(root / "work" / "a", root / "missing"));
  EXPECT_TRUE(is_path_inside(root / "work" / "sub" / "x", root / "work" / "in_dir"));  // a linked folder
  EXPECT_TRUE(is_path_inside(root / "work" / "sub", root / "work" / "sub" / "."));
  EXPECT_FALSE(is_path_inside(root / "work", root / "work" / "sub"));
}

TEST_F(IsPathInside, RelativePathsAreTakenFromTheWorkingFolder) {
  fs::path before = fs::current_path();
  fs::current_path(root / "work");
  EXPECT_TRUE(is_path_inside("new.txt", root / "work"));
  EXPECT_TRUE(is_path_inside("sub/a.txt", "."));
  EXPECT_FALSE(is_path_inside("out_dir/new.txt", "."));
  fs::current_path(before);
}

}  // namespace
}  // namespace velk
