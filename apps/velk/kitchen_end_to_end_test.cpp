// The kitchen commands through the built `velk design` on one project file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::read_file;
using velk::test::TestFolder;

// The tests refer to this board by its name, and one compares the file with this exact text after
// a refused command, so spacing matters too.
const char* const board_project = R"({
  "format": "velk/2",
  "name": "kitchen",
  "materials": [{"name": "Chipboard 16", "thickness": 16}]
})";

json::Value file_value(const TestFolder& folder) { return json::parse(read_file(folder / "p.velk")).value(); }

// Each call is a separate run in the test's folder, so the relative `p.velk` is that test's file,
// and one call affects the next only through it. `more` goes after the params, as `--lang ru`
// does.
velk::test::Outcome design(const TestFolder& folder, const std::string& command, const std::string& params,
                           std::vector<std::string> more = {}) {
  std::vector<std::string> args{"design", "p.velk", command, params};
  args.insert(args.end(), more.begin(), more.end());
  return velk::test::run_velk(folder.path(), args);
}

TEST(KitchenCommandLine, KitchenAddInBothLanguages) {
  TestFolder folder;
  make_file(folder / "p.velk", board_project);
  ASSERT_EQ(design(folder, "kitchen.add", R"({"kind": "base", "material": "Chipboard 16"})").out, "{\n  \"id\": 1\n}\n");
  // Same params as the first call, so a different name can come only from the language.
  ASSERT_EQ(design(folder, "kitchen.add", R"({"kind": "base", "material": "Chipboard 16"})", {"--lang", "ru"}).status, 0);
  const json::Value project = file_value(folder);
  const json::Array& cabinets = project.find("cabinets")->as_array();
  ASSERT_EQ(cabinets.size(), 2u);
  const json::Value& c = cabinets[0];
  EXPECT_EQ(*c.find("name"), json::Value("Base unit 600"));
  EXPECT_EQ(*cabinets[1].find("name"), json::Value("Нижний модуль 600"));
  // One compact text checks eight fields at once, in the order listed here; apart from the
  // fastener's and shelf's board, the params gave none of these values.
  EXPECT_EQ(json::to_compact(json::Array{*c.find("width"), *c.find("height"), *c.find("depth"), *c.find("plinth"),
                                         *c.find("legs"), *c.find("doors"), *c.find("fastener"), *c.find("shelves")}),
            R"([600.0,820.0,560.0,100.0,true,1,"Confirmat 7x50",[{"height":336.0,"section":0}]])");
}

TEST(KitchenCommandLine, RunLengthsCountertopsAndThePlan) {
  TestFolder folder;
  make_file(folder / "p.velk", board_project);
  // The units reach 1800 + 1200 = 3000 mm against 2999.4, so they are 0.6 mm too long; the message
  // shows both rounded, as 2999 and 1.
  const auto too_long = design(folder, "kitchen.run", R"({"material": "Chipboard 16", "length": 2999.4,
      "base": [{"kind": "base", "width": 1800}, {"kind": "base", "width": 1200}]})");
  EXPECT_EQ(too_long.err, "error: the back wall is 2999 mm: its units reach 3000 mm, 1 mm too long\n");
  EXPECT_EQ(read_file(folder / "p.velk"), board_project);

  // No unit has a width, so each takes 600 mm, and 5 x 600 fills the 3000 mm wall exactly, leaving
  // 0.0 free in the plan.
  const std::string five = R"({"material": "Chipboard 16", "countertop": {"material": "Chipboard 16"}, "length": 3000,
      "base": [{"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"}, {"kind": "base"}]})";
  const std::string before = read_file(folder / "p.velk");
  const auto plan = design(folder, "kitchen.plan", five);
  ASSERT_EQ(plan.status, 0) << plan.err;
  // A second plan must print the same text, and the file must stay as it was: planning stores
  // nothing.
  EXPECT_EQ(design(folder, "kitchen.plan", five).out, plan.out);
  EXPECT_EQ(read_file(folder / "p.velk"), before);
  EXPECT_NE(plan.out.find("\"free\": 0.0"), std::string::npos) << plan.out;

  ASSERT_EQ(design(folder, "kitchen.run", five).status, 0);
  const json::Value project = file_value(folder);
  std::vector<std::string> stretches;
  for (const json::Value& t : project.find("countertops")->as_array())
    stretches.push_back(json::to_compact(*t.find("position")) + " " + json::to_compact(*t.find("length")));
  // The 3000 mm top comes in two stretches that meet at 2400, where the fourth unit ends; 820 is
  // the height of the units.
  EXPECT_EQ(stretches, (std::vector<std::string>{"[0.0,820.0,0.0] 2400.0", "[2400.0,820.0,0.0] 600.0"}))
;
}

TEST(KitchenCommandLine, AChangedUnitLaysTheDecorAgain) {
  TestFolder folder;
  make_file(folder / "p.velk", board_project);
  ASSERT_EQ(design(folder, "kitchen.run", R"({"material": "Chipboard 16", "base": [{"kind": "base"}, {"kind": "base"}],
      "plinth": {"material": "Chipboard 16"}, "wall": [{"kind": "wall"}], "cornice": {"profile": "C"}})").status, 0);
  // Unit 1 grows from 600 to 800 mm after the decor was laid.
  ASSERT_EQ(design(folder, "cabinet.set", R"({"id": 1, "width": 800})").status, 0);
  const json::Value project = file_value(folder);
  EXPECT_EQ(project.find("moldings")->as_array().size(), 1u);
  const json::Array& strips = project.find("objects")->as_array();
  ASSERT_EQ(strips.size(), 2u);
  EXPECT_EQ(json::to_compact(*strips[0].find("frame")->find("origin")), "[0.0,0.0,544.0]");
  // The second strip still starts at 600: widening a unit does not move its neighbour.
  EXPECT_EQ(json::to_compact(*strips[1].find("frame")->find("origin")), "[600.0,0.0,544.0]");
  EXPECT_NE(json::to_compact(*strips[0].find("segs")).find("[800.0,0.0]"), std::string::npos) << "the widened unit's strip";
  // Two plinth strips and one cornice make three; entries left from before the change would raise
  // the count.
  EXPECT_EQ(project.find("kitchen_decor")->find("made")->as_array().size(), 3u);
}

}  // namespace
}  // namespace velk
