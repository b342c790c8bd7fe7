/*
 * Checks the library functions on real model files copied into a temporary folder, and on made-up
 * paths and entries that need no disk. The first test runs the whole path from scan to tree,
 * search and entry lines. The next ones take folder naming, sizes, matching and the place
 * parameters one at a time. The last drives add_library_folder through a fake platform whose
 * dialog answers are queued beforehand.
 */
#include "app/hardware_library.h"

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/testing/fake_platform.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// The six real models: two straight in the library, two in a sub-folder, two in a nested library.
struct ChessLibrary {
  // Declared before the folder list, because members are initialised in this order and the list is
  // built from it.
  test::TestFolder dir;
  std::vector<std::string> folders{(dir / "lib").string(), (dir / "lib" / "nested").string()};
  ChessLibrary() {
    const fs::path data = VELK_BAZIS_TESTDATA;
    const std::pair<const char*, fs::path> places[] = {
        {"pawn-white.fr3d", "lib"},        {"rook-white.fr3d", "lib"},
        {"king-white.fr3d", "lib/Royal"},  {"queen-white.fr3d", "lib/Royal"},
        {"bishop-white.fr3d", "lib/nested"}, {"knight-white.fr3d", "lib/nested/Horses"}};
    for (const auto& [file, folder] : places) {
      // Called again for a folder that exists already, which is no error, as several models share
      // one.
      fs::create_directories(dir / folder);
      fs::copy_file(data / file, dir / folder / file);
    }
  }
};

// Writes the tree as indented text so that a whole tree can be compared at once. Child folders
// come first, in the map's sorted order, each with its count, and then the node's own models in
// entry order.
std::vector<std::string> tree_lines(const LibraryTree& node, const std::vector<LibraryEntry>& entries,
                                    const std::string& indent = "") {
  std::vector<std::string> lines;
  for (const auto& [name, child] : node.children) {
    lines.push_back(indent + name + " (" + std::to_string(count_tree_items(child)) + ")");
    for (std::string& line : tree_lines(child, entries, indent + "  ")) lines.push_back(std::move(line));
  }
  for (const std::size_t i : node.items) lines.push_back(indent + fs::path(entries[i].path).filename().string());
  return lines;
}

TEST(HardwareLibrary, TheSixModelsMakeTheTreeAndTheSearchFindsThem) {
  ChessLibrary lib;
  std::vector<std::string> folders = lib.folders;
  // A folder that does not exist stands for one without models: it must give an error line and
  // leave the other folders' entries alone.
  folders.push_back((lib.dir / "missing").string());
  const LibraryScan scan = scan_library_folders(folders);
  ASSERT_EQ(scan.errors, std::vector<std::string>{"no .fr3d models in “" + folders[2] + "”"});
  // The whole library holds the nested one's models too: each folder's scan is its own.
  ASSERT_EQ(scan.entries.size(), 8u);
  // An empty name would make the name search below meaningless.
  EXPECT_FALSE(scan.entries[0].name.empty());

  // The nested library is the deeper one for its models, so they are not under "lib".
  EXPECT_EQ(tree_lines(build_library_tree(scan.entries, folders), scan.entries),
            (std::vector<std::string>{"lib (4)", "  Royal (2)", "    king-white.fr3d", "    queen-white.fr3d",
                                      "  pawn-white.fr3d", "  rook-white.fr3d", "nested (4)", "  Horses (2)",
                                      "    knight-white.fr3d", "    knight-white.fr3d", "  bishop-white.fr3d",
                                      "  bishop-white.fr3d"}));

  // The models' header names them all "Фрагмент": the search folds Cyrillic capitals too.
  for (const LibraryEntry& e : scan.entries) EXPECT_TRUE(library_entry_matches(e, library_query("  ФРАГМ ")));
  // The counterpart to the check above: a query that matched everything would pass that one but
  // fail here.
  for (const LibraryEntry& e : scan.entries) EXPECT_FALSE(library_entry_matches(e, library_query("no such model")));
  for (const LibraryEntry& e : scan.entries) {
    EXPECT_NE(library_entry_line(e).find(" mm · holes "), std::string::npos) << library_entry_line(e);
    EXPECT_TRUE(e.thumbnail) << e.name << ": the models carry their preview";
  }
}

// The first two cases differ only in the order of the library folders, which must not matter: the
// deepest one wins, not the first. The others cover a trailing slash, a path outside the library,
// equal names and the file system's root.
TEST(HardwareLibrary, AnEntryIsShownUnderItsDeepestLibraryFolder) {
  struct Case {
    std::vector<std::string> folders;
    std::string path;
    std::vector<std::string> want;
  };
  for (const Case& c : {
           Case{{"/d/Lib", "/d/Lib/Hinges"}, "/d/Lib/Hinges/Blum/h.fr3d", {"Hinges", "Blum"}},
           Case{{"/d/Lib/Hinges", "/d/Lib"}, "/d/Lib/Hinges/Blum/h.fr3d", {"Hinges", "Blum"}},
           Case{{"/d/Lib"}, "/d/Lib/h.fr3d", {"Lib"}},
           Case{{"/d/Lib/"}, "/d/Lib/a/h.fr3d", {"Lib", "a"}},
           Case{{"/d/Lib"}, "/e/Other/h.fr3d", {"/e/Other"}},
           Case{{"/a/Lib", "/b/Lib"}, "/b/Lib/x/h.fr3d", {"Lib", "x"}},  // two libraries of one name share a node
           Case{{"/"}, "/h.fr3d", {"/"}},
       }) {
    EXPECT_EQ(library_item_folders(c.folders, c.path), c.want) << c.path;
  }
}

TEST(HardwareLibrary, SizesSearchAndPlacing) {
  // Both ties go to the even number, 35.5 up to 36 and 34.5 down to 34, and -0.4 must print
  // without a minus sign.
  EXPECT_EQ(format_item_size({0, 0, 0}, {35.5, 12, 48}), (std::array<std::string, 3>{"36", "12", "48"}));
  EXPECT_EQ(format_item_size({0, 0, 0}, {34.5, 0.4, -0.4}), (std::array<std::string, 3>{"34", "0", "0"}));

  // One entry has the word in its name and the other only in its type, so each half of the match
  // is tried alone.
  const LibraryEntry named{.name = "Hinge 110"}, typed{.name = "Blum 71B", .furn_type = "hinge"},
      other{.name = "Handle", .furn_type = "handle"};
  for (const LibraryEntry* e : {&named, &typed}) EXPECT_TRUE(library_entry_matches(*e, library_query(" HINGE\t")));
  EXPECT_FALSE(library_entry_matches(other, library_query("HINGE")));

  // box_min keeps its default of zero, so the upper corner is the size itself, and the empty type
  // brings in the word "model".
  const LibraryEntry sized{.furn_type = "", .holes = 2, .box_max = {35.5, 12, 48}};
  EXPECT_EQ(library_entry_line(sized), "model · 36×12×48 mm · holes 2");
  EXPECT_EQ(library_folder_line(std::vector<std::string>{"/d/Lib"}, LibraryEntry{.path = "/d/Lib/a/b/h.fr3d"}),
            "folder: Lib / a / b");

  const std::optional<json::Value> place = place_params(LibraryEntry{.path = "/d/Lib/h.fr3d"}, 1250.5);
  ASSERT_TRUE(place);
  EXPECT_EQ(json::to_compact(*place), R"({"path":"/d/Lib/h.fr3d","position":[1250.5,0,0]})");
  // The byte 0xff never occurs in UTF-8, so this path cannot become a JSON string.
  EXPECT_FALSE(place_params(LibraryEntry{.path = "/d/\xff.fr3d"}, 0));
}

TEST(HardwareLibrary, AddingAFolderListedWithTheSameTextChangesNothing) {
  test::FakeApp fake;
  test::TestFolder config;
  // Settings are saved under this folder, so whether settings.json exists tells whether a change
  // was saved.
  fake.platform->folder = config.path();
  App& app = fake.app;
  app.settings.library_dirs = {"/d/Lib"};
  fake.platform->dialog_answers.push_back(std::optional<fs::path>("/d/Lib"));
  add_library_folder(app);
  EXPECT_EQ(app.settings.library_dirs, std::vector<std::string>{"/d/Lib"});
  EXPECT_FALSE(fs::exists(config / "settings.json")) << "nothing changed, nothing saved";
  // The same folder with a trailing slash is a different text, so it is appended and saved.
  fake.platform->dialog_answers.push_back(std::optional<fs::path>("/d/Lib/"));
  add_library_folder(app);
  EXPECT_EQ(app.settings.library_dirs, (std::vector<std::string>{"/d/Lib", "/d/Lib/"}));
  EXPECT_TRUE(fs::exists(config / "settings.json"));
  // Both queued answers are used up by now, and the fake dialog then answers as if cancelled.
  add_library_folder(app);  // cancelled
  EXPECT_EQ(app.settings.library_dirs.size(), 2u);
}

}  // namespace
}  // namespace velk
