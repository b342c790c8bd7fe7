#include "velk/window/textures.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include "core/util/testing/test_folder.h"
#include "core/util/texture_search.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::TestFolder;

std::vector<std::string> names_under(const fs::path& root, const TextureList& list) {
  std::vector<std::string> out;
  for (const fs::path& p : list) out.push_back(p.lexically_relative(root).string());
  return out;
}

void write_png(const fs::path& path, int w, int h) {
  std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4, 200);
  ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4));
}

TEST(ScanTextureFolders, FindsPicturesInPathOrder) {
  TestFolder dir;
  for (const char* f : {"t/PHOTO.JPG", "t/photo.Jpeg", "t/photo.gif", "t/photo.jpg.bak", "t/B.jpg", "t/a.jpg",
                        "t/a b.jpg", "t/a/inner.png", "t/a/deep/x.png", "other/o.png"}) {
    test::make_file(dir / f, "x");
  }
  fs::create_directories(dir / "t/empty");
  const TextureList list = scan_texture_folders({(dir / "t").string(), (dir / "missing").string()});
  // Component order: the folder a's pictures come before "a b.jpg"; bytes: "B" before "a".
  EXPECT_EQ(names_under(dir.path(), list),
            (std::vector<std::string>{"t/B.jpg", "t/PHOTO.JPG", "t/a/deep/x.png", "t/a/inner.png", "t/a b.jpg",
                                      "t/a.jpg", "t/photo.Jpeg"}));
  EXPECT_TRUE(scan_texture_folders({}).empty());
  // A folder listed twice yields its files twice.
  EXPECT_EQ(scan_texture_folders({(dir / "other").string(), (dir / "other").string()}).size(), 2u);
}

TEST(ScanTextureFolders, FollowsLinksButNeitherCyclesNorDeepTreesTrapIt) {
  TestFolder dir;
  test::make_file(dir / "t/real/wood.png", "x");
  fs::create_directory_symlink(dir / "t", dir / "t/real/loop");      // back to its parent's parent
  fs::create_directory_symlink(dir / "t/real", dir / "t/zlinked");   // a second way into real
  fs::create_directory_symlink(dir / "outside", dir / "t/out");      // a linked folder elsewhere
  test::make_file(dir / "outside/far.jpg", "x");
  fs::create_symlink(dir / "t/real/wood.png", dir / "t/linked.png");  // a linked picture counts
  fs::create_symlink(dir / "nowhere.png", dir / "t/dangling.png");    // a dangling link does not
  fs::path deep = dir / "t";
  for (int i = 0; i <= max_texture_depth + 1; ++i) deep /= "d";
  test::make_file(deep / "lost.png", "x");
  test::make_file(dir / "t/d/found.png", "x");
  // Each folder once: real is walked by its own name (the first in name order), not again
  // through the link, and the cycle back to t ends.
  EXPECT_EQ(names_under(dir.path(), scan_texture_folders({(dir / "t").string()})),
            (std::vector<std::string>{"t/d/found.png", "t/linked.png", "t/out/far.jpg", "t/real/wood.png"}));
  // A folder with a link to its own parent, listed directly.
  fs::create_directories(dir / "p/c");
  fs::create_directory_symlink(dir / "p", dir / "p/c/up");
  test::make_file(dir / "p/c/x.png", "x");
  EXPECT_EQ(names_under(dir.path(), scan_texture_folders({(dir / "p/c").string()})),
            (std::vector<std::string>{"p/c/x.png"}));
}

TEST(TextureThumbnails, FitWithin72KeepingProportions) {
  TestFolder dir;
  write_png(dir / "wide.png", 300, 150);
  write_png(dir / "small.png", 10, 20);
  test::make_file(dir / "broken.png", "not a picture");
  const auto wide = load_texture_thumbnail(dir / "wide.png");
  ASSERT_TRUE(wide);
  EXPECT_EQ(std::pair(wide->width, wide->height), std::pair(72u, 36u));
  EXPECT_EQ(wide->rgba.size(), 72u * 36 * 4);
  const auto small = load_texture_thumbnail(dir / "small.png");
  ASSERT_TRUE(small);
  EXPECT_EQ(std::pair(small->width, small->height), std::pair(10u, 20u));
  EXPECT_FALSE(load_texture_thumbnail(dir / "broken.png"));
  EXPECT_FALSE(load_texture_thumbnail(dir / "missing.png"));
  // Only a regular file of at most 64 MiB is decoded: a bigger one is not read at all.
  fs::copy_file(dir / "wide.png", dir / "big.png");
  fs::resize_file(dir / "big.png", max_thumbnail_file_size + 1);
  EXPECT_FALSE(load_texture_thumbnail(dir / "big.png"));
  fs::resize_file(dir / "big.png", max_thumbnail_file_size);
  EXPECT_TRUE(load_texture_thumbnail(dir / "big.png"));  // the PNG's trailing bytes are ignored
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  EXPECT_FALSE(load_texture_thumbnail(dir / "pipe.png"));  // refused without blocking
}

TEST(TextureState, ScansAndLoadsThumbnailsInTheBackground) {
  TestFolder dir;
  fs::create_directories(dir / "t");
  write_png(dir / "t/oak.png", 144, 144);
  test::make_file(dir / "t/bad.jpg", "x");
  TextureState state({(dir / "t").string()});
  std::optional<TextureList> list;
  for (int i = 0; i < 500 && !list; ++i, std::this_thread::sleep_for(10ms)) list = state.poll_scan();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);

  state.request_thumbnail(dir / "t/oak.png");
  state.request_thumbnail(dir / "t/bad.jpg");
  std::vector<ThumbnailReply> replies;
  for (int i = 0; i < 500 && replies.size() < 2; ++i, std::this_thread::sleep_for(10ms)) {
    if (auto r = state.poll_thumbnail()) replies.push_back(std::move(*r));
  }
  ASSERT_EQ(replies.size(), 2u);  // in the order asked
  EXPECT_EQ(replies[0].path, dir / "t/oak.png");
  ASSERT_TRUE(replies[0].picture);
  EXPECT_EQ(replies[0].picture->width, 72u);
  EXPECT_FALSE(replies[1].picture);

  // Dropping the state with requests queued ends the loader (the destructor joins it).
  for (int i = 0; i < 50; ++i) state.request_thumbnail(dir / "t/oak.png");
}

TEST(TextureState, ANewScanReplacesOneStillRunning) {
  TestFolder dir;
  test::make_file(dir / "a/one.png", "x");
  test::make_file(dir / "b/two.png", "x");
  TextureState state({(dir / "a").string()});
  EXPECT_TRUE(state.scanning());
  state.folders = {(dir / "b").string()};  // the folder a removed at once
  state.start_texture_scan();
  std::optional<TextureList> list;
  for (int i = 0; i < 500 && !list; ++i, std::this_thread::sleep_for(10ms)) list = state.poll_scan();
  ASSERT_TRUE(list);
  EXPECT_EQ(names_under(dir.path(), *list), (std::vector<std::string>{"b/two.png"}));
  EXPECT_FALSE(state.scanning());
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(state.poll_scan());  // the first scan's list never arrives
}

TEST(TextureScanThread, DropsItsListWhenNobodyWaits) {
  auto result = std::make_shared<Channel<TextureList>>();
  result->close();
  texture_scan_thread({"/nonexistent"}, result);  // returns without complaint
  EXPECT_FALSE(result->try_receive());
}

}  // namespace
}  // namespace velk
