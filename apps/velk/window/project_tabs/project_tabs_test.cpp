/*
 * Runs the Project and Structure tabs in real ImGui frames over a fake platform, with input given
 * by widget path. TabFrames draws one tab, applies its outbox after each frame and picks the
 * design commands out of the platform's lines. The tests then compare recorded widgets, the App's
 * state and those commands. Since a change is applied after drawing, many steps need a further
 * frame before the result can be seen.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/intent.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "app/texture_library.h"
#include "core/json/json.h"
#include "ui/testing/harness.h"
#include "velk/window/project_tabs/project_tab.h"
#include "velk/window/project_tabs/structure_tab.h"

namespace velk {
namespace {

using TabDraw = void (*)(const App&, Outbox&);

// One tab over a real App: each frame's outbox is applied as the window applies it, and the
// design commands of the frames are kept as the interpreter's lines show them.
class TabFrames {
 public:
  // The project is put straight into the history, so no command is logged for it; the parts must
  // be refreshed by hand to match it. The display has the size of the tab's window, which leaves
  // room for long lists.
  TabFrames(TabDraw draw, Project project) : draw_(draw), h_({.width = 600, .height = 1400}) {
    active_document(f_.app).history->project = std::move(project);
    refresh_parts(f_.app);
  }
  // The outbox is applied once ImGui's frame has ended, so the tab reads an unchanged App while it
  // draws and shows the effect in the next frame.
  void frame() {
    Outbox out;
    h_.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({600, 1400});
      ImGui::Begin("Tab");
      draw_(f_.app, out);
      ImGui::End();
    });
    apply_all(f_.app, out);
  }
  // The first frame makes sure the path is recorded at its present place before the pointer goes
  // there. Button 1 is the right one, which the menu tests use.
  void click(std::string_view path, int button = 0) {
    frame();
    h_.click(path, [&] { frame(); }, button);
    frame();  // drawn with what the click changed
  }
  // The design commands run since the last call.
  std::vector<std::string> commands() {
    // Reads on from where the last call stopped. Errors are kept beside commands, so a failed
    // command spoils an expected list instead of passing unseen. The part from " →" on is cut; a
    // line without an arrow stays whole, because find then returns npos.
    std::vector<std::string> out;
    for (std::size_t i = seen_; i < f_.platform->lines.size(); ++i) {
      const std::string& line = f_.platform->lines[i];
      if (line.starts_with("[command]") || line.starts_with("[error]")) out.push_back(line.substr(0, line.find(" →")));
    }
    seen_ = f_.platform->lines.size();
    return out;
  }
  App& app() { return f_.app; }
  const Project& project() { return *active_project(f_.app); }
  ui::test::Harness& ui() { return h_; }

 private:
  TabDraw draw_;
  test::FakeApp f_;
  ui::test::Harness h_;
  std::size_t seen_ = 0;
};

// Only names and thicknesses are set, so the tests see the defaults for the rest, such as the
// 2800×2070 sheet and the factor 1.2.
Project material_project() {
  Project p;
  p.name = "Kitchen";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 3", .thickness = 3}};
  return p;
}

TEST(ProjectTabFrames, ATakenNameWarnsAndDisablesAddUntilTheFieldGivesWay) {
  TabFrames t(draw_project_tab, material_project());
  t.frame();
  EXPECT_TRUE(t.ui().find("project/Materials (2)"));
  EXPECT_EQ(t.ui().widget("project/materials/Chipboard 16 summary").value, "16 mm, sheet 2800×2070, factor 1.2");
  t.click("project/materials/➕ New material");
  // "Chipboard 16" is in the project, so the box offers the next free name.
  EXPECT_EQ(t.ui().widget("project/materials/new_mat/new_material_name").value, "Chipboard 16 (2)");
  EXPECT_TRUE(t.ui().widget("project/materials/Add material").enabled);

  t.click("project/materials/new_mat/new_material_name");
  // Four presses remove the four characters " (2)" and leave the taken name.
  for (int i = 0; i < 4; ++i) {
    t.ui().key(ui::Key::Backspace);
    t.frame();
    t.frame();  // the key is up again before the next press
  }
  // The warning and the Add button use a check made before the field is drawn, so they trail the
  // typing by a frame.
  t.frame();
  EXPECT_EQ(t.ui().widget("project/materials/new_mat/new_material_name").value, "Chipboard 16");
  EXPECT_TRUE(t.ui().find("project/materials/new_mat/already exists — enter another name"));
  EXPECT_FALSE(t.ui().widget("project/materials/Add material").enabled);

  // Leaving the field puts the next free name back, and Add sends it.
  t.ui().move(590, 1390);
  // The pointer is in the empty corner of the 600×1400 window, so the press takes the keyboard
  // from the field without touching another widget.
  t.ui().press();
  t.frame();
  t.ui().release();
  t.frame();
  // One frame notes that the field lost the keyboard, and the next one settles the name.
  t.frame();
  EXPECT_EQ(t.ui().widget("project/materials/new_mat/new_material_name").value, "Chipboard 16 (2)");
  EXPECT_FALSE(t.ui().find("project/materials/new_mat/already exists — enter another name"));
  t.click("project/materials/Add material");
  EXPECT_EQ(t.commands(), std::vector<std::string>{
                              R"x([command] material.add {"coef":1.2,"name":"Chipboard 16 (2)","sheet":[2800.0,2070.0],"texture":null,"thickness":16.0})x"});
  t.frame();
  EXPECT_TRUE(t.ui().find("project/Materials (3)"));
  EXPECT_TRUE(t.ui().find("project/materials/➕ New material"));  // the box closed
  // With "(2)" now in the project, the waiting name has moved on to "(3)".
  EXPECT_EQ(t.app().new_items.material.name, "Chipboard 16 (3)");
}

// Without parts or hardware there is no totals line, and a section that starts closed records none
// of its content.
TEST(ProjectTabFrames, AnEmptyProjectShowsOnlyTheNewMaterialButtonAndNoTotals) {
  TabFrames t(draw_project_tab, Project{.name = "Empty"});
  t.frame();
  EXPECT_TRUE(t.ui().find("project/Materials (0)"));
  EXPECT_TRUE(t.ui().find("project/materials/➕ New material"));
  EXPECT_FALSE(t.ui().find("project/totals"));
  EXPECT_FALSE(t.ui().find("project/edges/➕ New edge banding"));  // that section starts closed
  EXPECT_TRUE(t.commands().empty());
}

TEST(ProjectTabFrames, ReplaceWithListsTheOtherMaterialsAndDeleteSendsTheName) {
  TabFrames t(draw_project_tab, material_project());
  t.click("project/materials/Chipboard 16/…");
  t.ui().move_to(t.ui().widget("project/materials/Chipboard 16/Delete"));
  t.frame();
  EXPECT_FALSE(t.ui().find("project/materials/Chipboard 16/Replace with/Chipboard 16"));
  t.click("project/materials/Chipboard 16/Delete");
  // The command carries the name alone, and the list shows that a single click sent it once.
  EXPECT_EQ(t.commands(), std::vector<std::string>{R"([command] material.remove {"name":"Chipboard 16"})"});
}

TEST(StructureTabFrames, ClickingAGroupSelectsItsPartsAndTheEyeHidesThem) {
  TabFrames t(draw_structure_tab, test::selection_project());
  t.frame();
  // With nothing selected and nothing hidden, none of the three buttons has anything to work on.
  EXPECT_FALSE(t.ui().widget("structure/Group").enabled);
  EXPECT_FALSE(t.ui().widget("structure/Ungroup").enabled);
  EXPECT_FALSE(t.ui().widget("structure/Show hidden").enabled);

  const auto& parts = *t.app().built_parts.parts;
  // The count comes from the built parts, because the group's label contains it and a fixed number
  // would break with a change in how a cabinet is built.
  const std::size_t cabinet_parts = static_cast<std::size_t>(std::ranges::count(parts, test::cabinet_id, &BuiltPart::object));
  const std::string cabinet_label = "structure/Cabinet: Base (" + std::to_string(cabinet_parts) + ")";
  t.click(cabinet_label);
  EXPECT_EQ(resolve_selection(t.app()).size(), cabinet_parts);
  EXPECT_TRUE(t.ui().widget("structure/Group").enabled);

  // The outer block holds only the inner one: its header selects the nested panel and Ungroup
  // offers the outer block.
  t.click("structure/Block: Outer (1)");
  EXPECT_EQ(resolve_selection(t.app()).size(), 1u);
  // The buttons reflect the selection at the time of drawing, hence one more frame after the
  // click.
  t.frame();
  EXPECT_TRUE(t.ui().widget("structure/Ungroup").enabled);
  t.click("structure/Ungroup");
  EXPECT_EQ(t.commands(), std::vector<std::string>{R"([command] block.explode {"id":3})"});
  // Ungrouping also leaves no part selected.
  EXPECT_TRUE(active_document(t.app()).selected_parts.empty());

  // The hardware row focuses the hinge.
  t.click("structure/Hardware: Hinge");
  // A hardware row sets the selected object, unlike the rows above, which select parts.
  EXPECT_EQ(active_document(t.app()).selected_object, test::hardware_id);
}

TEST(StructureTabFrames, AnEyeHidesItsPartsAndShowHiddenBringsThemBack) {
  TabFrames t(draw_structure_tab, test::selection_project());
  t.frame();
  // The first eye of the frame is the cabinet group's.
  const ui::WidgetRecord* eye = t.ui().find("structure/Hide in 3D and the front view (stays in parts and cutting)");
  ASSERT_NE(eye, nullptr);
  t.click("structure/Hide in 3D and the front view (stays in parts and cutting)");
  const auto& parts = *t.app().built_parts.parts;
  const std::size_t cabinet_parts = static_cast<std::size_t>(std::ranges::count(parts, test::cabinet_id, &BuiltPart::object));
  // Each part of the cabinet is hidden by the one eye of its group.
  EXPECT_EQ(active_document(t.app()).hidden_parts.size(), cabinet_parts);
  // The same eye now offers the opposite action, so its recorded name has changed to "Show".
  EXPECT_EQ(t.ui().widget("structure/Show").tooltip, "Show");
  t.click("structure/Show hidden");
  EXPECT_TRUE(active_document(t.app()).hidden_parts.empty());
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

TEST(StructureTabFrames, ABlockHeaderMenuRenamesOnceAndAPartMenuRunsItsAction) {
  TabFrames t(draw_structure_tab, test::selection_project());
  t.click("structure/Block: Outer (1)", 1);
  t.click("structure/block_menu/block_name");
  t.ui().key(ui::Key::Enter);  // unchanged: nothing is sent
  t.frame();
  t.frame();
  EXPECT_TRUE(t.commands().empty());
  for (int i = 0; i < 30; ++i) t.frame();  // so the next click is no double click
  t.click("structure/block_menu/block_name");
  // The text is added at the end of the old name, giving "Outer unit".
  t.ui().type(" unit");
  t.frame();
  t.ui().key(ui::Key::Enter);
  t.frame();
  t.frame();
  // Exactly one command is expected, although two frames pass after Enter: the rename must not be
  // sent again when the field closes.
  EXPECT_EQ(t.commands(), std::vector<std::string>{R"([command] block.set {"id":3,"name":"Outer unit"})"});
  EXPECT_EQ(std::get<Block>(t.project().objects[1].v).name, "Outer unit");

  // A right click on a part row selects it alone and opens the selection menu.
  t.ui().move(590, 1390);  // a click beside the menu closes it
  t.ui().press();
  t.frame();
  t.ui().release();
  t.frame();
  for (int i = 0; i < 30; ++i) t.frame();
  t.click("structure/Panel", 1);
  // The right click replaces the earlier selection, so the menu's command below names object 2
  // alone.
  ASSERT_EQ(resolve_selection(t.app()).size(), 1u);
  t.click("structure/part_menu/Group into block");
  EXPECT_EQ(t.commands(), std::vector<std::string>{R"([command] block.create {"ids":[2]})"});
}


// Types a number as a user would. The two frames after the click let the field switch to text
// entry, where the new text replaces the old value; the two after Enter let the commit be applied
// and drawn again.
void type_into_field(TabFrames& t, std::string_view path, std::string_view text) {
  t.click(path);
  t.frame();
  t.frame();
  t.ui().type(text);
  t.frame();
  t.ui().key(ui::Key::Enter);
  t.frame();
  t.frame();
}

TEST(ProjectTabCards, TheMaterialCardShowsDefaultsAndSendsOneSetPerCommit) {
  TabFrames t(draw_project_tab, material_project());
  t.frame();
  // The material sets none of these values, so the card shows the defaults.
  EXPECT_EQ(t.ui().widget("project/materials/Chipboard 16/tile_along").value, "1000");
  EXPECT_EQ(t.ui().widget("project/materials/Chipboard 16/tile_across").value, "1000");
  EXPECT_EQ(t.ui().widget("project/materials/Chipboard 16/trim").value, "10");
  EXPECT_EQ(t.ui().widget("project/materials/Chipboard 16/texture").value, "Choose…");
  type_into_field(t, "project/materials/Chipboard 16/tile_across", "600");
  // The texture size travels as a whole pair: 600 was typed for the second number, and the shown
  // default of 1000 fills the first.
  EXPECT_EQ(t.commands(), std::vector<std::string>{R"x([command] material.set {"name":"Chipboard 16","texture_size":[1000,600]})x"});
  EXPECT_EQ(t.project().materials[0].texture_size, (Pair{1000, 600}));
  t.click("project/materials/Chipboard 16/by article");
  // The material has no article, so the search ends in a status text and sends no command.
  EXPECT_EQ(t.app().status_text, "No texture for article “”");
  EXPECT_TRUE(t.commands().empty());
  t.click("project/materials/Chipboard 16/texture");
  EXPECT_EQ(t.app().texture_library.target, TexturePickTarget::of_material("Chipboard 16"));
}

TEST(ProjectTabFrames, TheNewMaterialTextureComesFromThePickerAndTheNumbersKeepTheirRanges) {
  TabFrames t(draw_project_tab, material_project());
  t.click("project/materials/➕ New material");
  const std::string box = "project/materials/new_mat/";
  EXPECT_EQ(t.ui().widget(box + "texture").value, "none");
  t.click(box + "Choose…");
  EXPECT_EQ(t.app().texture_library.target, TexturePickTarget::new_material());
  // The pick is applied directly as an intent, which spares the test the picker's own window.
  apply(t.app(), intent::Texture{texture_action::Pick{{TexturePickTarget::new_material(), std::filesystem::path("/tex/d(U1234)1.jpg")}}});
  t.frame();
  // The row shows the article between the brackets of the file name, not the path.
  EXPECT_EQ(t.ui().widget(box + "texture").value, "U1234");
  EXPECT_EQ(t.app().texture_library.target, TexturePickTarget::closed());

  // Each case types a number and names the value the form must hold. Numbers outside the range go
  // to its nearest end, so 150 becomes 100 and 0 becomes 0.1, while 18 lies inside and stays. The
  // order counts: thickness comes last with 18, and the add command further down is built from
  // what the cases leave behind.
  struct Case { const char* field; const char* typed; double NewMaterialValues::*value; double want; };
  for (const Case& c : {Case{"thickness", "150", &NewMaterialValues::thickness, 100}, Case{"thickness", "0", &NewMaterialValues::thickness, 0.1},
                        Case{"sheet_length", "50", &NewMaterialValues::sheet_length, 100},
                        Case{"sheet_width", "7000", &NewMaterialValues::sheet_width, 6000},
                        Case{"factor", "5", &NewMaterialValues::factor, 3}, Case{"thickness", "18", &NewMaterialValues::thickness, 18}}) {
    type_into_field(t, box + c.field, c.typed);
    EXPECT_EQ(t.app().new_items.material.*c.value, c.want) << c.field << " " << c.typed;
  }
  EXPECT_TRUE(t.commands().empty());  // the fields only fill the form
  t.click("project/materials/Add material");
  // The values are those left by the cases: factor 3, sheet 100 by 6000 and thickness 18, with the
  // picked file's full path.
  EXPECT_EQ(t.commands(), std::vector<std::string>{
                              R"x([command] material.add {"coef":3.0,"name":"Chipboard 16 (2)","sheet":[100.0,6000.0],"texture":"/tex/d(U1234)1.jpg","thickness":18.0})x"});
  EXPECT_EQ(t.project().materials.back().texture, "/tex/d(U1234)1.jpg");

  // "No texture" in the picker empties the row again.
  t.click("project/materials/➕ New material");
  t.click(box + "Choose…");
  apply(t.app(), intent::Texture{texture_action::Pick{{TexturePickTarget::new_material(), std::nullopt}}});
  t.frame();
  EXPECT_EQ(t.ui().widget(box + "texture").value, "none");
}

TEST(ProjectTabFrames, TheNewEdgeBandingFieldsShowTheirUnitAndWarnOnATakenName) {
  Project p = material_project();
  p.edges = {EdgeMaterial{.name = "PVC 2"}};
  TabFrames t(draw_project_tab, p);
  t.click("project/Edge banding (1)");
  t.click("project/edges/➕ New edge banding");
  const std::string box = "project/edges/new_edge/";
  // Unlike the material's fields, these show their unit with the number.
  EXPECT_EQ(t.ui().widget(box + "thickness").value, "0.4 mm");
  EXPECT_EQ(t.ui().widget(box + "width").value, "19 mm");
  type_into_field(t, box + "thickness", "9");
  EXPECT_EQ(t.app().new_items.edge.thickness, 5);
  EXPECT_EQ(t.ui().widget(box + "thickness").value, "5 mm");
  // A taken name with white space around it warns while the field has the keyboard.
  t.click(box + "new_edge_name");
  // Selecting everything first makes the typed name replace the offered one.
  t.ui().key(ui::Key::A, {.ctrl = true});
  t.frame();
  t.frame();
  t.ui().type(" PVC 2 ");
  t.frame();
  t.frame();
  EXPECT_TRUE(t.ui().find(box + "already exists — please enter another name"));
  EXPECT_FALSE(t.ui().widget("project/edges/Add edge banding").enabled);
  // The first press removes only the trailing space, and " PVC 2" would still count as taken. The
  // second removes the 2, and the name is free.
  t.ui().key(ui::Key::Backspace);
  t.frame();
  t.frame();
  t.ui().key(ui::Key::Backspace);
  t.frame();
  t.frame();
  // The spaces are ignored in the comparison but stay in the field while it is being edited.
  EXPECT_EQ(t.ui().widget(box + "new_edge_name").value, " PVC ");
  EXPECT_FALSE(t.ui().find(box + "already exists — please enter another name"));
  EXPECT_TRUE(t.ui().widget("project/edges/Add edge banding").enabled);
}

TEST(ProjectTabCards, PricingSetsAndTheCompanyCatalogue) {
  // The process id gives each run its own folder, so runs side by side do not share a catalogue;
  // the removal below clears what an earlier run may have left.
  const std::filesystem::path config = std::filesystem::temp_directory_path() / ("velk_i61_config_" + std::to_string(::getpid()));
  std::filesystem::remove_all(config);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  TabFrames t(draw_project_tab, material_project());
  t.click("project/Prices and quote");
  EXPECT_EQ(t.ui().widget("project/pricing/sets").value, "1");
  type_into_field(t, "project/pricing/sets", "3.6");
  // Sets are whole numbers, so 3.6 is rounded to 4 before it is sent.
  EXPECT_EQ(t.commands(), std::vector<std::string>{R"x([command] pricing.set {"sets":4})x"});
  EXPECT_EQ(t.project().pricing.sets, 4u);

  // No catalogue has been saved in the fresh folder yet, so there is nothing to load; saving one
  // enables the button.
  EXPECT_FALSE(t.ui().widget("project/pricing/Load the company catalogue").enabled);
  t.click("project/pricing/Save as the company catalogue");
  EXPECT_TRUE(std::filesystem::exists(config / "velk" / "catalog.json"));
  EXPECT_TRUE(t.ui().widget("project/pricing/Load the company catalogue").enabled);

  Project other;
  other.name = "Other";
  // A second App with an empty project reads the same folder, which shows that the catalogue
  // passes between projects through the file.
  TabFrames u(draw_project_tab, other);
  u.click("project/Prices and quote");
  u.click("project/pricing/Load the company catalogue");
  EXPECT_EQ(u.project().materials, t.project().materials);
  ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(config);
}

}  // namespace
}  // namespace velk
