// The toolbar, the Edit menu and the shortcuts offer undo and redo by one answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "app/command.h"
#include "app/menu_bar.h"
#include "app/shortcut_actions.h"
#include "app/testing/fake_platform.h"
#include "app/toolbar_rows.h"
#include "core/json/testing/json_literal.h"

namespace velk {
namespace {

using test::j;

// Finds the row by its caption. EXPECT_NE records a missing row but does not stop, so the return
// tests the iterator again before reading it.
bool toolbar_enabled(const App& app, std::string_view caption) {
  const std::vector<ToolbarRow> rows = toolbar_rows(app);
  const auto row = std::ranges::find(rows, caption, &ToolbarRow::caption);
  EXPECT_NE(row, rows.end()) << caption;
  return row != rows.end() && row->enabled;
}

// A missing Edit menu and a missing entry both end as a null entry, so one expectation reports
// either and the result is false.
bool edit_menu_enabled(const App& app, std::string_view label) {
  const std::vector<Menu> menus = menu_bar_menus(app);
  const auto edit = std::ranges::find(menus, "Edit", &Menu::title);
  const MenuEntry* entry = edit == menus.end() ? nullptr : find_menu_entry(edit->entries, label);
  EXPECT_NE(entry, nullptr) << label;
  return entry != nullptr && entry->enabled;
}

TEST(CommandEnabled, TheToolbarTheMenuAndTheShortcutsOfferUndoAndRedoAlike) {
  struct Case {
    std::string_view state;
    int added, undone;  // materials added, then steps undone
    bool bazis;
    bool undo, redo;
  };
  const Case cases[] = {
      {"a new project", 0, 0, false, false, false},
      {"one edit", 1, 0, false, true, false},
      {"one edit undone", 1, 1, false, false, true},
      {"two edits, one undone", 2, 1, false, true, true},
      {"a Bazis model", 0, 0, true, false, false},
  };
  for (const Case& c : cases) {
    for (std::string_view name : {"undo", "redo"}) {
      // Each name gets its own app, because the shortcut at the end changes the history: an undo
      // run first would leave a step for redo to find.
      test::FakeApp f;
      for (int i = 0; i < c.added; ++i)
        ASSERT_TRUE(run_document_command(f.app, "material.add", j(i == 0 ? R"({"name":"Oak","thickness":18})"
                                                                          : R"({"name":"Ash","thickness":18})")));
      for (int i = 0; i < c.undone; ++i) ASSERT_TRUE(run_document_command(f.app, "undo", j("{}")));
      // Dropping the history puts the document in the state that command_enabled and
      // run_document_command treat as read-only, without opening a model file.
      if (c.bazis) active_document(f.app).history.reset();
      const bool want = name == "undo" ? c.undo : c.redo;
      const std::string_view caption = name == "undo" ? "Undo" : "Redo";
      EXPECT_EQ(command_enabled(f.app, name), want) << c.state << ": " << name;
      EXPECT_EQ(toolbar_enabled(f.app, caption), want) << c.state << ": " << name;
      EXPECT_EQ(edit_menu_enabled(f.app, caption), want) << c.state << ": " << name;
      // The shortcut acts exactly when it is offered, and says nothing otherwise.
      const std::size_t lines = f.platform->lines.size();
      // The materials are counted only when there is an own project; the Bazis case relies on the
      // log lines alone.
      const std::size_t materials = c.bazis ? 0 : active_project(f.app)->materials.size();
      run_shortcut(f.app, name);
      // run_document_command would log its refusal for a Bazis model, so an unchanged line count
      // shows that the shortcut never got that far.
      EXPECT_EQ(f.platform->lines.size() != lines, want) << c.state << ": " << name;
      if (!c.bazis) {
        // Undo takes one material away and redo puts one back, so either changes the count. With
        // two added and one undone, the count goes from 1 to 0 or from 1 to 2.
        EXPECT_EQ(active_project(f.app)->materials.size() != materials, want) << c.state << ": " << name;
      }
    }
  }
}

}  // namespace
}  // namespace velk
