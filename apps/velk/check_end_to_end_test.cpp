// `velk check` and the design command `check` run as a user runs them.
#include <sys/resource.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::run_program;
using velk::test::run_velk;
using velk::test::TestFolder;

// A closed rectangle, length × 720, whose corner at (0, 0) is moved along x by the frame's origin.
// All panels made here stand in one plane, so two of them overlap exactly where their x ranges do.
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

// The panels cover 0 to 600 and 300 to 900 along x, so they share 300 mm of length and the whole
// height and thickness. A finding is a result and not a failure: the status stays 0 and standard
// error stays empty.
TEST(VelkCheck, PrintsTheFindingsAndTheirCount) {
  TestFolder folder;
  make_file(folder.path() / "p.velk", fronts_project({front_panel(1, "Front 1", 0, 600), front_panel(2, "Front 2", 300, 600)}));
  auto r = run_velk(folder.path(), {"check", "p.velk"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Overlap: “Front 1” and “Front 2” overlap by 300.0 × 720.0 × 16.0 mm\nproblems: 1\n");
  EXPECT_EQ(r.err, "");

  r = run_velk(folder.path(), {"--lang", "ru", "check", "p.velk"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The panels' names are the project's own: the message around them is translated, they are not.
  EXPECT_EQ(r.out, "Пересечение: «Front 1» и «Front 2» пересекаются на 300.0 × 720.0 × 16.0 мм\nпроблем: 1\n");

  // The design command gives the same finding as JSON. Its parts are 0 and 1 although the panels'
  // ids are 1 and 2, so they are not ids.
  r = run_velk(folder.path(), {"design", "p.velk", "check"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, R"([
  {
    "kind": "Overlap",
    "message": "“Front 1” and “Front 2” overlap by 300.0 × 720.0 × 16.0 mm",
    "parts": [
      0,
      1
    ]
  }
]
)");
}

// The limit on both sides: 10 mm trimmed from each end of a 2800 mm sheet leaves 2780, so a front
// of 2780 still fits and one of 2790 does not.
TEST(VelkCheck, SheetSizesAndFailures) {
  TestFolder folder;
  make_file(folder.path() / "long.velk", fronts_project({front_panel(1, "Front", 0, 2790)}));
  make_file(folder.path() / "fits.velk", fronts_project({front_panel(1, "Front", 0, 2780)}));
  // The byte 0xFF cannot occur in UTF-8, so reading must fail before the JSON is looked at.
  make_file(folder.path() / "bad.velk", std::string("{\"name\": \"\xff\"}"));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  // No model.b3d is made in the folder, which gives the case of a missing file. A failed run has
  // status 1 and prints only to standard error.
  const Case cases[] = {
      {{"check", "long.velk"}, 0, "Oversize: “Front” 2790.0×720.0 does not fit a 2800×2070 sheet (trim 10 mm)\nproblems: 1\n", ""},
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

// Copies of one base unit standing in one place, as a paste or a script can leave them.
std::string coincident_cabinets(std::size_t count) {
  Project p = new_project("p");
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4}};
  // Ids and names differ while sizes and place are the same, so every cabinet coincides with every
  // other one.
  for (std::size_t i = 0; i < count; ++i)
    p.cabinets.push_back(Cabinet{.id = Id(i + 1), .name = fmt::format("Base {}", i + 1), .width = 600, .height = 720,
                                 .depth = 560, .material = "Chipboard 16", .plinth = 100, .back = "HDF 4",
                                 .shelves = {Shelf{.section = 0, .height = 300}}, .doors = 1});
  return save_project(p).value();
}

TEST(VelkCheck, CopiesOfACabinetInOnePlaceAreCheckedInSecondsWithAListOfBoundedLength) {
  TestFolder folder;
  make_file(folder.path() / "p.velk", coincident_cabinets(2000));
  const auto start = std::chrono::steady_clock::now();
  // timeout ends a check that runs longer than 120 s and exits with 124, so a hang becomes a
  // failed test with its own message instead of blocking the run.
  const auto r = run_program("/usr/bin/timeout", folder.path(), {"120", VELK_BINARY, "check", "p.velk"});
  const auto took = std::chrono::steady_clock::now() - start;
  // This has to follow the run, because RUSAGE_CHILDREN covers only children that have ended and
  // been waited for. The peak is that of the largest such process, in kilobytes on Linux, so the
  // limit below is 512 MB.
  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  ASSERT_EQ(r.status, 0) << (r.status == 124 ? "still checking after 120 s" : r.err);
  EXPECT_LT(took, std::chrono::seconds(30));
  EXPECT_LT(usage.ru_maxrss, 512 * 1024) << "kB at the peak";
  // Each kind lists at most 1,000 entries, then "… and N more"; the last line counts them all.
  std::map<std::string, std::size_t> lines_of_kind;
  std::size_t problems = 0, lines = 0;
  std::istringstream text(r.out);
  std::string line, last;
  while (std::getline(text, line)) {
    ++lines;
    // Kept before the break, so that after the loop it holds the total line, or the last finding
    // if the total is absent, which then fails the comparison.
    last = line;
    const std::size_t colon = line.find(": ");
    if (line.starts_with("problems: ")) break;
    ASSERT_NE(colon, std::string::npos) << line;
    ++lines_of_kind[line.substr(0, colon)];
    const std::string rest = line.substr(colon + 2);
    // A line "… and 500 more" stands for 500 findings, as stoull stops at the blank after the
    // digits; any other line stands for one. The sum must then equal the printed total.
    problems += rest.starts_with("… and ") ? std::stoull(rest.substr(std::string("… and ").size())) : 1;
  }
  EXPECT_EQ(last, fmt::format("problems: {}", problems));
  // 1,000 listed overlaps and the one line that sums up the rest.
  EXPECT_EQ(lines_of_kind["Overlap"], 1001u);
  for (const auto& [kind, n] : lines_of_kind) EXPECT_LE(n, 1001u) << kind;
  // Every two copies of a part that has a body overlap: far more pairs than lines.
  EXPECT_GT(problems, 2000u * 1999 / 2);
}

}  // namespace
}  // namespace velk
