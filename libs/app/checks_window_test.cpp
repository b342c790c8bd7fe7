#include "app/checks_window.h"

#include <gtest/gtest.h>

#include "app/command.h"
#include "app/document_files.h"
#include "app/intent.h"
#include "app/part_refs.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"

namespace velk {
namespace {

using test::j;

TEST(ChecksWindowSelection, SkipsIndicesBeyondThePartsAndClosingDropsTheFindings) {
  test::FakeApp f;
  ASSERT_TRUE(run_document_command(f.app, "material.add", j(R"({"name":"Chipboard 16","thickness":16})")));
  ASSERT_TRUE(run_document_command(
      f.app, "panel.add", j(R"({"material":"Chipboard 16","plane":"vertical","position":[0,0,0],"size":[560,720]})")));
  ASSERT_EQ(f.app.built_parts.parts->size(), 1u);
  const std::size_t only = 0;
  const std::vector<PartKey> first = part_refs_of_indices(*f.app.built_parts.parts, {&only, 1});

  const std::vector<std::size_t> stale = {5, 0, 1};
  EXPECT_EQ(finding_selection(f.app, stale), first);
  apply(f.app, intent::SelectFinding{stale});
  EXPECT_EQ(active_document(f.app).selected_parts, first);

  f.app.check_findings = std::vector<Issue>{{"Overlap", "x", {0}}};
  apply(f.app, intent::CloseChecks{});
  EXPECT_FALSE(f.app.check_findings);
}

TEST(ChecksWindowSelection, AReadOnlyBazisModelSelectsNothing) {
  test::FakeApp f;
  open_file(f.app, VELK_BAZIS_TESTDATA "/pawn-white.fr3d");
  ASSERT_EQ(active_project(f.app), nullptr);
  EXPECT_EQ(finding_selection(f.app, std::vector<std::size_t>{0}), std::nullopt);
  apply(f.app, intent::SelectFinding{{0}});
  EXPECT_TRUE(active_document(f.app).selected_parts.empty());
}

TEST(ChecksWindowTexts, TitleCountsTheFindingsAndALineJoinsKindAndMessage) {
  EXPECT_EQ(checks_window_title(0), "Model analysis — problems: 0");
  EXPECT_EQ(finding_line({"Overlap", "panels overlap", {}}), "Overlap: panels overlap");
}

}  // namespace
}  // namespace velk
