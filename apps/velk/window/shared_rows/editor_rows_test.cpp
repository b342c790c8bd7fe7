/*
 * Draws one row of every widget kind in a test harness and checks what the probe finds and what
 * the commits receive. Each commit appends a line to `got`, so comparing the whole list at the end
 * also shows that no other row committed anything. The rows refer to `got`, which therefore has to
 * outlive them.
 */
#include "velk/window/shared_rows/editor_rows.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <string>
#include <vector>

#include "core/json/writer.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

// The first entry stores an empty value and shows it as "none".
constexpr std::array<ChoiceEntry, 2> grains = {ChoiceEntry{"", "none"}, ChoiceEntry{"along", "along"}};

// A row of every widget kind; each commit notes what it was given under the row's label.
std::vector<EditorRow> every_kind(std::vector<std::string>& got) {
  // The label is kept as a view, which is enough because the labels passed in are string literals.
  const auto note = [&got](std::string_view label) {
    // Written as compact JSON, so inputs of different types end up as comparable text: the width
    // 900 is noted as "Width 900.0".
    return [&got, label](const RowInput& input, PendingEdits&) { got.push_back(std::string(label) + " " + json::to_compact(input_json(input))); };
  };
  return {
      {"Name", {}, TextRow{"name", "Wardrobe"}, note("Name")},
      {"Width", {}, NumberRow{"width", number_field(NumberField::CabinetSize, 50, 900), 600}, note("Width")},
      {"Doors", {}, CountRow{"doors", 2}, note("Doors")},
      {"Legs", {}, CheckRow{"legs", false}, note("Legs")},
      {"Depth", {}, OptionalNumberRow{"depth", std::nullopt, "cabinet depth"}, note("Depth")},
      {"Origin", {}, PointRow{"origin", Point{1, 2, 3}}, note("Origin")},
      {"Material", {}, NameRow{.key = "material", .current = "Oak", .names = {"Oak", "Ash"}}, note("Material")},
      {"Grain", {}, ValueRow{"grain", "along", grains}, note("Grain")},
      {"Handle", {}, HandleRow{"handle", 128.0}, note("Handle")},
      {"Note", {}, LabelRow{"as written"}, note("Note")},
  };
}

TEST(EditorRows, EveryKindIsDrawnAndANumberKeepsToItsRowsBounds) {
  ui::test::Harness ui;
  std::vector<std::string> got;
  const std::vector<EditorRow> rows = every_kind(got);
  PendingEdits pending;
  const auto body = [&] {
    ImGui::SetNextWindowPos({20, 20});
    ImGui::SetNextWindowSize({700, 600});
    ImGui::Begin("Editor");
    draw_editor_rows(rows, 7, pending);
    ImGui::End();
  };
  ui.frame(body);
  for (const EditorRow& row : rows) EXPECT_TRUE(ui.find(row.label)) << row.label;
  // "depth/on" stands alone because the depth row has no value, while the handle row starts at 128
  // and so shows its centres field too.
  for (const char* widget : {"name", "width", "doors", "legs", "depth/on", "origin/x", "origin/z", "material", "grain",
                             "handle/on", "handle/centres"})
    EXPECT_TRUE(ui.find(widget)) << widget;
  EXPECT_EQ(ui.widget("width").value, "600 mm");

  // Typed above the row's own upper bound (900, not the cabinet sizes' 6000), the width stops there.
  ui.move_to(ui.widget("width"));
  // Press and release fall in different frames, as in a real click, and the frames after them give
  // the field time to open for typing.
  ui.press();
  ui.frame(body);
  ui.release();
  for (int i = 0; i < 3; ++i) ui.frame(body);
  ui.type("2000");
  ui.frame(body);
  // Enter finishes the edit; typing alone commits nothing.
  ui.key(ui::Key::Enter);
  ui.frame(body);
  ui.frame(body);
  // A single entry: 2000 was cut to 900, and the further frame did not commit it again.
  EXPECT_EQ(got, std::vector<std::string>{"Width 900.0"});
}

}  // namespace
}  // namespace velk
