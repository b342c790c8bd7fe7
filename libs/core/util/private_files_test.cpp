/*
 * Makes real folders, files and links in a test folder and checks the permission bits left on
 * disk. The first test covers new folders, folders that were there and a file in the way; the
 * second covers a file reached directly, through a link, and a missing one.
 */
#include "core/util/private_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

// Looks at a link itself, not its target; st starts zeroed, so a missing path gives 0.
mode_t mode_bits(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(PrivateFolder, NewFoldersAreTheOwnersAloneAndAWiderOneIsNarrowed) {
  TestFolder dir;
  // With a umask of 0, the 0700 can only come from the code under test. The old mask is put back
  // before an assertion can leave the test.
  const mode_t old_mask = ::umask(0);
  const Status made = create_private_folder(dir / "config/velk/recovery");
  ::umask(old_mask);
  ASSERT_TRUE(made) << made.error();
  for (const char* folder : {"config", "config/velk", "config/velk/recovery"}) EXPECT_EQ(mode_bits(dir / folder), 0700u) << folder;

  // A folder that was there is narrowed; the parents that were there stay as they were.
  fs::create_directories(dir / "home/velk");
  fs::permissions(dir / "home", fs::perms(0755));
  fs::permissions(dir / "home/velk", fs::perms(0755));
  ASSERT_TRUE(create_private_folder(dir / "home/velk"));
  EXPECT_EQ(mode_bits(dir / "home/velk"), 0700u);
  EXPECT_EQ(mode_bits(dir / "home"), 0755u);

  // The file itself fails the final folder check; a path below it fails earlier, as stat gives
  // ENOTDIR rather than ENOENT.
  test::make_file(dir / "file");
  const Status in_the_way = create_private_folder(dir / "file");
  ASSERT_FALSE(in_the_way);
  EXPECT_EQ(in_the_way.error(), "Not a directory");
  EXPECT_FALSE(create_private_folder(dir / "file/below"));
}

TEST(OwnerOnly, NarrowsAFileKeepingItsContent) {
  TestFolder dir;
  // The second round widens cloud.json again and goes through the link, so the file it names must
  // be narrowed.
  for (const char* name : {"cloud.json", "link.json"}) {
    test::make_file(dir / "cloud.json", "kept");
    fs::permissions(dir / "cloud.json", fs::perms(0644));
    if (name == std::string_view("link.json")) fs::create_symlink("cloud.json", dir / "link.json");
    ASSERT_TRUE(make_owner_only(dir / name)) << name;
    EXPECT_EQ(mode_bits(dir / "cloud.json"), 0600u) << name;
    EXPECT_EQ(test::read_file(dir / "cloud.json"), "kept") << name;
  }
  EXPECT_TRUE(make_owner_only(dir / "missing.json"));
  EXPECT_FALSE(fs::exists(dir / "missing.json"));
}

}  // namespace
}  // namespace velk
