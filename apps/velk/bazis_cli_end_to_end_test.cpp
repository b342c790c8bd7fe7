// `velk dump` and `velk import` run as a user runs them, on files built by the test-only writer
// and on real Bazis hardware models.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

#include "core/bazis/testing/model_fixtures.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"
#include "core/model/queries.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/expand/load_project.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using namespace velk::test;

// Root "Root" with a child "Thick" of type 5 holding 16.0; the child's type byte sits at 47.
const std::string two_nodes = b3d_file({obj("Root", {f64("Thick", 16.0)})});

TEST(DumpCli, PrintsTheTreeToTheDepthAsked) {
  TestFolder dir;
  make_file(dir / "f.b3d", two_nodes);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"dump", "f.b3d"}, "Root \n  Thick F64(16.0)\n"},
      {{"dump", "f.b3d", "0"}, "Root \n"},
      {{"dump", "f.b3d", "+0"}, "Root \n"},
      {{"dump", "f.b3d", "1"}, "Root \n  Thick F64(16.0)\n"},
      {{"dump", "f.b3d", "x"}, "Root \n  Thick F64(16.0)\n"},
      {{"dump", "f.b3d", "-0"}, "Root \n  Thick F64(16.0)\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_velk(dir.path(), c.args);
    EXPECT_EQ(r.status, 0) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, "");
  }
}

TEST(DumpCli, ReportsFilesThatAreNoModel) {
  TestFolder dir;
  std::string bad_type = two_nodes;
  bad_type[47] = '\x0A';
  make_file(dir / "t.b3d", "BZ8");
  make_file(dir / "m.b3d", "BZ85");
  make_file(dir / "e.b3d", std::string("BZ85\x01\x00\x00\xFF\x00", 9));
  make_file(dir / "f.b3d", bad_type);
  ASSERT_EQ(::mkfifo((dir / "pipe.b3d").c_str(), 0600), 0);
  struct Case {
    const char* file;
    std::string err;
  };
  const Case cases[] = {
      {"t.b3d", "error: t.b3d: b3d: no BZ85 signature (offset 0)\n"},
      {"m.b3d", "error: m.b3d: b3d: no sections (offset 4)\n"},
      {"e.b3d", "error: e.b3d: b3d: data ends early, 4 bytes needed (offset 9)\n"},
      {"f.b3d", "error: f.b3d: b3d: unknown type 10 of “Thick” (offset 39)\n"},
      {"pipe.b3d", "error: pipe.b3d: not a regular file\n"},
      {"missing.b3d", "error: missing.b3d: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_velk(dir.path(), {"dump", c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_EQ(r.err, c.err);
  }
  // In Russian the whole line is translated.
  const Outcome ru = run_velk(dir.path(), {"--lang", "ru", "dump", "m.b3d"});
  EXPECT_EQ(ru.err, translate_ru("error: m.b3d: b3d: no sections (offset 4)") + "\n");
  EXPECT_NE(ru.err, "error: m.b3d: b3d: no sections (offset 4)\n");
}

TEST(DumpCli, RealHardwareModelsDump) {
  for (const auto& e : std::filesystem::directory_iterator(VELK_BAZIS_TESTDATA)) {
    if (e.path().extension() != ".fr3d") continue;
    TestFolder dir;
    const Outcome r = run_velk(dir.path(), {"dump", e.path().string()});
    EXPECT_EQ(r.status, 0) << e.path();
    EXPECT_TRUE(r.out.starts_with("Header \n  Version U8(8)\n")) << e.path();
    EXPECT_NE(r.out.find("\nDocument \n"), std::string::npos);
    EXPECT_NE(r.out.find("    Name \"Фрагмент\"\n"), std::string::npos);
  }
}

// Two panels of one group and a loose one, of two materials.
std::string small_model() {
  const WNode side = panel("Side", 16, rect_segs(0, 0, 600, 400), {str("Mat", "Chipboard\rC-16")});
  const WNode door = panel("Фасад", 18, rect_segs(0, 0, 700, 400), {str("Mat", "MDF"), trans({0, 0, 400})});
  const WNode shelf = panel("Shelf", 16, rect_segs(0, 0, 600, 300), {str("Mat", "Chipboard\rC-16"), trans({0, 0, 800})});
  return b3d_file({document({group("Carcass", {side, door}), shelf})}, true);
}

TEST(ImportCli, WritesAProjectThatLoadsAndBuilds) {
  TestFolder dir;
  make_file(dir / "m.b3d", small_model());
  const Outcome r = run_velk(dir.path(), {"import", "m.b3d"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "parts 3, materials 2 → m.velk\n");
  auto project = load_project(read_file(dir / "m.velk"));
  ASSERT_TRUE(project) << project.error();
  EXPECT_EQ(project->name, "m");
  EXPECT_EQ(flatten_objects(*project).size(), 3u);
  auto parts = expand_parts(*project);
  ASSERT_TRUE(parts) << parts.error();
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ((*parts)[0].material, "Chipboard\rC-16");
  EXPECT_EQ((*parts)[1].kind, Kind::Door);
  EXPECT_EQ((*parts)[2].box_origin, (Point{0, 0, 800}));

  const Outcome other = run_velk(dir.path(), {"--lang", "ru", "import", "m.b3d", "-o", "out/x.velk"});
  EXPECT_EQ(other.status, 1);  // the folder does not exist
  EXPECT_NE(other.err.find("out/x.velk: "), std::string::npos) << other.err;
  std::filesystem::create_directory(dir / "out");
  const Outcome ru = run_velk(dir.path(), {"--lang", "ru", "import", "m.b3d", "-o", "out/x.velk"});
  EXPECT_EQ(ru.status, 0) << ru.err;
  EXPECT_EQ(ru.out, translate_ru("parts 3, materials 2 → out/x.velk") + "\n");
  EXPECT_EQ(read_file(dir / "out/x.velk"), read_file(dir / "m.velk"));
}

// A placement stored slightly off a rotation is squared; one that is no rotation at all leaves
// its part out, counted, and the written project opens.
TEST(ImportCli, PartsThatCannotBeMadeSoundAreLeftOut) {
  TestFolder dir;
  const auto turned = [](double z, double w) {
    return obj("Trans", {f64("X", 0), f64("Y", 0), f64("Z", 0), f64("Rz", z), f64("Rw", w)});
  };
  const double half = std::sqrt(0.5) * 1.0001;
  const WNode near = panel("Near", 16, rect_segs(0, 0, 600, 400), {str("Mat", "Oak"), turned(half, half)});
  const WNode sheared = panel("Sheared", 16, rect_segs(0, 0, 600, 400), {str("Mat", "Oak"), turned(1, 1)});
  const WNode plain = panel("Plain", 16, rect_segs(0, 0, 600, 300), {str("Mat", "Oak"), trans({0, 0, 800})});
  make_file(dir / "m.b3d", b3d_file({document({near, sheared, plain})}, true));
  const Outcome r = run_velk(dir.path(), {"import", "m.b3d"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "parts left out, their position or contour cannot be made sound: 1\nparts 2, materials 1 → m.velk\n");
  auto project = load_project(read_file(dir / "m.velk"));
  ASSERT_TRUE(project) << project.error();
  auto parts = expand_parts(*project);
  ASSERT_TRUE(parts) << parts.error();
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].name, "Near");
  EXPECT_NEAR((*parts)[0].box_size[0], 400, 0.5);  // turned by a quarter, near enough
}

TEST(ImportCli, AProjectIsNotOverwrittenByDefault) {
  TestFolder dir;
  make_file(dir / "m.b3d", small_model());
  ASSERT_EQ(run_velk(dir.path(), {"import", "m.b3d"}).status, 0);
  const std::string before = read_file(dir / "m.velk");
  const Outcome refused = run_velk(dir.path(), {"import", "m.velk"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "error: the output would overwrite “m.velk”: give -o\n");
  EXPECT_EQ(read_file(dir / "m.velk"), before);
  const Outcome again = run_velk(dir.path(), {"import", "m.velk", "-o", "n.velk"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "parts 3, materials 2 → n.velk\n");
  const Outcome broken = run_velk(dir.path(), {"import", "e.b3d"});
  EXPECT_EQ(broken.err, "error: e.b3d: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "e.velk"));
}

}  // namespace
}  // namespace velk
