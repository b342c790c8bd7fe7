/*
 * Runs catalog.save and catalog.load through run_command on real files in a test folder. One test
 * follows a catalogue from one project into another and back into its source, and the other checks
 * the refusals and that they leave the history as it was.
 */
#include "core/design/catalog_commands.h"

#include <gtest/gtest.h>

#include "core/design/testing/commands.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

json::Value path_params(const std::filesystem::path& path) {
  json::Object o;
  o.insert("path", json::Value(path.string()));
  return json::Value(std::move(o));
}

// Flattens success and failure into one string, so a case can state either outcome as plain text.
std::string run_on(ProjectHistory& h, std::string_view name, const std::filesystem::path& path) {
  CommandReply reply = run_command(h, name, path_params(path));
  return reply ? json::to_compact(*reply) : "error: " + reply.error();
}

// Fills currency, hardware prices and collections, so that losing one of them on the way through
// the file shows up in the comparison.
Project priced_project() {
  Project p = test::sample_project();
  p.pricing.currency = "so'm";
  p.pricing.hardware = {{"Hinge", 4}, {"Leg", 1}};
  p.pricing.collections = {Collection{.name = "Line", .material = "MDF 19"}};
  return p;
}

TEST(CatalogCommands, SaveThenLoadKeepsMaterialsBandingsAndPrices) {
  test::TestFolder folder;
  const auto file = folder / "catalog.json";
  ProjectHistory source{priced_project()};
  // The reply text has edges first although the command inserts materials first, so the expected
  // string does not follow the order of insertion.
  ASSERT_EQ(run_on(source, "catalog.save", file), R"({"edges":2,"materials":2})");
  EXPECT_TRUE(test::read_file(file).starts_with("{\n  \"format\": \"velk-catalog/1\""));

  // A project with a changed board, a board of its own and a hardware price the file lacks.
  Project other = test::sample_project();
  // Each change tests one merge rule: the altered price must be overwritten, Oak must survive
  // behind the file's boards, Hinge must go from 7 back to 4, and the Drawer runner must be kept.
  other.materials[0].price = 99;
  other.materials.push_back(Material{.name = "Oak", .thickness = 18});
  other.pricing.hardware = {{"Hinge", 7}, {"Drawer runner", 12}};
  ProjectHistory target{other};
  ASSERT_EQ(run_on(target, "catalog.load", file), "null");
  const Project& p = target.project;
  EXPECT_EQ(p.materials, (std::vector<Material>{source.project.materials[0], source.project.materials[1],
                                                Material{.name = "Oak", .thickness = 18}}));
  EXPECT_EQ(p.edges, source.project.edges);
  Pricing want = source.project.pricing;
  want.hardware["Drawer runner"] = 12;
  EXPECT_EQ(p.pricing, want);

  // Loading into the project it came from changes nothing.
  const Project before = source.project;
  ASSERT_EQ(run_on(source, "catalog.load", file), "null");
  EXPECT_EQ(source.project, before);
}

TEST(CatalogCommands, RefusalsNameThePathAndChangeNothing) {
  test::TestFolder folder;
  const auto other_format = folder / "v2.json";
  test::make_file(other_format, R"({"format": "velk-catalog/2", "materials": [], "edges": [], "pricing": {}})");
  const auto former = folder / "old.json";
  test::make_file(former, R"({"format": "sornel-kits-catalog/1", "materials": [], "edges": [], "pricing": {}})");
  const auto broken = folder / "broken.json";
  test::make_file(broken, "{\"format\": ");
  struct Case {
    std::string name;
    std::filesystem::path path;
    std::string reply;
  };
  // The unknown format is refused, while the former one loads and answers null. The save case
  // fails because the folder "no" does not exist.
  const std::vector<Case> cases = {
      {"catalog.load", other_format, "error: " + other_format.string() + ": not a VELK catalogue"},
      {"catalog.load", folder / "none.json",
       "error: " + (folder / "none.json").string() + ": No such file or directory"},
      {"catalog.save", folder / "no" / "such.json",
       "error: " + (folder / "no" / "such.json").string() + ": No such file or directory"},
      {"catalog.load", former, "null"},
  };
  for (const Case& c : cases) {
    // Every case gets its own history, so the load that succeeds cannot affect another case.
    ProjectHistory h{priced_project()};
    const Project before = h.project;
    EXPECT_EQ(run_on(h, c.name, c.path), c.reply) << c.path;
    // The accepted load is left out because it does change the project: the file's empty pricing
    // replaces the one set up here.
    if (c.reply != "null") {
      EXPECT_EQ(h.project, before) << c.path;
    }
  }
  ProjectHistory h{priced_project()};
  const std::string reply = run_on(h, "catalog.load", broken);
  // Only the start is compared, since the rest is the JSON parser's own wording.
  EXPECT_TRUE(reply.starts_with("error: " + broken.string() + ": ")) << reply;
  EXPECT_EQ(test::run_text(h, "catalog.save", "{}"), "error: the “path” parameter is missing");
}

}  // namespace
}  // namespace velk
