/*
 * Drives the formula field through whole ImGui frames with simulated mouse and keys, and checks
 * the caller's number, the field's response and the probe's record. Each test keeps its number in
 * a local that the draw function captures by reference, so a frame both reads and writes it. Input
 * given to the harness takes effect in the next `frame()`, which is why steps are separated by
 * frames. Only the last test calls the number formatting without a window.
 */
#include "ui/formula_field.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>

#include "app/formula/formula_vars.h"
#include "app/formula/number_fields.h"
#include "core/i18n/language.h"
#include "ui/testing/harness.h"

namespace velk::ui::test {
namespace {

// One field in a window of its own, as an editor's grid draws it; `draw` draws the field.
class FieldFrames {
 public:
  explicit FieldFrames(std::function<FieldResponse()> draw) : draw_(std::move(draw)) {}
  // The translation test switches to Russian while its field lives; going back here lets its next
  // round, and the tests after it, start in English.
  ~FieldFrames() { set_language("en"); }

  // The lookup needs the scope's name and the field's id together, so each draw function has to
  // use the id "field".
  const WidgetRecord& frame() {
    harness_.frame([&] {
      ImGui::SetNextWindowPos({20, 20});
      ImGui::SetNextWindowSize({400, 200});
      ImGui::Begin("Editor");
      ProbeScope scope("Editor");
      last = draw_();
      ImGui::End();
    });
    return harness_.widget("Editor/field");
  }

  // A click on the field: it becomes a text field holding the number, which takes the keyboard.
  void click() {
    harness_.move_to(frame());
    harness_.press();
    frame();
    harness_.release();
    // The button reports its click in the frame after the release, which stores the typing state.
    // The frames after that draw the text field and let it take the keyboard; text typed earlier
    // could miss it.
    frame();
    frame();
    frame();
  }

  // Clicks the field, types into it (all of its text is selected) and leaves it with Enter.
  void type_and_enter(const std::string& text) {
    click();
    harness_.type(text);
    // The number is read and stored in this frame already; Enter then only ends the typing.
    frame();
    harness_.key(Key::Enter);
    frame();
  }

  Harness harness_;
  FieldResponse last;

 private:
  std::function<FieldResponse()> draw_;
};

TEST(FormulaField, TypedTextIsEvaluatedAndPulledIntoTheRange) {
  double thickness = 16;
  FieldFrames f([&] { return formula_field("field", thickness, number_field(NumberField::NewMaterialThickness)); });
  EXPECT_EQ(f.frame().value, "16");
  struct Case {
    std::string typed;
    double want;
  };
  // The range here is 0.1 to 100, so the formula's 382 comes out as 100. "16mm" shows that a unit
  // may follow the number, "2,5" that a comma works as the decimal point.
  for (const Case& c : {Case{"0", 0.1}, Case{"200", 100}, Case{"16mm", 16}, Case{"(800-36)/2", 100}, Case{"2,5", 2.5}}) {
    f.type_and_enter(c.typed);
    EXPECT_DOUBLE_EQ(thickness, c.want) << c.typed;
    EXPECT_EQ(f.frame().value, formula_field_number_text(c.want, 2));
  }
}

TEST(FormulaField, AWholeNumberFieldCutsTheFractionAndKeepsItsRange) {
  std::uint32_t doors = 1;
  FieldFrames f([&] { return formula_field("field", doors, number_field(NumberField::DoorCount)); });
  // The fraction is cut, not rounded: 2.7 gives 2. The range is applied to the double before it
  // becomes unsigned, so -1 ends as 0 and does not wrap to a huge count.
  for (const auto& [typed, want] : {std::pair{"2.7", 2u}, std::pair{"12", 8u}, std::pair{"-1", 0u}}) {
    f.type_and_enter(typed);
    EXPECT_EQ(doors, want) << typed;
  }
  std::uint64_t section = 0;
  FieldFrames shelf([&] { return formula_field("field", section, number_field_up_to(NumberField::ShelfSection, static_cast<double>(2))); });
  for (const auto& [typed, want] : {std::pair{"1", 1u}, std::pair{"2", 2u}, std::pair{"5", 2u}, std::pair{"0", 0u}}) {
    shelf.type_and_enter(typed);
    EXPECT_EQ(section, want) << typed;
  }
  EXPECT_EQ(shelf.frame().value, "section0");
}

TEST(FormulaField, WhatDoesNotEvaluateChangesNothingAndEscapeKeepsWhatWasTaken) {
  double width = 600;
  FieldFrames f([&] { return formula_field("field", width, number_field_from(NumberField::CabinetSize, 50)); });
  f.click();
  // Replaces the selected "600". 59 is above the lower bound of 50, so it is taken as typed.
  f.harness_.type("59");
  f.frame();
  EXPECT_TRUE(f.last.changed);
  EXPECT_EQ(width, 59);
  // Both characters arrive in one frame, so "590" is not read on its own and the number stays at
  // 59 until Backspace removes the plus.
  f.harness_.type("0+");
  EXPECT_FALSE(f.frame().changed);  // "590+" is unfinished
  EXPECT_EQ(width, 59);
  EXPECT_EQ(f.frame().value, "590+");  // the text stays until corrected
  f.harness_.key(Key::Backspace);
  f.frame();
  EXPECT_EQ(width, 590);
  f.harness_.key(Key::Escape);
  f.frame();
  EXPECT_EQ(width, 590);
  EXPECT_EQ(f.frame().value, "590 mm");
}

TEST(FormulaField, ANumberOutsideTheRangeIsPulledInAndReported) {
  double width = 7000;
  FieldFrames f([&] { return formula_field("field", width, number_field_from(NumberField::CabinetSize, 50)); });
  // No input is needed: drawing alone writes 6000 back to `width` and reports a change. The next
  // frame starts from 6000, so it reports none.
  EXPECT_EQ(f.frame().value, "6000 mm");
  EXPECT_TRUE(f.last.changed);
  EXPECT_EQ(width, 6000);
  EXPECT_FALSE(f.frame().changed);
  // Bounds the wrong way round give the lowest.
  double recess = 50;
  // With 20 as lowest and 10 as highest, min(50, 10) is 10 and max(20, 10) is 20.
  FieldFrames inverted([&] { return formula_field("field", recess, number_field(NumberField::Clamped, 20, 10)); });
  EXPECT_EQ(inverted.frame().value, "20 mm");
  EXPECT_EQ(recess, 20);
}

TEST(FormulaField, ADragGoesOnFromTheDraggedNumberUntilItEnds) {
  // The caller stores nothing during the drag, as the editors do.
  std::uint32_t stored = 2;
  std::uint32_t doors = stored;
  FieldFrames f([&] {
    // Overwrites the dragged number before each draw, so a drag can only go on from what the field
    // itself remembers.
    doors = stored;
    return formula_field("field", doors, number_field(NumberField::DoorCount));
  });
  const WidgetRecord field = f.frame();
  const float x = field.rect.x + 20, y = field.rect.y + field.rect.h / 2;
  f.harness_.move(x, y);
  f.harness_.press();
  f.frame();
  // 12 points at 0.25 are 3 steps, from 2 to 5.
  f.harness_.move(x + 12, y);  // a quarter door per point
  f.frame();
  EXPECT_TRUE(f.last.dragging);
  EXPECT_EQ(doors, 5u);
  // Two points are half a step, which is kept as pending travel and changes nothing yet; the next
  // two complete it.
  f.harness_.move(x + 14, y);
  f.frame();
  f.harness_.move(x + 16, y);
  f.frame();
  EXPECT_EQ(doors, 6u);  // two half steps make one
  f.harness_.move(x + 16, y - 8);  // upwards increases too
  f.frame();
  EXPECT_EQ(doors, 8u);  // and stays in the range
  // Back by 12 points takes 3 steps off, from 8 to 5.
  f.harness_.move(x + 4, y - 8);
  f.frame();
  EXPECT_EQ(doors, 5u);
  EXPECT_EQ(f.frame().value, "5");
  EXPECT_FALSE(f.last.drag_ended);
  f.harness_.release();
  // The field still shows its remembered 5 in this frame and forgets it at the end, so this is the
  // one frame in which the caller can store it.
  f.frame();
  EXPECT_TRUE(f.last.drag_ended);
  EXPECT_FALSE(f.last.dragging);
  EXPECT_EQ(doors, 5u);  // what the caller stores now
  // The caller did not store it: from the next frame the field shows the caller's number.
  EXPECT_EQ(f.frame().value, "2");
  EXPECT_FALSE(f.last.drag_ended);
  EXPECT_EQ(doors, 2u);
}

TEST(FormulaField, TheTooltipAndFormulasFollowTheEditorsVariables) {
  double width = 600;
  bool in_editor = true;
  FieldFrames f([&] {
    if (!in_editor) return formula_field("field", width, number_field(NumberField::PanelLength));
    // W is the fixed 600 given here, not the field's current number: after 700 has been stored,
    // W-2*T is still 600 - 32 = 568.
    return with_formula_vars({formula_var("W", 600, "width"), formula_var("H", 720, "height"), formula_var("D", 560, "depth"),
                              formula_var("P", 100, "plinth"), formula_var("T", 16, "material thickness")},
                             [&] { return formula_field("field", width, number_field_from(NumberField::CabinetSize, 50)); });
  });
  EXPECT_EQ(f.frame().tooltip,
            "Click to type a number or a formula: 600-4, (800-36)/2. Drag left or right to change.\n"
            "In a formula you can use: W (Ш) — width (600), H (В) — height (720), D (Г) — depth (560), "
            "P (Ц) — plinth (100), T (Т) — material thickness (16)");
  f.type_and_enter("W+100");
  EXPECT_EQ(width, 700);
  f.type_and_enter("W-2*T");
  EXPECT_EQ(width, 568);
  in_editor = false;
  EXPECT_EQ(f.frame().tooltip, "Click to type a number or a formula: 600-4, (800-36)/2. Drag left or right to change.");
  // Without the variables W has no meaning, so the text does not evaluate and 568 stays.
  f.type_and_enter("W+100");
  EXPECT_EQ(width, 568);
}

TEST(FormulaField, TextsAroundTheNumberAreTranslatedUnlessShownAsWritten) {
  double groove = 5, size = 3;
  std::uint64_t holes = 3, section = 1;
  std::function<FieldResponse()> draws[] = {
      [&] { return formula_field("field", groove, number_field(NumberField::EdgeOpFirst)); },
      [&] { return formula_field("field", size, number_field_with_prefix(NumberField::EdgeOpSize, "R ")); },
      [&] { return formula_field("field", holes, number_field(NumberField::SpareHolesBelow)); },
      [&] { return formula_field("field", section, number_field_up_to(NumberField::DrawerSection, static_cast<double>(2))); },
      [&] { return formula_field("field", size, number_field(NumberField::RotateAngle)); },
  };
  const char* english[] = {"width 5 mm", "R 3 mm", "below 3", "in section1", "3°"};
  // Only a prefix can be exempt from translation: "R " stays as written while the suffix after it
  // still becomes "мм".
  const char* russian[] = {"ширина 5 мм", "R 3 мм", "ниже 3", "in section1", "3°"};
  for (std::size_t i = 0; i < std::size(draws); ++i) {
    FieldFrames f(draws[i]);
    EXPECT_EQ(f.frame().value, english[i]);
    set_language("ru");
    EXPECT_EQ(f.frame().value, russian[i]);
  }
}

TEST(FormulaFieldNumberText, AtMostTheShownDecimalsWithAPoint) {
  EXPECT_EQ(formula_field_number_text(600, 2), "600");
  EXPECT_EQ(formula_field_number_text(0.1, 2), "0.1");
  EXPECT_EQ(formula_field_number_text(1.257, 2), "1.26");
  // Rounds to "-0.00", loses its zeros and point to become "-0", and is then shown without the
  // sign.
  EXPECT_EQ(formula_field_number_text(-0.001, 2), "0");
  // A half is rounded away from zero. With no decimals there is no point in the text, and zeros
  // are stripped only after a point, so 600 would not shrink to 6.
  EXPECT_EQ(formula_field_number_text(2.5, 0), "3");
}

}  // namespace
}  // namespace velk::ui::test
