#include "core/util/read_file.h"

#include <gtest/gtest.h>

#include "core/util/atomic_write.h"
#include "core/util/test_folder.h"

namespace velk {
namespace {

TEST(ReadFile, WholeFileMissingFileAndFolder) {
  test::TestFolder dir;
  const std::string path = (dir.path() / "a.txt").string();
  EXPECT_EQ(read_file_if_present(path).value(), std::nullopt);
  EXPECT_EQ(read_file(path).error(), "No such file or directory");
  std::string big(200000, 'x');
  big += "\xd0\x96 end";
  ASSERT_TRUE(write_atomically(path, big));
  EXPECT_EQ(read_file(path).value(), big);
  EXPECT_EQ(read_file(dir.path().string()).error(), "Is a directory");
}

}  // namespace
}  // namespace velk
