/*
 * Runs find_texture on real folders made for each test, from stem matching through link cycles to
 * the depth limit. Files are made empty, since the search goes by names and file types and does
 * not read contents. Expected paths are built from the test folder's own path, because the search
 * returns paths below the folder it was given.
 */
#include "core/util/texture_search.h"

#include <gtest/gtest.h>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::make_file;
using test::TestFolder;

TEST(FindTexture, MatchesTheThreeStemsInAnyCaseAmongPictures) {
  struct Case { std::vector<fs::path> files; std::string article; std::optional<fs::path> want; };
  const std::vector<Case> cases = {
      {{"sub/D(W980 ST2)1.JPG"}, "  W980 ST2 \t", "sub/D(W980 ST2)1.JPG"},
      {{"deep/er/u702.png"}, "U702", "deep/er/u702.png"},
      {{"d(u702).jpeg"}, "u702", "d(u702).jpeg"},
      {{"U702.bmp", "x/d(U702)2.png", "U702"}, "U702", std::nullopt},   // wrong extension or stem
      {{"\xD0\x94\xD0\xA1\xD0\x9F.PNG"}, "\xD0\xB4\xD1\x81\xD0\xBF", "\xD0\x94\xD0\xA1\xD0\x9F.PNG"},  // ДСП.PNG for дсп
      {{"a.png"}, "   ", std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps one case's files from matching another's article.
    TestFolder dir;
    for (const fs::path& f : c.files) make_file(dir / f);
    std::optional<fs::path> got = find_texture(dir.path(), c.article);
    std::optional<fs::path> want = c.want ? std::optional(dir / *c.want) : std::nullopt;
    EXPECT_EQ(got, want) << c.article;
  }
}

TEST(FindTexture, FirstListedWinsWhenTwoMatch) {
  TestFolder dir;
  make_file(dir / "d(a1)1.jpg");
  make_file(dir / "a1.png");
  std::optional<fs::path> first;
  // The listing order is the system's choice, so the expected winner is read from the folder
  // itself instead of being written down.
  for (const auto& e : fs::directory_iterator(dir.path())) {
    first = e.path();
    break;
  }
  EXPECT_EQ(find_texture(dir.path(), "A1"), first);
}

TEST(FindTexture, EntersLinkedFoldersOnceSoCyclesEnd) {
  TestFolder dir;
  fs::create_directories(dir / "a");
  fs::create_directory_symlink(dir.path(), dir / "a" / "back");  // a cycle through a link
  fs::create_directory_symlink(dir / "a", dir / "a" / "self");
  make_file(dir / "elsewhere" / "keep.png");
  // An article without a match makes the walk run to its end, so this returns only if both links
  // back are refused as folders already entered.
  EXPECT_EQ(find_texture(dir.path(), "missing"), std::nullopt);

  TestFolder other;
  make_file(other / "x.png");
  fs::create_directory_symlink(other.path(), dir / "linked");
  EXPECT_EQ(find_texture(dir.path(), "x"), dir / "linked" / "x.png");  // entered through the link, as the picker lists it
  fs::create_symlink(other / "x.png", dir / "a" / "x.png");
  EXPECT_EQ(find_texture(dir.path(), "x"), dir / "a" / "x.png");  // a link to a picture counts, and "a" comes first by name
}

TEST(FindTexture, StopsAtTheDepthCap) {
  TestFolder dir;
  fs::path deep = dir.path();
  // This makes 32 nested folders below the top, so the last is at depth 32: its own pictures are
  // visited, while the "d" inside it is not entered.
  for (int i = 0; i < max_texture_depth; ++i) deep /= "d";
  make_file(deep / "at_cap.png");
  make_file(deep / "d" / "below_cap.png");
  EXPECT_EQ(find_texture(dir.path(), "at_cap"), deep / "at_cap.png");
  EXPECT_EQ(find_texture(dir.path(), "below_cap"), std::nullopt);
  // A top folder that does not exist has no id and is skipped, which gives no match rather than an
  // error.
  EXPECT_EQ(find_texture(dir / "missing", "at_cap"), std::nullopt);
}

}  // namespace
}  // namespace velk
