// The menu bar inside the window's real frame: a title opens its menu and an entry's click runs
// what the entry queues.
#include <gtest/gtest.h>

#include "app/command.h"
#include "app/window_intents.h"
#include "core/json/testing/json_literal.h"
#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

TEST(MenuFrame, EditUndoRunsTheSameUndoAsItsKey) {
  test::AppHarness h;
  Document& d = active_document(h.app());
  d.history->undo.push_back(d.history->project);
  d.history->project.name = "Changed";
  h.frame();
  h.click("menu/Edit");
  const ui::WidgetRecord& undo = h.ui.widget("menu/Edit/Undo");
  EXPECT_TRUE(undo.enabled);
  const FrameReport r = h.click("menu/Edit/Undo");
  EXPECT_EQ(r.applied, (std::vector<Intent>{intent::RunCommand{"undo", test::j("{}")}}));
  EXPECT_NE(active_project(h.app())->name, "Changed");
  EXPECT_TRUE(d.history->undo.empty());
}

}  // namespace
}  // namespace velk
