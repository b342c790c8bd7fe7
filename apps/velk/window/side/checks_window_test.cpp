/*
 * Runs the checks window on a fake App and follows a click from a finding's line to the document's
 * selection. The fixture applies all of a frame's intents once the window is drawn. Findings come
 * from a model check of two overlapping panels or are put into `check_findings` by hand; the
 * window is drawn only while that optional holds a value, even an empty list.
 */
#include "velk/window/side/checks_window.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app/command.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "core/json/testing/json_literal.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

using test::j;

// The checks window alone on an App; its intents are applied as the frame would.
struct ChecksWindow {
  test::FakeApp fake;
  ui::test::Harness ui;

  void frame() {
    ui.frame([&] {
      Outbox out;
      show_checks_window(fake.app, out);
      apply_all(fake.app, out);
    });
  }
  // The line has to be drawn before it can be clicked. The frames run during the click apply its
  // intent, so tests can read the App straight after.
  void click(std::string_view path) {
    frame();
    ui.click(path, [&] { frame(); });
  }
};

// The panels differ only in x, 0 against 8. That shift is less than the thickness of 16 and than
// either side, 560 or 720, so they overlap whichever way they face.
void add_overlapping_panels(App& app) {
  ASSERT_TRUE(run_document_command(app, "material.add", j(R"({"name":"Chipboard 16","thickness":16})")));
  for (const char* x : {"0", "8"})
    ASSERT_TRUE(run_document_command(
        app, "panel.add",
        j(std::string(R"({"material":"Chipboard 16","plane":"vertical","position":[)") + x + R"(,0,0],"size":[560,720]})")));
}

TEST(ChecksWindow, AClickOnAnOverlapSelectsBothPanels) {
  ChecksWindow w;
  add_overlapping_panels(w.fake.app);
  run_model_check(w.fake.app);
  ASSERT_TRUE(w.fake.app.check_findings);
  // A reference into the App's optional, with `overlap` an iterator into the same list; both are
  // used only before the click, whose intent changes the App.
  const std::vector<Issue>& findings = *w.fake.app.check_findings;
  const auto overlap = std::ranges::find(findings, std::string("Overlap"), &Issue::kind);
  ASSERT_NE(overlap, findings.end());
  ASSERT_EQ(overlap->parts.size(), 2u);

  // Lines are named by their place in the list, so the index is worked out from the iterator.
  const std::string line = "finding " + std::to_string(overlap - findings.begin());
  w.frame();
  EXPECT_EQ(w.ui.widget("Checks/" + line).value, "Overlap: " + overlap->message);
  EXPECT_FALSE(w.ui.find("Checks/no problems"));
  w.click("Checks/" + line);
  const Document& d = w.fake.app.documents[0];
  ASSERT_EQ(d.selected_parts.size(), 2u);
  EXPECT_NE(d.selected_parts[0], d.selected_parts[1]);
  EXPECT_TRUE(w.fake.app.check_findings);  // the window stays open
}

TEST(ChecksWindow, AFindingWithoutPartsSelectsNothingAndAnEmptyCheckSaysSo) {
  ChecksWindow w;
  add_overlapping_panels(w.fake.app);
  const std::size_t first = 0;
  // Selects the first built part, so that a click which wrongly cleared the selection would show.
  w.fake.app.documents[0].selected_parts = part_refs_of_indices(*w.fake.app.built_parts.parts, {&first, 1});
  const auto before = w.fake.app.documents[0].selected_parts;
  w.fake.app.check_findings = std::vector<Issue>{{"Layout", "a note without parts", {}}};
  w.click("Checks/finding 0");
  EXPECT_EQ(w.fake.app.documents[0].selected_parts, before);

  // An empty list keeps the window open with its label; only a reset optional stops it from being
  // drawn.
  w.fake.app.check_findings = std::vector<Issue>{};
  w.frame();
  EXPECT_TRUE(w.ui.find("Checks/no problems"));
  EXPECT_FALSE(w.ui.find("Checks/finding 0"));
}

// A check with nothing found, closed, then one with a dozen findings: the window opens as high
// as the longer list, not at the first one's sliver.
TEST(ChecksWindow, ReopensAsHighAsItsFindings) {
  ChecksWindow w;
  w.fake.app.check_findings = std::vector<Issue>{};
  for (int i = 0; i < 4; ++i) w.frame();
  w.fake.app.check_findings.reset();
  // Frames without the window make ImGui treat its next one as appearing, which is when the size
  // is set anew.
  for (int i = 0; i < 2; ++i) w.frame();
  std::vector<Issue> findings;
  for (int i = 0; i < 12; ++i) findings.push_back({.kind = "Overlap", .message = "“Side” and “Shelf” overlap"});
  w.fake.app.check_findings = findings;
  for (int i = 0; i < 4; ++i) w.frame();
  const ImGuiWindow* window = ImGui::FindWindowByName("###checks");
  ASSERT_TRUE(window);
  const ui::WidgetRecord& last = w.ui.widget("Checks/finding 11");
  // The bottom edge of the twelfth line must lie within the window's bottom edge.
  EXPECT_LE(last.rect.y + last.rect.h, window->Pos.y + window->Size.y) << window->Size.y;
}

}  // namespace
}  // namespace velk
