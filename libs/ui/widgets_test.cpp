#include "ui/widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "ui/form_widgets.h"
#include "ui/testing/harness.h"

namespace velk::ui::test {
namespace {

// A column 160 wide, as narrow as a side column gets: a second button that does not fit beside
// the first goes below it, a label wider than the column is cut with "…" and read whole on hover,
// and a short one is drawn as it is.
TEST(FittedWidgets, ButtonsAndLabelsStayInsideANarrowColumn) {
  Harness h;
  bool clicked = false;
  const auto frame = [&] {
    return h.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({160, 300});
      ImGui::Begin("Column");
      ProbeScope scope("Column");
      fitted_button("Save as the company catalogue", true, "Materials and prices");
      same_line_if_room(button_width("Load"));
      if (fitted_button("Load")) clicked = true;
      same_line_if_room(button_width("Load the company catalogue"));
      fitted_button("Load the company catalogue##2");
      fitted_label("line", "16 mm, sheet 2800×2070, factor 1.2");
      fitted_label("short", "16 mm");
      ImGui::End();
    });
  };
  frame();
  frame();
  const WidgetRecord& save = h.widget("Column/Save as the company catalogue");
  EXPECT_TRUE(save.value && save.value->ends_with("…")) << save.value.value_or("");
  EXPECT_EQ(save.tooltip, "Save as the company catalogue\nMaterials and prices");
  EXPECT_LE(save.rect.x + save.rect.w, 160);
  const WidgetRecord& load = h.widget("Column/Load");
  EXPECT_GT(load.rect.y, save.rect.y);  // no room beside the first: the next row
  const WidgetRecord& third = h.widget("Column/Load the company catalogue");
  EXPECT_GT(third.rect.y, load.rect.y);
  EXPECT_LE(third.rect.x + third.rect.w, 160);
  const WidgetRecord& line = h.widget("Column/line");
  EXPECT_TRUE(line.value->ends_with("…"));
  EXPECT_EQ(line.tooltip, "16 mm, sheet 2800×2070, factor 1.2");
  EXPECT_LE(line.rect.x + line.rect.w, 160);
  EXPECT_EQ(h.widget("Column/short").value, "16 mm");
  EXPECT_EQ(h.widget("Column/short").tooltip, "");
  h.click("Column/Load", frame);
  EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace velk::ui::test
