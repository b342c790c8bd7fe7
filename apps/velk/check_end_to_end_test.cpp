// `velk check` and the design command `check` run as a user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::run_velk;
using velk::test::TestFolder;

FreePanel front_panel(Id id, std::string name, double x, double length) {
  FreePanel p;
  p.id = id;
  p.name = std::move(name);
  p.material = "Chipboard 16";
  p.kind = Kind::Door;
  p.segs = {SegLine{{0, 0}, {length, 0}}, SegLine{{length, 0}, {length, 720}}, SegLine{{length, 720}, {0, 720}},
            SegLine{{0, 720}, {0, 0}}};
  p.frame.origin = {x, 0, 0};
  return p;
}

// Front panels of 16 mm board on a 2800 × 2070 sheet, in the project file's form.
std::string fronts_project(const std::vector<FreePanel>& panels) {
  Project p = new_project("p");
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}};
  for (const FreePanel& panel : panels) p.objects.push_back(Object{panel});
  return save_project(p).value();
}

TEST(VelkCheck, PrintsTheFindingsAndTheirCount) {
  TestFolder folder;
  make_file(folder.path() / "p.velk", fronts_project({front_panel(1, "Front 1", 0, 600), front_panel(2, "Front 2", 300, 600)}));
  auto r = run_velk(folder.path(), {"check", "p.velk"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Overlap: “ Front 1” and “ Front 2” overlap by 300.0 × 720.0 × 16.0 mm\nproblems: 1\n");
  EXPECT_EQ(r.err, "");

  r = run_velk(folder.path(), {"--lang", "ru", "check", "p.velk"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Default panel names are templates of the tables too, so they show in the language asked for.
  EXPECT_EQ(r.out,
            "Пересечение: « Фронтальная 1» и « Фронтальная 2» пересекаются на 300.0 × 720.0 × 16.0 мм\nпроблем: 1\n");

  r = run_velk(folder.path(), {"design", "p.velk", "check"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, R"([
  {
    "kind": "Overlap",
    "message": "“ Front 1” and “ Front 2” overlap by 300.0 × 720.0 × 16.0 mm",
    "parts": [
      0,
      1
    ]
  }
]
)");
}

TEST(VelkCheck, SheetSizesAndFailures) {
  TestFolder folder;
  make_file(folder.path() / "long.velk", fronts_project({front_panel(1, "Front", 0, 2790)}));
  make_file(folder.path() / "fits.velk", fronts_project({front_panel(1, "Front", 0, 2780)}));
  make_file(folder.path() / "bad.velk", std::string("{\"name\": \"\xff\"}"));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {{"check", "long.velk"}, 0, "Oversize: “ Front” 2790.0×720.0 does not fit a 2800×2070 sheet (trim 10 mm)\nproblems: 1\n", ""},
      {{"check", "fits.velk"}, 0, "problems: 0\n", ""},
      {{"design", "fits.velk", "check"}, 0, "[]\n", ""},
      {{"check", "bad.velk"}, 1, "", "error: bad.velk: not UTF-8\n"},
      {{"--lang", "ru", "check", "bad.velk"}, 1, "", "ошибка: bad.velk: не UTF-8\n"},
      {{"check", "model.b3d"}, 1, "", "error: model.b3d: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const auto r = run_velk(folder.path(), c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

}  // namespace
}  // namespace velk
