/*
 * Runs small JSON texts through the parser and `check_project_format`, comparing the outcome with
 * the exact error text or with acceptance. The rows cover the readable tags, the `panels` rule of
 * the first format, and roots without a usable tag.
 */
#include "core/io/project_files/project_format.h"

#include <string>

#include <gtest/gtest.h>

#include "core/json/text_source.h"

namespace velk {
namespace {

Status check(std::string_view text) {
  // Text that does not parse fails the test here; the empty status returned after it only avoids
  // reading a root that does not exist.
  auto root = json::parse(text);
  EXPECT_TRUE(root) << root.error();
  return root ? check_project_format(*root) : Status{};
}

TEST(ProjectFormat, ReadableTagsAndRefusals) {
  struct Case {
    std::string text;
    std::string error;  // empty: accepted
  };
  // Tags are matched with their case. Of two `format` keys the later counts, so "velk/1" followed
  // by "velk/2" is accepted.
  const Case cases[] = {
      {R"({"format": "velk/2"})", ""},
      {R"({"format": "mirel-works/2"})", ""},
      {R"({"format": "sornel-kits/2"})", ""},
      {R"({"format": "mirel-works/1"})", ""},
      {R"({"format": "mirel-works/1", "panels": []})", ""},
      {R"({"format": "mirel-works/1", "panels": {"a": 1}})", ""},
      {R"({"format": "mirel-works/2", "panels": [{}]})", ""},
      {R"({"format": "mirel-works/1", "panels": [{}]})",
       "an old-format project with parts from a Bazis model: import the model again"},
      {R"({})", "project: unknown format “”"},
      {R"({"format": 2})", "project: unknown format “”"},
      {R"([{"format": "velk/2"}])", "project: unknown format “”"},
      {R"("velk/2")", "project: unknown format “”"},
      {R"({"format": "velk/3"})", "project: unknown format “velk/3”"},
      {R"({"format": "VELK/2"})", "project: unknown format “VELK/2”"},
      {R"({"format": "velk/1", "format": "velk/2"})", ""},
  };
  for (const Case& c : cases) {
    const Status s = check(c.text);
    if (c.error.empty()) EXPECT_TRUE(s) << c.text << ": " << s.error();
    else {
      ASSERT_FALSE(s) << c.text;
      EXPECT_EQ(s.error(), c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace velk
