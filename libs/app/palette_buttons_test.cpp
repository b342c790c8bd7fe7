/*
 * Checks the button table, the enabling rules, the selected marks and the choice of panel. The
 * fixture puts a project straight into the active document of a fake App, rebuilds the parts and
 * then sets selection, focus or armed tools before asking for the buttons. Buttons are addressed
 * by their position in the table or by icon number, so a reordered table has to be followed here.
 */
#include "app/palette_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/document_files.h"
#include "app/parts.h"
#include "app/part_refs.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"

namespace velk {
namespace {

// The macro must expand to a string literal, since it is joined to the file name at compile time.
const std::filesystem::path bazis_model_path = VELK_BAZIS_TESTDATA "/pawn-white.fr3d";

// The hints of the enabled buttons, in order.
std::vector<std::string_view> enabled_hints(const App& app) {
  // The hints outlive the temporary buttons because they view the constant table, not memory owned
  // by a button.
  std::vector<std::string_view> out;
  for (const PaletteButton& b : palette_buttons(app))
    if (b.enabled) out.push_back(b.hint);
  return out;
}

class PaletteButtons : public ::testing::Test {
 protected:
  test::FakeApp f;
  // Refers into f, which therefore has to be declared before it.
  App& app = f.app;
  // Bypasses the commands, so the parts must be refreshed by hand; otherwise select would search
  // the parts of the previous project.
  void use(Project p) {
    active_document(app).history->project = std::move(p);
    refresh_parts(app);
  }
  // Picks the first part whose object or panel has the id, so one part stands for a whole cabinet.
  // An empty list clears the selection left by the case before.
  void select(std::initializer_list<Id> objects) {
    const auto& parts = *app.built_parts.parts;
    std::vector<std::size_t> indices;
    for (const Id object : objects) {
      const auto it = std::ranges::find_if(parts, [&](const BuiltPart& p) { return p.object == object || p.panel == object; });
      ASSERT_NE(it, parts.end());
      indices.push_back(static_cast<std::size_t>(it - parts.begin()));
    }
    active_document(app).selected_parts = part_refs_of_indices(parts, indices);
  }
};

TEST_F(PaletteButtons, TwentyFourInFiveGroupsInTheTablesOrder) {
  const std::vector<PaletteButton> buttons = palette_buttons(app);
  ASSERT_EQ(buttons.size(), 24u);
  std::vector<std::uint8_t> icons;
  for (const PaletteButton& b : buttons) icons.push_back(b.icon);
  // The numbers are not ascending: 17 follows 13 and 27 follows 29, because the table's order
  // counts and not the icon's number.
  EXPECT_EQ(icons, (std::vector<std::uint8_t>{10, 11, 12, 13, 17, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 27,
                                               7, 8, 45, 46}));
  EXPECT_EQ(buttons[0].group, "Modules");
  EXPECT_EQ(buttons[23].group, "Checks and scripts");
  // Fields left out of the expected action keep their defaults, so the comparison also covers a
  // value or text that should be unset.
  EXPECT_EQ(buttons[8].action, (PaletteAction{.kind = PaletteActionKind::OpeningTool, .text = "door"}));
  EXPECT_EQ(buttons[19].action, (PaletteAction{.kind = PaletteActionKind::SelectionAction, .value = 0}));
}

TEST_F(PaletteButtons, ABazisModelLeavesOnlyLibraryAnalyzeAndRuler) {
  open_file(app, bazis_model_path);
  // The rest of the test relies on the opened model giving no editable project, so it stops here
  // if there is one.
  ASSERT_FALSE(active_project(app));
  EXPECT_EQ(palette_notice(app), "The Bazis model is read-only. Press the lock at the top to edit it.");
  EXPECT_EQ(enabled_hints(app), (std::vector<std::string_view>{
                              "Hardware library (.fr3d): baskets, hinges, runners",
                              "Model analysis: intersections, fasteners off panels, parts larger than the sheet",
                              "Ruler (M): click two points for each measurement — part corners and contour points snap; they "
                              "stay until you leave (Esc or M)"}));
}

TEST_F(PaletteButtons, WithoutMaterialsModulesAndOpeningsWait) {
  use(Project{});
  EXPECT_EQ(palette_notice(app), "First add a material in the “Project” panel — modules need it.");
  const std::vector<PaletteButton> buttons = palette_buttons(app);
  // The first ten rows are the five module buttons and the five opening buttons, which share the
  // Modules rule.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(buttons[i].enabled) << buttons[i].hint;
  EXPECT_TRUE(buttons[11].enabled);   // Fasteners
  EXPECT_TRUE(buttons[21].enabled);   // Script
  EXPECT_TRUE(buttons[23].enabled);   // Guides
  EXPECT_FALSE(buttons[12].enabled);  // Move: nothing selected
  // This project has a material, so the notice goes away and the module buttons turn on.
  use(test::selection_project());
  EXPECT_FALSE(palette_notice(app));
  EXPECT_TRUE(palette_buttons(app)[0].enabled);
}

TEST_F(PaletteButtons, SelectionFocusAndExplode) {
  use(test::selection_project());
  // The four flags are the expected enabled states of buttons 12, 17, 18 and 19.
  struct Case {
    std::initializer_list<Id> selected;
    std::optional<Id> focused;
    bool move, group, explode, remove;
  };
  // Focus without a selection enables Delete alone. A panel inside a block can be moved but not
  // exploded, and adding a cabinet to a free panel is enough to enable Explode.
  for (const Case& c : {Case{{}, std::nullopt, false, false, false, false},
                        Case{{}, test::panel_id, false, false, false, true},
                        Case{{test::panel_id}, std::nullopt, true, true, false, true},
                        Case{{test::panel_id, test::cabinet_id}, std::nullopt, true, true, true, true},
                        Case{{test::nested_panel_id}, std::nullopt, true, true, false, true}}) {
    select(c.selected);
    active_document(app).selected_object = c.focused;
    const std::vector<PaletteButton> b = palette_buttons(app);
    EXPECT_EQ(b[12].enabled, c.move) << c.selected.size();
    EXPECT_EQ(b[17].enabled, c.group) << c.selected.size();
    EXPECT_EQ(b[18].enabled, c.explode) << c.selected.size();
    EXPECT_EQ(b[19].enabled, c.remove) << c.selected.size();
  }
}

TEST_F(PaletteButtons, TheArmedToolsButtonIsSelected) {
  use(test::selection_project());
  const auto selected = [&] {
    std::vector<std::uint8_t> icons;
    for (const PaletteButton& b : palette_buttons(app))
      if (b.selected) icons.push_back(b.icon);
    return icons;
  };
  EXPECT_TRUE(selected().empty());
  app.tools.opening = OpeningTool{.name = "vertical"};
  EXPECT_EQ(selected(), std::vector<std::uint8_t>{15});
  // Resetting the tools disarms the opening, or icon 15 would still be in the next list. The ruler
  // is kept in the App, outside the tools.
  app.tools = ArmedTools{};
  app.tools.modify = ModifyTool::Rotate;
  app.ruler = RulerState{};
  EXPECT_EQ(selected(), (std::vector<std::uint8_t>{24, 45}));
  app.tools.fastener.on = true;
  app.tools.guide = GuideTool{};
  // Icons come in table order, not in the order of arming: the fastener's 21 precedes the
  // transform's 24 although it was armed later.
  EXPECT_EQ(selected(), (std::vector<std::uint8_t>{21, 24, 45, 46}));
}

// Tools are armed from the lowest rank to the highest and none is disarmed, so each new panel has
// to win over those armed before it.
TEST(ToolPanel, GuideThenOpeningThenTransformThenFastener) {
  ArmedTools t;
  EXPECT_EQ(tool_panel(t, true), ToolPanel::None);
  t.fastener.on = true;
  EXPECT_EQ(tool_panel(t, true), ToolPanel::Fastener);
  EXPECT_EQ(tool_panel(t, false), ToolPanel::None);
  t.modify = ModifyTool::Copy;
  EXPECT_EQ(tool_panel(t, false), ToolPanel::Transform);
  t.opening = OpeningTool{};
  EXPECT_EQ(tool_panel(t, true), ToolPanel::Opening);
  // Transform is still armed here, yet the opening tool without an own project gives None instead
  // of falling through to it.
  EXPECT_EQ(tool_panel(t, false), ToolPanel::None);
  t.guide = GuideTool{};
  EXPECT_EQ(tool_panel(t, false), ToolPanel::Guide);
}

}  // namespace
}  // namespace velk
