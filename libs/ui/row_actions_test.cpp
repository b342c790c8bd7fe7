/*
 * Drives the actions button through headless frames: hover text first, then a press and a release
 * that open the popup, then the hover text in another language. The frames share one harness, so
 * each step builds on the state left by the one before.
 */
#include "ui/row_actions.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "core/i18n/language.h"
#include "ui/testing/harness.h"

namespace velk::ui::test {
namespace {

TEST(RowActionsButton, AClickOpensTheCardsEntriesAndTheHoverTextIsTranslated) {
  Harness h;
  int entries_drawn = 0;
  auto frame = [&](bool inside_menu) {
    h.frame([&] {
      ImGui::SetNextWindowPos({20, 20});
      ImGui::SetNextWindowSize({300, 200});
      ImGui::Begin("Card");
      ProbeScope scope("Card");
      row_actions_button("oak", [&] {
        ++entries_drawn;
        ImGui::MenuItem("Delete");
      }, inside_menu);
      ImGui::End();
    });
  };
  // Records the button's place, which move_to needs.
  frame(false);
  EXPECT_EQ(h.widget("Card/oak/…").tooltip, "Delete, replace");
  EXPECT_EQ(entries_drawn, 0);
  h.move_to(h.widget("Card/oak/…"));
  h.press();
  frame(false);
  h.release();
  frame(false);
  frame(false);
  EXPECT_GT(entries_drawn, 0);

  set_language("ru");
  frame(false);
  EXPECT_EQ(h.widget("Card/oak/…").tooltip, "Удалить, заменить");
  // The language outlives this test, so it is put back for those that follow.
  set_language("en");
}

}  // namespace
}  // namespace velk::ui::test
