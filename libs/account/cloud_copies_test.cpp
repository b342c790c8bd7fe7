/*
 * Checks the naming, the side files and the storing of cloud copies on real files in temporary
 * folders. The naming tests are pure text in and out; the others write through the functions and
 * read the files back, or plant a side file by hand and load it. The cloud folder test changes the
 * environment variables that choose the home folder. The last tests store whole server answers,
 * first good ones whose names collide, then ones that are refused.
 */
#include "account/cloud_copies.h"

#include <gtest/gtest.h>

#include "account/testing/env.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

TEST(CloudFileStem, SafeFileNames) {
  struct Case {
    std::string name, want;
  };
  // Each character that is not kept becomes one underscore, so ": " turns into "_ ". Cases made
  // only of marks or spaces fall back to "project", even where underscores and hyphens would be
  // kept.
  const Case cases[] = {
      {"Kitchen / corner: left", "Kitchen _ corner_ left"},
      {"  .,;: !  ", "project"},  // nothing of the name is left but marks
      {"__ - __", "project"},
      {"   ", "project"},
      {"", "project"},
      {"Кухня угловая", "Кухня угловая"},
      {"Oshxona oʻng", "Oshxona oʻng"},  // the modifier letter is a letter
      {"a.b\\c\td-e_f", "a_b_c_d-e_f"},
      {"Шкаф №2 ½", "Шкаф _2 ½"},
      {"x\xff" "y", "x_y"},
  };
  for (const Case& c : cases) EXPECT_EQ(cloud_file_stem(c.name), c.want) << c.name;
}

TEST(CloudFileStem, FitsAFileNameWithItsSideFile) {
  // Each stray lead byte is replaced on its own, giving "a" and 300 underscores, which is long
  // enough to be cut.
  const std::string long_name = "a" + std::string(300, '\xd0');  // ill-formed: all "_"
  for (const std::string& name : {std::string(300, 'a'), "a" + [] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += "ж";
         return s;
       }(), long_name}) {
    const std::string stem = cloud_file_stem(name);
    EXPECT_LE(stem.size() + std::string(".cloud.json").size(), 255u);
    // 255 - 11 leaves 244 bytes; a cut between two-byte letters may lose one more, so 243 is the
    // least.
    EXPECT_GE(stem.size(), 243u);
    // The stem is a plain prefix of the name, except for the ill-formed one, where all after the
    // first character is underscores.
    EXPECT_TRUE(name.starts_with(stem) || stem.find_first_not_of('_', 1) == std::string::npos);
    EXPECT_NE(static_cast<unsigned char>(stem.back()) & 0xC0, 0xC0) << "no lead byte left at the end";
  }
}

TEST(CloudSideFile, BesideTheProjectFile) {
  // Only the last extension is replaced, so the dot inside the name stays.
  EXPECT_EQ(cloud_side_file("/d/a.b.velk"), fs::path("/d/a.b.cloud.json"));
  EXPECT_EQ(cloud_side_file("/d/P.velk"), fs::path("/d/P.cloud.json"));
  EXPECT_EQ(cloud_side_file("/d/noext"), fs::path("/d/noext.cloud.json"));
}

TEST(CloudCopyInfo, SavedAndRead) {
  TestFolder dir;
  ASSERT_TRUE(save_cloud_copy_info(dir / "a.b.velk", 12, 3));
  EXPECT_EQ(test::read_file(dir / "a.b.cloud.json"), R"({"id":12,"version":3})");
  EXPECT_EQ(load_cloud_copy_info(dir / "a.b.velk"), (CloudCopyInfo{12, 3}));

  struct Case {
    std::string text;
    std::optional<CloudCopyInfo> want;
  };
  // An extra key is passed over, and an array is read by position as id, then version. A repeated
  // key, a fraction, text after the value and 9223372036854775808, one above the signed limit,
  // each make the whole file unreadable.
  const Case cases[] = {
      {R"({"id":1,"version":2,"extra":true})", CloudCopyInfo{1, 2}},
      {R"([-5, 9223372036854775807])" "\n", CloudCopyInfo{-5, INT64_MAX}},
      {R"({"id": 5})", std::nullopt},
      {R"({"id":1,"id":1,"version":2})", std::nullopt},
      {R"({"id":1.5,"version":2})", std::nullopt},
      {R"({"id":9223372036854775808,"version":2})", std::nullopt},
      {R"({"id":1,"version":2} x)", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    test::make_file(dir / "p.cloud.json", c.text);
    EXPECT_EQ(load_cloud_copy_info(dir / "p.velk"), c.want) << c.text;
  }
  EXPECT_EQ(load_cloud_copy_info(dir / "missing.velk"), std::nullopt);
  // The folder does not exist and saving does not create it, so the write fails; the message must
  // name the side file, not the project file.
  const auto failed = save_cloud_copy_info(dir / "no/such/p.velk", 1, 1);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().starts_with((dir / "no/such/p.cloud.json").string() + ": ")) << failed.error();
}

TEST(CloudFolder, UnderTheHomeFolder) {
  TestFolder home, profile;
  test::ScopedEnv env;
  // Both variables point to different folders, so the result shows which one wins.
  env.set("HOME", home.path().string()).set("USERPROFILE", profile.path().string());
  EXPECT_EQ(cloud_folder(), home / "Documents/VELK/Cloud");
  EXPECT_TRUE(fs::is_directory(home / "Documents/VELK/Cloud"));
  env.unset("HOME");
  EXPECT_EQ(cloud_folder(), profile / "Documents/VELK/Cloud");
  env.unset("USERPROFILE");
  EXPECT_EQ(cloud_folder(), fail("no home folder"));
  // A regular file in the place of the home folder makes creating the folders below it fail.
  test::make_file(home / "file", "x");
  env.set("HOME", (home / "file").string());
  const auto blocked = cloud_folder();
  ASSERT_FALSE(blocked);
  EXPECT_TRUE(blocked.error().starts_with((home / "file/Documents/VELK/Cloud").string() + ": "));
}

TEST(StoreCloudDownload, WritesTheProjectAndItsSideFile) {
  TestFolder folder;
  // The project's keys are given as name, format and are expected in sorted order in the file.
  const auto answer = json::parse(R"({"project":{"name":"K","format":"velk/2"},"version":4})").value();
  EXPECT_EQ(store_cloud_download(folder.path(), "Kitchen: 1", 7, answer), folder / "Kitchen_ 1.velk");
  EXPECT_EQ(test::read_file(folder / "Kitchen_ 1.velk"), R"({"format":"velk/2","name":"K"})");
  EXPECT_EQ(load_cloud_copy_info(folder / "Kitchen_ 1.velk"), (CloudCopyInfo{7, 4}));
  // The same cloud project again: its own copy is replaced.
  EXPECT_EQ(store_cloud_download(folder.path(), "Kitchen: 1", 7, answer), folder / "Kitchen_ 1.velk");
  // Another project of the same name keeps its hands off that copy.
  EXPECT_EQ(store_cloud_download(folder.path(), "Kitchen: 1", 8, answer), folder / "Kitchen_ 1 (2).velk");
  // "?" and ":" both become "_", so a differently named project meets the same stem; with the
  // plain name and "(2)" held by 7 and 8, it gets "(3)".
  EXPECT_EQ(store_cloud_download(folder.path(), "Kitchen? 1", 9, answer), folder / "Kitchen_ 1 (3).velk");
  // The later downloads must leave the first copy's record as it was.
  EXPECT_EQ(load_cloud_copy_info(folder / "Kitchen_ 1.velk"), (CloudCopyInfo{7, 4}));
}

TEST(StoreCloudDownload, RefusedAnswers) {
  TestFolder folder;
  for (const char* text : {R"({"version":1})", R"({"project":null,"version":1})", R"({"project":[1],"version":1})"}) {
    EXPECT_EQ(store_cloud_download(folder.path(), "K", 1, json::parse(text).value()),
              fail("the server's answer holds no project"));
    // An empty folder proves that the refusal came before any write.
    EXPECT_TRUE(fs::is_empty(folder.path())) << text;
  }
  // Here the project is an object and is written first; the fraction 1.5 then stops the side file,
  // so only K.velk exists.
  EXPECT_EQ(store_cloud_download(folder.path(), "K", 1, json::parse(R"({"project":{},"version":1.5})").value()),
            fail("no version"));
  EXPECT_TRUE(fs::exists(folder / "K.velk"));
  EXPECT_FALSE(fs::exists(folder / "K.cloud.json"));
}

}  // namespace
}  // namespace velk
