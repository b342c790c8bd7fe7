// The number fields inside the window's real frame: a key typed into a field does not also run a
// shortcut, and the plain number fields of the guide panel take formulas after one click.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "velk/window/testing/app_harness.h"

namespace velk {
namespace {

// The widget of the last frame whose path ends so.
const ui::WidgetRecord* ending(test::AppHarness& h, std::string_view tail) {
  for (const ui::WidgetRecord& w : h.ui.widgets())
    if (w.path.ends_with(tail)) return &w;
  return nullptr;
}

// The 3D view with the guide-line tool armed: its panel's field of the line's place.
struct GuideField {
  test::AppHarness h;
  GuideField() {
    h.frame();
    h.click("3D");
    h.ui.key(Key::G);
    h.frames(3);
  }
  void click_field() {
    const ui::WidgetRecord* field = ending(h, "guide_add_row/field/at");
    ASSERT_NE(field, nullptr);
    h.ui.move_to(*field);
    h.ui.press();
    h.frame();
    h.ui.release();
    h.frame();
  }
  // A key as a keyboard gives it: its press and the character it types.
  void type_key(Key key, std::string_view text) {
    h.ui.key(key);
    h.ui.type(text);
    h.frame();
  }
};

TEST(FieldsFrame, AKeyTypedIntoAFieldRightAfterTheClickRunsNoShortcut) {
  GuideField g;
  ASSERT_TRUE(g.h.app().tools.guide);
  const float yaw = g.h.app().three_d_view.camera.yaw;
  g.click_field();
  // The frames right after the click, before the field's text field has the keyboard, and
  // after: "2" is the left camera's key, "5" the fit's, "1" the front camera's.
  g.type_key(Key::Num2, "2");
  g.type_key(Key::Num5, "5");
  g.type_key(Key::Num1, "1");
  g.type_key(Key::Num2, "2");
  EXPECT_EQ(g.h.app().three_d_view.camera.yaw, yaw);
  g.h.ui.key(Key::Enter);
  g.h.frames(2);
  // What the field took once it had the keyboard.
  EXPECT_EQ(g.h.app().tools.guide->at, 12);
}

TEST(FieldsFrame, TheGuidePanelsPlaceTakesAFormulaAndATextThatDoesNotReadChangesNothing) {
  GuideField g;
  ASSERT_TRUE(g.h.app().tools.guide);
  g.click_field();
  g.h.frames(2);
  g.h.ui.type("1200+34.56");
  g.h.frame();
  g.h.ui.key(Key::Enter);
  g.h.frames(2);
  EXPECT_DOUBLE_EQ(g.h.app().tools.guide->at, 1234.56);
  g.click_field();
  g.h.frames(2);
  g.h.ui.type("12*(");
  g.h.frame();
  g.h.ui.key(Key::Enter);
  g.h.frames(2);
  EXPECT_DOUBLE_EQ(g.h.app().tools.guide->at, 1234.56);
}

}  // namespace
}  // namespace velk
