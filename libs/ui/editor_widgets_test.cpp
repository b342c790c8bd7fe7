/*
 * Drives the editor widgets through simulated frames, with pointer and key input from the harness,
 * and checks both the probe's records and the values the widgets return. Each test keeps the
 * stored value in a local variable that the draw callback reads every frame. The callbacks never
 * write reports back into it, so a test that needs the new value stored assigns it by hand and
 * draws another frame.
 */
#include "ui/editor_widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/language.h"
#include "ui/testing/harness.h"

namespace velk::ui::test {
namespace {

// The widgets in a window of their own, drawn each frame from what the test stores.
class WidgetFrames {
 public:
  explicit WidgetFrames(std::function<void()> draw) : draw_(std::move(draw)) {}
  // The language outlives the fixture, so a test that switched to Russian would otherwise pass it
  // on to the next one.
  ~WidgetFrames() { set_language("en"); }

  // Draws one frame. The window has a fixed place and size, which lets tests aim the pointer at
  // plain coordinates, and the probe scope gives the widgets paths that begin with "Editor/".
  void frame() {
    h.frame([&] {
      ImGui::SetNextWindowPos({20, 20});
      ImGui::SetNextWindowSize({700, 500});
      ImGui::Begin("Editor");
      ProbeScope scope("Editor");
      draw_();
      ImGui::End();
    });
  }
  // Hands frame() to the harness so that the click can draw the same window.
  void click(std::string_view path) {
    h.click(path, [&] { frame(); });
  }

  Harness h;

 private:
  std::function<void()> draw_;
};

// Covers a label that fits and one that does not. The cut label's tooltip joins its whole text and
// the extra hover text with a line break, while the fitting label without hover text has none.
TEST(FieldLabel, ALongLabelIsCutWithAnEllipsisAndHoversItsWholeText) {
  const std::string long_label = "Groove from the back edge of the back panel of the cabinet";
  WidgetFrames f([&] {
    field_label("Width");
    field_label(long_label, "Hover of its own");
  });
  f.frame();
  const WidgetRecord& shorter = f.h.widget("Editor/Width");
  EXPECT_EQ(shorter.value, "Width");
  EXPECT_EQ(shorter.tooltip, "");
  // Points and the recorded units agree here, so 128 is compared without scaling.
  EXPECT_EQ(shorter.rect.w, field_label_width);
  const WidgetRecord& cut = f.h.widget("Editor/" + long_label);
  ASSERT_TRUE(cut.value);
  EXPECT_TRUE(cut.value->ends_with("…")) << *cut.value;
  EXPECT_LT(ImGui::CalcTextSize(cut.value->c_str()).x, field_label_width + 0.5f);
  EXPECT_EQ(cut.tooltip, long_label + "\nHover of its own");
  // Translated before it is measured.
  set_language("ru");
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/Width").value, "Ширина");
}

// Each edit starts again from "Base", because the reported text goes into `reports` and not into
// `stored`.
TEST(InlineTextEdit, ReportsAFinishedChangeOnce) {
  std::string stored = "Base";
  std::vector<std::string> reports;
  WidgetFrames f([&] {
    if (auto text = inline_text_edit(id_source("cab_name", 7), stored)) reports.push_back(*text);
  });
  f.frame();
  const auto type_and = [&](std::string_view text, Key end) {
    f.click("Editor/cab_name");
    f.h.key(Key::End);
    f.frame();
    // Four presses remove the four letters of "Base". An empty `text` skips the deleting and the
    // typing, leaving an edit without a change.
    for (int i = 0; i < 4 && !text.empty(); ++i) {
      f.h.key(Key::Backspace);
      f.frame();
      f.frame();
    }
    if (!text.empty()) f.h.type(text);
    f.frame();
    f.h.key(end);
    f.frame();
    f.frame();
  };
  type_and("", Key::Enter);  // Enter without a change reports nothing
  EXPECT_TRUE(reports.empty());
  type_and("Sink", Key::Enter);
  EXPECT_EQ(reports, std::vector<std::string>{"Sink"});
  // While typing, the stored text is untouched and the field shows what is typed; Escape keeps it.
  reports.clear();
  type_and("Tall", Key::Escape);
  EXPECT_EQ(reports, std::vector<std::string>{"Tall"});
  EXPECT_EQ(stored, "Base");
  // Cleared and left with a click elsewhere: the empty text.
  reports.clear();
  f.click("Editor/cab_name");
  f.h.key(Key::End);
  f.frame();
  for (int i = 0; i < 4; ++i) {
    f.h.key(Key::Backspace);
    f.frame();
    f.frame();
  }
  // The window spans 20 to 720 across and 20 to 520 down, so this point is inside it but off the
  // field: the press takes the keyboard away without touching another widget.
  f.h.move(600, 400);
  f.h.press();
  f.frame();
  f.h.release();
  f.frame();
  EXPECT_EQ(reports, std::vector<std::string>{""});
  // The kept text is gone after the edit, so the field shows the stored text again.
  EXPECT_EQ(f.h.widget("Editor/cab_name").value, "Base");
}

TEST(NameChooser, ShowsTheStoredNameAndReportsWhatWasPicked) {
  const std::vector<std::string> names = {"Chipboard 16", "MDF 19"};
  std::optional<std::string> stored = "Oak 18";  // not among the names
  std::optional<NameChoice> last;
  WidgetFrames f([&] { last = name_chooser(id_source("edge", 3), stored, names, true); });
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/edge").value, "Oak 18");
  EXPECT_EQ(last, NameChoice{NameUnchanged{}});
  // The first click opens the list, the frame after it draws the rows so that they have records,
  // and the second click picks. `last` is overwritten each frame, hence it is read right after the
  // picking click.
  const auto pick = [&](std::string_view entry) {
    f.click("Editor/edge");
    f.frame();
    f.click("Editor/edge/" + std::string(entry));
    return *last;
  };
  EXPECT_EQ(pick("MDF 19"), NameChoice{NameSet{"MDF 19"}});
  stored = "MDF 19";
  f.frame();
  // Picking the stored name again is no change; the same holds further down for the dash when
  // nothing is stored.
  EXPECT_EQ(pick("MDF 19"), NameChoice{NameUnchanged{}});
  EXPECT_EQ(pick("—"), NameChoice{NameSetNone{}});
  stored.reset();
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/edge").value, "—");
  EXPECT_EQ(pick("—"), NameChoice{NameUnchanged{}});
}

TEST(NameChooser, ShowsWhatEachNameShowsAsButReportsTheStoredName) {
  // The first name differs from its shown text, so the final check can tell which of the two is
  // reported.
  const std::vector<std::string> names = {"Confirmat 7x50\rfor 16 mm", "Dowel 8x30"};
  const std::vector<std::string> shown = {"Confirmat 7x50", "Dowel 8x30"};
  std::optional<std::string> stored = names[1];
  std::optional<NameChoice> last;
  WidgetFrames f([&] { last = name_chooser(id_source("cab_fast", 3), stored, names, false, shown); });
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/cab_fast").value, "Dowel 8x30");
  f.click("Editor/cab_fast");
  f.frame();
  // With `allow_none` false the open list has no dash row.
  EXPECT_EQ(f.h.find("Editor/cab_fast/—"), nullptr);
  f.click("Editor/cab_fast/Confirmat 7x50");
  EXPECT_EQ(last, NameChoice{NameSet{names[0]}});
}

TEST(ValueChooser, ShowsTheLabelOrTheStoredTextAndReportsAnotherValue) {
  constexpr ValueEntry turn[] = {{"0", "0° — on the back wall"}, {"90", "90° — on the left wall"}};
  // Matches neither entry, so the closed list falls back to the stored text itself.
  std::string stored = "45";
  std::vector<std::string> reports;
  WidgetFrames f([&] {
    if (auto v = value_chooser(id_source("turn", 1), stored, turn)) reports.push_back(*v);
  });
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/turn").value, "45");
  f.click("Editor/turn");
  f.frame();
  f.click("Editor/turn/90° — on the left wall");
  EXPECT_EQ(reports, std::vector<std::string>{"90"});
  stored = "90";
  set_language("ru");
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/turn").value, "90° — у левой стены");
  f.click("Editor/turn");
  f.frame();
  // Rows are recorded under their translated label, so the path changes with the language.
  f.click("Editor/turn/90° — у левой стены");
  EXPECT_EQ(reports.size(), 1u);  // the stored value itself
}

TEST(OptionalNumberField, TicksTo500UnticksToOffAndCommitsATypedNumber) {
  std::optional<double> stored;
  std::vector<OptionalNumberChoice> reports;
  WidgetFrames f([&] {
    const OptionalNumberChoice c = optional_number_field("drawer_depth", stored, "cabinet depth");
    if (!std::holds_alternative<NumberUnchanged>(c)) reports.push_back(c);
  });
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/drawer_depth/note").value, "cabinet depth");
  f.click("Editor/drawer_depth/on");
  EXPECT_EQ(reports, std::vector<OptionalNumberChoice>{NumberSet{500}});
  // The note stays until the stored value is set.
  EXPECT_NE(f.h.find("Editor/drawer_depth/note"), nullptr);
  // Plays the caller's part: storing the reported 500 is what replaces the note with the number
  // field.
  stored = 500;
  f.frame();
  EXPECT_EQ(f.h.widget("Editor/drawer_depth/value").value, "500 mm");
  reports.clear();
  f.click("Editor/drawer_depth/value");
  f.frame();
  f.frame();
  f.h.type("450");
  f.frame();
  EXPECT_TRUE(reports.empty());  // nothing while typing
  f.h.key(Key::Enter);
  f.frame();
  EXPECT_EQ(reports, std::vector<OptionalNumberChoice>{NumberSet{450}});
  reports.clear();
  // The value is still set, so this click unticks the box.
  f.click("Editor/drawer_depth/on");
  EXPECT_EQ(reports, std::vector<OptionalNumberChoice>{NumberOff{}});
}

TEST(CoordinateRow, ADragReportsNothingUntilItStopsThenThePoint) {
  Point3 stored = {0, 0, 0};
  std::vector<Point3> reports;
  WidgetFrames f([&] {
    if (auto p = coordinate_row("position", stored)) reports.push_back(*p);
  });
  f.frame();
  // A copy, so the rectangle remains usable while later frames are drawn.
  const WidgetRecord y = f.h.widget("Editor/position/y");
  f.h.move(y.rect.x + 10, y.rect.y + y.rect.h / 2);
  f.h.press();
  f.frame();
  // Four steps of 10 move the pointer 40 in all, and the value follows one for one from 0 to 40.
  for (int i = 1; i <= 4; ++i) {
    f.h.move(y.rect.x + 10 + 10 * i, y.rect.y + y.rect.h / 2);
    f.frame();
  }
  f.frame();  // the control shows the number it held before this frame's travel
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(f.h.widget("Editor/position/y").value, "40");
  f.h.release();
  f.frame();
  EXPECT_EQ(reports, (std::vector<Point3>{{0, 40, 0}}));
  // A drag back to where it started reports nothing.
  reports.clear();
  // The pointer still rests at offset 50, where the first drag ended. Moving to 30 and back to 50
  // gives a net travel of 0, so the value ends at the stored 0 although the drag did finish.
  f.h.press();
  f.frame();
  f.h.move(y.rect.x + 30, y.rect.y + y.rect.h / 2);
  f.frame();
  f.h.move(y.rect.x + 50, y.rect.y + y.rect.h / 2);
  f.frame();
  f.h.release();
  f.frame();
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace velk::ui::test
