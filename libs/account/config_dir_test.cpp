/*
 * Checks which folder config_dir() answers for different environments, and what it does with
 * folders of earlier names. Each case sets the variables, calls the function and compares the
 * path, or looks at the entries left on disk. The rename tests point XDG_CONFIG_HOME at a
 * temporary folder, so they work on entries they made themselves.
 */
#include "account/config_dir.h"

#include <gtest/gtest.h>

#include "account/testing/env.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TestFolder;

TEST(ConfigDir, BaseFolderByEnvironment) {
  struct Case {
    std::optional<std::string> xdg, appdata, home;
    std::optional<fs::path> want;
  };
  // HOME is the one variable that gets .config added: /h becomes /h/.config/velk, while /a from
  // APPDATA becomes /a/velk.
  const Case cases[] = {
      {"/x", "/a", "/h", fs::path("/x/velk")},
      {"", "/a", "/h", fs::path("velk")},  // an empty XDG_CONFIG_HOME is used as it stands
      {std::nullopt, "/a", "/h", fs::path("/a/velk")},
      {std::nullopt, std::nullopt, "/h", fs::path("/h/.config/velk")},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    // Unset and empty are different cases here, so a nullopt has to unset the variable rather than
    // set an empty text.
    c.xdg ? env.set("XDG_CONFIG_HOME", *c.xdg) : env.unset("XDG_CONFIG_HOME");
    c.appdata ? env.set("APPDATA", *c.appdata) : env.unset("APPDATA");
    c.home ? env.set("HOME", *c.home) : env.unset("HOME");
    EXPECT_EQ(config_dir(), c.want) << c.xdg.value_or("-") << " " << c.appdata.value_or("-");
  }
}

// The base folder's entries before the first call, and what the call leaves.
TEST(ConfigDir, MovesTheFolderOfAnEarlierName) {
  struct Case {
    std::string name;
    std::vector<std::string> folders, files;         // before
    std::vector<std::string> want_present, want_gone;  // after; "velk/x" names the moved contents
  };
  // With both old folders present, the first pass renames mirel-works to velk; the second finds
  // velk and returns, so sornel-kits/b stays and velk/b does not appear.
  const Case cases[] = {
      {"mirel-works moves", {"mirel-works"}, {"mirel-works/settings.json"}, {"velk/settings.json"}, {"mirel-works"}},
      {"sornel-kits moves", {"sornel-kits"}, {"sornel-kits/cloud.json"}, {"velk/cloud.json"}, {"sornel-kits"}},
      {"mirel-works wins over sornel-kits",
       {"mirel-works", "sornel-kits"},
       {"mirel-works/a", "sornel-kits/b"},
       {"velk/a", "sornel-kits/b"},
       {"mirel-works", "velk/b"}},
      {"an existing folder stays", {"velk", "sornel-kits"}, {"sornel-kits/b"}, {"velk", "sornel-kits/b"}, {"velk/b"}},
      {"a plain file is no folder", {}, {"mirel-works"}, {"mirel-works"}, {"velk"}},
  };
  for (const Case& c : cases) {
    TestFolder base;
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", base.path().string());
    for (const auto& f : c.folders) fs::create_directories(base / f);
    for (const auto& f : c.files) test::make_file(base / f, "x");
    EXPECT_EQ(config_dir(), base / "velk") << c.name;
    for (const auto& p : c.want_present) EXPECT_TRUE(fs::exists(base / p)) << c.name << ": " << p;
    for (const auto& p : c.want_gone) EXPECT_FALSE(fs::exists(base / p)) << c.name << ": " << p;
  }
}

TEST(ConfigDir, LaterCallsLeaveAnOldFolderThatAppearsAlone) {
  TestFolder base;
  ScopedEnv env;
  env.set("XDG_CONFIG_HOME", base.path().string());
  fs::create_directories(base / "mirel-works");
  config_dir();
  // The first call has turned mirel-works into velk. The folder made again here must stay, because
  // the next call finds velk and returns before any rename.
  fs::create_directories(base / "mirel-works");
  config_dir();
  EXPECT_TRUE(fs::is_directory(base / "mirel-works"));
}

}  // namespace
}  // namespace velk
