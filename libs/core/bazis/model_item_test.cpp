/*
 * Checks the item loader, the shape loader and the folder scan through their public functions. Six
 * stored chess pieces give realistic geometry; the other cases build small containers from node
 * trees, write them to a test folder and load them back. Since those trees are known, their names,
 * holes, triangles, boxes and error texts are compared exactly, while the pieces are compared
 * within tolerances.
 */
#include "core/bazis/model_item.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/bazis/testing/model_fixtures.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

using namespace velk::test;
namespace fs = std::filesystem;

// Real hardware models made by the Bazis program: chess pieces turned on a lathe (bodies of
// revolution) with a few flat panels, standing on y = 0.
TEST(LoadModelItem, RealHardwareModelsMakeSense) {
  struct Case {
    const char* file;
    double radius, height;
  };
  const Case cases[] = {{"pawn-white.fr3d", 15, 70},    {"rook-white.fr3d", 20, 70},   {"knight-white.fr3d", 20, 78.27},
                        {"bishop-white.fr3d", 20, 90}, {"queen-white.fr3d", 20, 100}, {"king-white.fr3d", 20, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(VELK_TESTDATA) + "/" + c.file;
    auto item = load_model_item(path);
    ASSERT_TRUE(item) << item.error();
    EXPECT_EQ(item->path, path);
    // All six files carry this same header name, so a match shows that the header wins over the
    // file name.
    EXPECT_EQ(item->name, "Фрагмент");
    EXPECT_EQ(item->furn_type, "");
    ASSERT_TRUE(item->thumbnail);
    EXPECT_EQ(item->thumbnail->size(), 9047u);
    // With no stored triangles, the box checked below has to come from the turned bodies, panels
    // and holes.
    EXPECT_TRUE(item->triangles.empty());
    EXPECT_NEAR(item->box_min[1], 0, 1e-6);
    EXPECT_NEAR(item->box_max[1], c.height, 0.01);
    EXPECT_NEAR(item->box_min[0], -c.radius, 1e-6);
    EXPECT_NEAR(item->box_min[2], -c.radius, 1e-6);
    EXPECT_NEAR(item->box_max[2], c.radius, 1e-6);
    // Only a lower bound: geometry may reach past the radius on the +x side.
    EXPECT_GE(item->box_max[0], c.radius - 1e-6);
  }
}

TEST(LoadModelItem, NameTypeAndThumbnailFromTheHeader) {
  TestFolder dir;
  const auto header = [](std::vector<WNode> article) {
    return obj("Header", {obj("Article", std::move(article)), blob("Thumbnail", "PNG")});
  };
  struct Case {
    const char* file;
    std::vector<WNode> roots;
    std::string name, type;
    std::optional<std::string> thumbnail;
  };
  // In order: no header, so the file name is used; both texts present; a blank name, which falls
  // back to the file name; values of the wrong kind, which are ignored without an error; and a
  // padded name, kept with its spaces.
  const Case cases[] = {
      {"Hinge 35.fr3d", {document({})}, "Hinge 35", "", std::nullopt},
      {"Named.fr3d", {header({str("Name", "Петля Blum"), str("FurnType", "Петли")})}, "Петля Blum", "Петли", "PNG"},
      {"Spaces.fr3d", {header({str("Name", "   ")})}, "Spaces", "", "PNG"},
      {"Byte.fr3d", {header({u8("Name", 5), u8("FurnType", 1)})}, "Byte", "", "PNG"},
      {"Padded.fr3d", {header({str("Name", " Knob ")})}, " Knob ", "", "PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    make_file(dir / c.file, b3d_file(c.roots));
    auto item = load_model_item((dir / c.file).string());
    ASSERT_TRUE(item) << item.error();
    EXPECT_EQ(item->name, c.name);
    EXPECT_EQ(item->furn_type, c.type);
    EXPECT_EQ(item->thumbnail, c.thumbnail);
    EXPECT_EQ(item->box_min, (Point{0, 0, 0}));  // no geometry
    EXPECT_EQ(item->box_max, (Point{0, 0, 0}));
  }
}

TEST(LoadModelItem, BoxHoldsPanelsTrianglesAndHoleEnds) {
  TestFolder dir;
  // The hole and triangle are given in the hardware's own coordinates; the hinge below places them
  // 100 further along x, so x = 10 becomes 110 and x = 5 becomes 105. The 2.5 given here comes
  // back as 5 in the loaded hole.
  WNode entry = hardware_entry(1, {hole({10, 0, 0}, {0, 0, -1}, 2.5, 12)});
  entry.children.push_back(blob("TriData", tri_data_blob({{{{0, 0, 0}, {5, 0, 0}, {0, 8, 0}}}})));
  const WNode model = obj("Model", {hardware("Hinge", 1, {trans({100, 0, 0})}),
                                    panel("Plate", 2, rect_segs(0, 0, 20, 30), {trans({-50, 0, 0})})});
  make_file(dir / "h.fr3d", b3d_file({obj("Document", {model, obj("FurnList", {entry})})}));
  auto item = load_model_item((dir / "h.fr3d").string());
  ASSERT_TRUE(item) << item.error();
  EXPECT_EQ(item->holes, (std::vector<ModelHole>{{{110, 0, 0}, {0, 0, -1}, 5, 12}}));
  EXPECT_EQ(item->triangles, (std::vector<MeshTriangle>{{{{100, 0, 0}, {105, 0, 0}, {100, 8, 0}}}}));
  // The lower x comes from the panel placed at -50, the lower z from the far end of the hole, 12
  // below its mouth.
  EXPECT_EQ(item->box_min, (Point{-50, 0, -12}));
  // The upper x is the hole's 110 and the upper y the panel's 30. Only the panel can give z = 2,
  // since the triangle lies in z = 0 and the hole runs downwards.
  EXPECT_EQ(item->box_max, (Point{110, 30, 2}));
}

// The real pieces carry no triangle data: their shape is their turned bodies and panels, which
// fill the item's box; a model with triangle data is drawn with those alone.
TEST(LoadModelShape, TurnedBodiesAndPanelsWhereThereIsNoTriangleData) {
  for (const char* file : {"pawn-white.fr3d", "rook-white.fr3d", "knight-white.fr3d", "bishop-white.fr3d",
                           "queen-white.fr3d", "king-white.fr3d"}) {
    SCOPED_TRACE(file);
    const std::string path = std::string(VELK_TESTDATA) + "/" + file;
    const auto item = load_model_item(path);
    const auto shape = load_model_shape(path);
    // Reads the error of the load that failed: when the shape is there, it must be the item that
    // is missing.
    ASSERT_TRUE(item && shape) << (shape ? item.error() : shape.error());
    EXPECT_GT(shape->size(), 200u);
    Point lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const MeshTriangle& t : *shape)
      for (const MeshPoint& p : t)
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], double(p[k])), hi[k] = std::max(hi[k], double(p[k]));
    // The item's box holds full circles, the shape 24-sided outlines. At radius 20 the flat sides
    // fall short by at most 20 * (1 - cos 7.5°), about 0.17, well within the 0.5 allowed.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], item->box_min[k], 0.5) << k;
      EXPECT_NEAR(hi[k], item->box_max[k], 0.5) << k;
    }
  }
  TestFolder dir;
  WNode entry = hardware_entry(1, {});
  entry.children.push_back(blob("TriData", tri_data_blob({{{{0, 0, 0}, {5, 0, 0}, {0, 8, 0}}}})));
  const WNode model = obj("Model", {hardware("Hinge", 1, {trans({100, 0, 0})}),
                                    panel("Plate", 2, rect_segs(0, 0, 20, 30), {trans({-50, 0, 0})})});
  make_file(dir / "h.fr3d", b3d_file({obj("Document", {model, obj("FurnList", {entry})})}));
  // The plate is in the file too, yet only the hinge's triangle comes back, moved by 100.
  EXPECT_EQ(load_model_shape((dir / "h.fr3d").string()), (std::vector<MeshTriangle>{{{{100, 0, 0}, {105, 0, 0}, {100, 8, 0}}}}));
  // The same plate without any hardware, so the shape has to be built from the panel.
  const WNode plate = obj("Model", {panel("Plate", 2, rect_segs(0, 0, 20, 30), {trans({-50, 0, 0})})});
  make_file(dir / "p.fr3d", b3d_file({obj("Document", {plate})}));
  const auto slab = load_model_shape((dir / "p.fr3d").string());
  ASSERT_TRUE(slab) << slab.error();
  // Six rectangular sides at two triangles each.
  EXPECT_EQ(slab->size(), 12u);  // two faces and four walls
  EXPECT_FALSE(load_model_shape((dir / "missing.fr3d").string()));
}

TEST(LoadModelItem, FilesThatCannotBeRead) {
  TestFolder dir;
  make_file(dir / "text.fr3d", "not a model");
  // Nothing opens this pipe for writing, so a reader that blocked on it would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe.fr3d").c_str(), 0600), 0);
  const std::string text = (dir / "text.fr3d").string(), missing = (dir / "missing.fr3d").string(),
                    pipe = (dir / "pipe.fr3d").string();
  EXPECT_EQ(load_model_item(text).error(), text + ": b3d: no BZ85 signature (offset 0)");
  EXPECT_EQ(load_model_item(missing).error(), missing + ": No such file or directory");
  EXPECT_EQ(load_model_item(pipe).error(), pipe + ": not a regular file");
  // A folder gives the system's own message, unlike the pipe above.
  EXPECT_EQ(load_model_item(dir.path().string()).error(), dir.path().string() + ": Is a directory");
}

TEST(ScanModelFolder, LoadsFr3dFilesOfTheTreeOnly) {
  TestFolder dir;
  const std::string runner = b3d_file({obj("Header", {obj("Article", {str("Name", "Runner")})})});
  make_file(dir / "a.FR3D", runner);
  // This file and the next two hold a good model under a name that must not match; taking one by
  // mistake would raise the item count above three.
  make_file(dir / "b.fr3dx", runner);
  make_file(dir / "c.b3d", runner);
  make_file(dir / ".fr3d", runner);
  make_file(dir / "sub" / "deeper" / "d.fr3d", runner);
  make_file(dir / "sub" / "e.fr3d", b3d_file({document({})}));
  // The signature alone: it is accepted, and the parser then fails at offset 4, just past it.
  make_file(dir / "sub" / "broken.fr3d", "BZ85");
  // Entering the link would find the same files again and break the counts below.
  fs::create_directory_symlink(dir.path(), dir / "sub" / "loop");  // a link back up is not entered
  const FolderScan scan = scan_model_folder(dir.path().string());
  ASSERT_EQ(scan.items.size(), 3u);
  EXPECT_EQ(scan.items[0].name, "Runner");
  EXPECT_EQ(scan.items[1].name, "Runner");
  EXPECT_EQ(scan.items[2].name, "e");
  // The two items named "Runner" stay in the order the directory listing gave them, which is not
  // fixed, so their paths are sorted before comparing.
  std::vector<std::string> paths{scan.items[0].path, scan.items[1].path};
  std::ranges::sort(paths);
  EXPECT_EQ(paths, (std::vector<std::string>{(dir / "a.FR3D").string(), (dir / "sub/deeper/d.fr3d").string()}));
  EXPECT_EQ(scan.errors, (std::vector<std::string>{(dir / "sub/broken.fr3d").string() + ": b3d: no sections (offset 4)"}));
  // A folder that does not exist gives an empty result, without an error entry.
  EXPECT_EQ(scan_model_folder((dir / "missing").string()), FolderScan{});
}

// The counts agree with what the walks place; past the budget the file is refused before any of
// it is placed.
TEST(LoadModelItem, ModelsThatPlaceTooMuchAreRefused) {
  TestFolder dir;
  // One entry holds 2 holes and 100 triangles, and each hinge that refers to it places them all
  // again. The placed counts thus grow with the number of hinges while the entry is stored once.
  WNode entry = hardware_entry(1, std::vector<WNode>(2, hole({10, 0, 0}, {0, 0, -1}, 2.5, 12)));
  std::vector<std::array<std::array<float, 3>, 3>> triangles(100, {{{0, 0, 0}, {5, 0, 0}, {0, 8, 0}}});
  entry.children.push_back(blob("TriData", tri_data_blob(triangles)));
  const auto file_of = [&](int placements) {
    return b3d_file({obj("Document", {obj("Model", std::vector<WNode>(placements, hardware("Hinge", 1, {}))),
                                      obj("FurnList", {entry})})});
  };
  const B3dFile small = read_b3d(file_of(3)).value();
  // First the counter against the lists really built, then against fixed numbers: 3 hinges make 6
  // holes and 300 triangles. The second check would catch both sides being wrong in the same way.
  EXPECT_EQ(count_placed_hardware(small), (PlacedCounts{model_holes(small).size(), model_hardware_triangles(small).size()}));
  EXPECT_EQ(count_placed_hardware(small), (PlacedCounts{6, 300}));
  // 20000 hinges make exactly 2000000 triangles, the largest number still accepted.
  make_file(dir / "fits.fr3d", file_of(20'000));
  EXPECT_TRUE(load_model_item((dir / "fits.fr3d").string()));
  make_file(dir / "big.fr3d", file_of(20'001));
  const std::string big = (dir / "big.fr3d").string();
  // One hinge more passes the triangle limit while 40002 holes stay below theirs, so exceeding a
  // single limit is enough to refuse the file.
  EXPECT_EQ(load_model_item(big).error(), big + ": the model places 40002 holes and 2000100 triangles; a hardware "
                                                "model may place at most 100000 and 2000000");
}

}  // namespace
}  // namespace velk
