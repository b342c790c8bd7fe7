/*
 * Runs the recent list and the sample lookup on real files in test folders. The fixture points the
 * fake platform's configuration folder into its own test folder, so an add through the app and a
 * direct read meet in the same `recent.json`. Some checks read that file as text, because loading
 * hides paths that do not exist.
 */
#include "app/recent_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/testing/fake_platform.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

struct RecentFolder {
  test::TestFolder dir;
  test::FakeApp f;
  // The folder is merely named here, not created, so the first add has to make it.
  RecentFolder() { f.platform->folder = dir / "config"; }
  fs::path file(const std::string& name) const {
    const fs::path p = dir / name;
    // A missing file is created because a path that does not exist would be filtered out of the
    // list.
    if (!fs::exists(p)) test::make_file(p, "{}");
    return p;
  }
  std::vector<fs::path> list() const { return load_recent_files(dir / "config"); }
};

TEST(RecentFiles, TheNewestComesFirstWithoutRepeatsAndAtMostTwelve) {
  RecentFolder r;
  add_recent_file(r.f.app, r.file("a.velk"));
  add_recent_file(r.f.app, r.file("b.velk"));
  add_recent_file(r.f.app, r.file("a.velk"));
  EXPECT_EQ(r.list(), (std::vector<fs::path>{r.dir / "a.velk", r.dir / "b.velk"}));
  EXPECT_EQ(test::read_file(r.dir / "config/recent.json"),
            fmt::format("[\n  \"{}\",\n  \"{}\"\n]", (r.dir / "a.velk").string(), (r.dir / "b.velk").string()));
  // Twelve more names fill the list and push out a.velk and b.velk; the last added, 11, is in
  // front and 0 at the back.
  for (int i = 0; i < 12; ++i) add_recent_file(r.f.app, r.file(fmt::format("{}.velk", i)));
  const std::vector<fs::path> list = r.list();
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list.front(), r.dir / "11.velk");
  EXPECT_EQ(list.back(), r.dir / "0.velk");

  // A deleted file leaves the list at once, and the file at the next add.
  fs::remove(r.dir / "5.velk");
  EXPECT_EQ(r.list().size(), 11u);
  // 0.velk is listed already; adding it again just forces the rewrite that drops 5.velk.
  add_recent_file(r.f.app, r.file("0.velk"));
  EXPECT_EQ(test::read_file(r.dir / "config/recent.json").find("5.velk"), std::string::npos);
}

TEST(RecentFiles, ARelativePathIsStoredCanonicalAndADamagedListReadsEmpty) {
  RecentFolder r;
  const fs::path here = fs::current_path();
  r.file("sub/k.velk");
  // The working folder belongs to the whole process, so it is put back right after the add.
  fs::current_path(r.dir / "sub");
  add_recent_file(r.f.app, "./k.velk");
  fs::current_path(here);
  EXPECT_EQ(r.list(), std::vector<fs::path>{r.dir / "sub/k.velk"});
  // A file that does not exist (yet) is kept as given.
  add_recent_file(r.f.app, r.dir / "gone.velk");
  EXPECT_NE(test::read_file(r.dir / "config/recent.json").find("gone.velk"), std::string::npos);

  // In the second text a good path comes first, which shows that one bad entry empties the whole
  // list.
  for (const char* damaged : {R"({"a":"b"})", R"(["/tmp", 3])", "[", ""}) {
    test::make_file(r.dir / "config/recent.json", damaged);
    EXPECT_TRUE(r.list().empty()) << damaged;
  }
  add_recent_file(r.f.app, r.file("k.velk"));
  EXPECT_EQ(r.list(), std::vector<fs::path>{r.dir / "k.velk"});

  // A list that cannot be written is one line on the diagnostics.
  fs::remove(r.dir / "config/recent.json");
  // A non-empty folder under the file's name cannot be replaced by a file, which makes the write
  // fail.
  fs::create_directories(r.dir / "config/recent.json/inside");
  add_recent_file(r.f.app, r.file("k.velk"));
  ASSERT_FALSE(r.f.platform->lines.empty());
  // rfind from position 0 tests for a prefix, leaving the error text itself open.
  EXPECT_EQ(r.f.platform->lines.back().rfind("[recent files] " + (r.dir / "config/recent.json").string() + ": ", 0), 0u);

  r.f.platform->folder.reset();
  add_recent_file(r.f.app, r.file("k.velk"));  // no folder: nothing, no line
  EXPECT_EQ(r.f.platform->lines.size(), 1u);
  EXPECT_TRUE(load_recent_files(std::nullopt).empty());
}

TEST(RecentFiles, APathThatIsNoTextLeavesTheListAsItWas) {
  RecentFolder r;
  add_recent_file(r.f.app, r.file("a.velk"));
  const std::string before = test::read_file(r.dir / "config/recent.json");
  // The byte 0xff occurs in no UTF-8 text, so the name is refused though the file exists.
  add_recent_file(r.f.app, r.file("b\xff.velk"));
  EXPECT_EQ(test::read_file(r.dir / "config/recent.json"), before);
  EXPECT_EQ(r.list(), std::vector<fs::path>{r.dir / "a.velk"});
  // Separators do not make two entries of one path.
  add_recent_file(r.f.app, r.dir.path().string() + "//a.velk");
  EXPECT_EQ(r.list().size(), 1u);
}

// In the second case c.B3D sorts before z.b3d yet is passed over, as its extension differs in
// case.
TEST(Samples, TheFirstLowerCaseB3dByPath) {
  struct Case {
    std::vector<std::string> files;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {{"b.b3d", "a.b3d", "c.B3D"}, "a.b3d"},
      {{"c.B3D", "z.b3d"}, "z.b3d"},
      {{"p.velk", "q.fr3d"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    test::TestFolder dir;
    fs::create_directory(dir / "example");
    for (const std::string& name : c.files) test::make_file(dir / "example" / name, "x");
    const std::optional<fs::path> got = list_examples(dir.path());
    EXPECT_EQ(got, c.want ? std::optional(dir / "example" / *c.want) : std::nullopt) << c.files.size();
  }
  test::TestFolder none;
  EXPECT_EQ(list_examples(none.path()), std::nullopt);
}

}  // namespace
}  // namespace velk
