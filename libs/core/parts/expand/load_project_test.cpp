/*
 * Feeds project texts to `load_project` and checks both ways out: the error for texts that must be
 * refused, and the project for those that load. The refusals come from reading the text as well as
 * from building the design. The other tests cover upgrading older formats and saving a project and
 * loading it back unchanged.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/io/project_files/project_file.h"
#include "core/parts/expand/load_project.h"

namespace velk {
namespace {

// A loadable file of the given format with one base cabinet joined by `fastener`.
std::string cabinet_file(const std::string& format, const std::string& fastener) {
  return R"({"format": ")" + format + R"(", "name": "Kitchen",
    "materials": [{"name": "Board 16", "thickness": 16}],
    "cabinets": [{"id": 7, "name": "Base", "fastener": ")" +
         fastener + R"(", "width": 600, "height": 720, "depth": 560, "material": "Board 16", "plinth": 100}]})";
}

TEST(LoadProject, RefusedFiles) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A format that is not a string, or a root that is not an object, is reported like a missing
  // one, with an empty name. The “Oak” record reads well and fails when built, so its message
  // starts with the cabinet and not with "project:".
  const Case cases[] = {
      {"{}", "project: unknown format “”"},
      {R"({"format": 2, "name": "K"})", "project: unknown format “”"},
      {R"([{"format": "velk/2", "name": "K"}])", "project: unknown format “”"},
      {R"({"format": "velk/3", "name": "K"})", "project: unknown format “velk/3”"},
      {R"({"format": "mirel-works/1", "name": "K", "panels": [{"name": "Side"}]})",
       "an old-format project with parts from a Bazis model: import the model again"},
      {R"({"format": "velk/2"})", "project: missing field `name`"},
      {R"({"format": "velk/2", "name": "K", "cabinets": [{"id": 1, "width": 600, "height": 720, "depth": 560,
         "material": "Oak"}]})",
       "cabinet 1 “”: no material “Oak”"},
      {cabinet_file("velk/2", "Glue"), "no fastener “Glue” in the catalogue"},
  };
  for (const Case& c : cases) {
    auto p = load_project(c.text);
    ASSERT_FALSE(p) << c.text;
    EXPECT_EQ(p.error(), c.error) << c.text;
  }
}

TEST(LoadProject, TextThatIsNotJson) {
  // Empty text, an unclosed object, a trailing comma, and two values in a row.
  for (const char* text : {"", "{", R"({"format": "velk/2",})", "{} {}"}) {
    auto p = load_project(text);
    ASSERT_FALSE(p) << text;
    EXPECT_TRUE(p.error().starts_with("project: ")) << p.error();
    // The parser's wording is left open, but something must follow the prefix.
    EXPECT_GT(p.error().size(), std::string("project: ").size()) << text;
  }
}

// Every readable format loads as the current one, with its former fastener names renamed.
TEST(LoadProject, OlderFormatsAreUpgraded) {
  for (const char* format : {"velk/2", "mirel-works/1", "mirel-works/2", "sornel-kits/2"}) {
    // The name is in Cyrillic, including its “х”, and must come out in Latin letters. The current
    // format is in the list too, so the renaming does not depend on an old format.
    auto p = load_project(cabinet_file(format, "Конфирмат 7х50"));
    ASSERT_TRUE(p) << format << ": " << p.error();
    EXPECT_EQ(p->format, "velk/2") << format;
    ASSERT_EQ(p->cabinets.size(), 1u);
    EXPECT_EQ(p->cabinets[0].fastener, "Confirmat 7x50") << format;
    EXPECT_TRUE(save_project(*p)->starts_with("{\n  \"format\": \"velk/2\",\n")) << format;
  }
  // An empty `panels` list is accepted, unlike the list with one panel in the refused files, and
  // leaves no trace in the project.
  auto old = load_project(R"({"format": "mirel-works/1", "name": "K", "panels": []})");
  ASSERT_TRUE(old) << old.error();
  EXPECT_EQ(*old, new_project("K"));
}

TEST(LoadProject, SavedProjectsLoadEqual) {
  const Project fresh = new_project("Kitchen");
  auto back = load_project(save_project(fresh).value());
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, fresh);

  // Starts from a project with a cabinet, then fills fields the file did not give, so that a field
  // lost in saving or reading shows as a difference.
  auto loaded = load_project(cabinet_file("velk/2", "Confirmat 7x50"));
  ASSERT_TRUE(loaded) << loaded.error();
  Project p = *loaded;
  p.pricing.hardware["Hinge"] = 2.5;
  p.guides = {Guide{.axis = "y", .at = 100}};
  // 7 is the id of the cabinet in the file.
  p.kitchen_built = {7};
  auto again = load_project(save_project(p).value());
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(*again, p) << save_project(p).value() << "\n---\n" << save_project(*again).value();
}

}  // namespace
}  // namespace velk
