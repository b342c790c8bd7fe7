#include "core/util/read_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/util/atomic_write.h"
#include "core/util/testing/test_folder.h"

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

// Devices and pipes are refused at once: /dev/zero never ends, and a FIFO without a writer would
// block the reader for ever.
TEST(ReadFile, OnlyRegularFiles) {
  test::TestFolder dir;
  const std::string fifo = (dir.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/null"), fifo})
    EXPECT_EQ(read_file(path).error(), "not a regular file") << path;
}

TEST(ReadFile, RefusesFilesOverTheLimit) {
  test::TestFolder dir;
  const std::string path = (dir.path() / "big").string();
  ASSERT_TRUE(write_atomically(path, "x"));
  // A sparse file: its size is past the limit without taking the disk.
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(max_read_file_size + 1)), 0);
  EXPECT_EQ(read_file(path).error(), "the file is larger than 1 GiB");
  ASSERT_EQ(::truncate(path.c_str(), 3), 0);
  EXPECT_EQ(read_file(path).value(), std::string("x\0\0", 3));
}

}  // namespace
}  // namespace velk
