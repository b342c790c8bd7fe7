/*
 * Tests the selection actions and the menu rows that offer them, on a small project with a
 * cabinet, a loose panel, a hardware model and nested blocks. ActionFixture builds the parts, sets
 * the selection and reads back the command lines the fake platform logged, so a test can check
 * what was sent as well as what became of the project. Most edits are then undone once and
 * compared with a copy taken beforehand, which shows that each was a single undo step.
 */
#include "app/selection_actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/command.h"
#include "app/intent.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/selection_menu.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "core/json/testing/json_literal.h"
#include "core/i18n/language.h"
#include "core/json/writer.h"

namespace velk {
namespace {

using test::j;

// The action a menu row runs: its one intent's.
SelectionAction action_of(const MenuEntry& row) {
  EXPECT_EQ(row.intents.size(), 1u) << row.label;
  const auto* run = row.intents.at(0).get_if<intent::RunSelectionAction>();
  EXPECT_NE(run, nullptr) << row.label;
  // EXPECT records a failure but does not stop, so a missing intent still needs a value to return:
  // the variant's first alternative, Delete.
  return run ? run->action : SelectionAction{};
}

// Writes the test project straight into the history instead of running commands, so the log holds
// no command lines at the start. The parts must be built right after, because part_of and select
// read them.
struct ActionFixture {
  test::FakeApp f;
  ActionFixture() {
    active_document(f.app).history->project = test::selection_project();
    refresh_parts(f.app);
  }
  const Project& project() const { return *active_project(f.app); }
  // The first part of that object and panel.
  std::size_t part_of(std::uint32_t object, std::uint32_t panel) const {
    const auto& parts = *f.app.built_parts.parts;
    // A pair that matches nothing gives the length of the parts list, as std::ranges::find_if
    // returns the end.
    return static_cast<std::size_t>(
        std::ranges::find_if(parts, [&](const BuiltPart& p) { return p.object == object && p.panel == panel; }) - parts.begin());
  }
  // Replaces only the part keys; a focused object set by the test stays as it is.
  void select(std::vector<std::size_t> indices) {
    active_document(f.app).selected_parts = part_refs_of_indices(*f.app.built_parts.parts, indices);
  }
  // Cabinet parts carry panel 0, a loose panel is both object and panel, and a panel inside a
  // block has the outer block as its object and its own id as its panel.
  std::size_t cabinet_part() const { return part_of(test::cabinet_id, 0); }
  std::size_t panel_part() const { return part_of(test::panel_id, test::panel_id); }
  std::size_t nested_part() const { return part_of(test::outer_block_id, test::nested_panel_id); }
  // The command lines written since the fixture was made.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    // The arrow separates a command from its result; cutting there leaves the name and parameters,
    // so expectations do not depend on the result text.
    for (const std::string& line : f.platform->lines)
      if (line.starts_with("[command]") || line.starts_with("[error]")) out.push_back(line.substr(0, line.find(" →")));
    return out;
  }
  // One undo brings the project back to what it was.
  void expect_one_undo_restores(const Project& before) {
    // The undo is a command too and adds its own line to the log, which later counts of commands()
    // include.
    ASSERT_TRUE(run_document_command(f.app, "undo", j("{}")));
    EXPECT_EQ(project(), before);
  }
};

TEST(SelectionActions, DeleteRemovesEveryTargetInOneCommandAndOneUndoBringsThemBack) {
  ActionFixture x;
  const Project before = x.project();
  // Two parts of the same cabinet plus the panel: three keys but two objects, hence the ids [1,2]
  // below.
  x.select({x.cabinet_part(), x.cabinet_part() + 1, x.panel_part()});
  // The focus must not join the ids while parts are selected, yet Delete clears it together with
  // them.
  active_document(x.f.app).selected_object = test::hardware_id;
  apply_selection_action(x.f.app, selection_action::Delete{});
  EXPECT_EQ(x.commands(), (std::vector<std::string>{R"([command] object.remove {"ids":[1,2]})"}));
  EXPECT_TRUE(x.project().cabinets.empty());
  EXPECT_TRUE(active_document(x.f.app).selected_parts.empty());
  EXPECT_FALSE(active_document(x.f.app).selected_object);
  x.expect_one_undo_restores(before);
}

TEST(SelectionActions, AFocusedHardwareModelAloneIsWhatDeleteNamesAndGroupIsOff) {
  ActionFixture x;
  const Project before = x.project();
  // No part is selected, so target_object_ids falls back to the focus and Delete counts one
  // object. Group reads only the selected parts and stays disabled.
  active_document(x.f.app).selected_object = test::hardware_id;
  const auto rows = selection_menu_rows(x.f.app);
  // The count of seven includes the separator and the submenu of edges.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].label, "Delete (1)");
  EXPECT_EQ(rows[0].shortcut, "Del");
  EXPECT_TRUE(rows[0].enabled);
  EXPECT_EQ(rows[1].label, "Group into block");
  EXPECT_FALSE(rows[1].enabled);
  apply_selection_action(x.f.app, action_of(rows[0]));
  EXPECT_EQ(x.commands(), (std::vector<std::string>{R"([command] object.remove {"ids":[6]})"}));
  EXPECT_FALSE(active_document(x.f.app).selected_object);
  x.expect_one_undo_restores(before);
}

TEST(SelectionActions, GroupMakesOneBlockOfTheSelectedObjectsAndKeepsTheSelection) {
  ActionFixture x;
  const Project before = x.project();
  x.select({x.panel_part()});
  const auto keys = active_document(x.f.app).selected_parts;
  apply_selection_action(x.f.app, selection_action::Group{});
  EXPECT_EQ(x.commands(), (std::vector<std::string>{R"([command] block.create {"ids":[2]})"}));
  EXPECT_EQ(x.project().objects.size(), before.objects.size());  // the panel moved into a new block
  EXPECT_TRUE(std::holds_alternative<Block>(x.project().objects.back().v));
  // Unlike Delete and Explode, Group leaves the part keys alone.
  EXPECT_EQ(active_document(x.f.app).selected_parts, keys);
  x.expect_one_undo_restores(before);

  // Grouping nothing is refused: the project stays and the error is the window message.
  x.select({});
  // The focus is set to show that Group does not fall back to it: the ids sent are still empty.
  active_document(x.f.app).selected_object = test::hardware_id;
  apply_selection_action(x.f.app, selection_action::Group{});
  EXPECT_TRUE(x.commands().back().starts_with(R"([error] block.create {"ids":[]})")) << x.commands().back();
  EXPECT_TRUE(x.f.app.window_message);
  // The copy from the start still serves, because the first grouping was undone.
  EXPECT_EQ(x.project(), before);
}

TEST(SelectionActions, ExplodeTakesApartOnlyUnitsAndTopLevelBlocks) {
  ActionFixture x;
  const Project before = x.project();
  // The loose panel has no explode command, so the mixed selection sends just the cabinet's.
  x.select({x.cabinet_part(), x.panel_part()});
  apply_selection_action(x.f.app, selection_action::Explode{});
  EXPECT_EQ(x.commands(), (std::vector<std::string>{R"([command] cabinet.explode {"id":1})"}));
  EXPECT_TRUE(x.project().cabinets.empty());
  EXPECT_TRUE(active_document(x.f.app).selected_parts.empty());
  x.expect_one_undo_restores(before);

  // A panel inside a block is named by its own id, which is no unit and no top-level block.
  x.select({x.nested_part()});
  const auto rows = selection_menu_rows(x.f.app);
  EXPECT_EQ(rows[2].label, "Explode");
  EXPECT_FALSE(rows[2].enabled);
  apply_selection_action(x.f.app, selection_action::Explode{});
  EXPECT_EQ(x.commands().size(), 2u);  // the explode and the undo

  // Asked of the copy rather than the live project, so the answers do not depend on the commands
  // run above.
  EXPECT_EQ(explode_command(before, test::outer_block_id), "block.explode");
  // The inner block is a block, but not a top-level one, so the search does not reach it.
  EXPECT_EQ(explode_command(before, test::inner_block_id), std::nullopt);
  EXPECT_EQ(explode_command(before, test::hardware_id), std::nullopt);
  EXPECT_EQ(explode_command(before, 99), std::nullopt);
}

TEST(SelectionActions, AGuideAtTheFrontEdgeOfTheSelectedPartsIsOneUndoStep) {
  ActionFixture x;
  const Project before = x.project();
  x.select({x.panel_part(), x.nested_part()});
  apply_selection_action(x.f.app, selection_action::GuideAtEdge{.upper = true, .axis = 2});
  // The logged text has "at" before "axis", although the parameters are inserted the other way
  // round.
  EXPECT_EQ(x.commands(), (std::vector<std::string>{R"([command] guide.add {"at":600.1,"axis":"z"})"}));
  ASSERT_EQ(x.project().guides.size(), 1u);
  EXPECT_EQ(x.project().guides[0], (Guide{"z", 600.1}));
  x.expect_one_undo_restores(before);

  // Nothing selected: nothing sent.
  x.select({});
  apply_selection_action(x.f.app, selection_action::GuideAtEdge{.upper = false, .axis = 0});
  // The two lines are the guide and its undo from above; the action without a selection added
  // none.
  EXPECT_EQ(x.commands().size(), 2u);
}

TEST(SelectionActions, TheGuideLiesAtTheFaceOfTheSelectedPartsBoxAtATenthOfAMillimetre) {
  auto part = [](Point origin, Point size) {
    BuiltPart p;
    p.box_origin = origin;
    p.box_size = size;
    return p;
  };
  // Upper Z compares 560 + 20.04 = 580.04 with 584 + 16.06 = 600.06 and rounds the larger to
  // 600.1. Lower X is -12.25, which becomes -122.5 in tenths, then -123, so -12.3. The third part
  // lies at -100 and is left out of the indices: it would change the lower results if parts
  // outside the selection were counted.
  const std::vector<BuiltPart> parts{part({0, 0, 560}, {10, 10, 20.04}), part({-12.25, 3, 584}, {5, 5, 16.06}),
                                     part({-100, -100, -100}, {1, 1, 1})};
  const std::vector<std::size_t> first_two{0, 1};
  struct Case {
    selection_action::GuideAtEdge edge;
    const char* params;
  };
  const Case cases[] = {
      {{.upper = true, .axis = 2}, R"({"at":600.1,"axis":"z"})"},
      {{.upper = false, .axis = 2}, R"({"at":560.0,"axis":"z"})"},
      {{.upper = false, .axis = 0}, R"({"at":-12.3,"axis":"x"})"},  // halves away from zero
      {{.upper = true, .axis = 0}, R"({"at":10.0,"axis":"x"})"},
      {{.upper = true, .axis = 1}, R"({"at":10.0,"axis":"y"})"},
  };
  for (const Case& c : cases) {
    const auto params = guide_at_edge_params(parts, first_two, c.edge);
    ASSERT_TRUE(params);
    EXPECT_EQ(json::to_compact(*params), c.params);
  }
  // Without indices there is no box, so no parameters come back instead of an infinite position.
  EXPECT_FALSE(guide_at_edge_params(parts, {}, {.upper = true, .axis = 0}));
}

TEST(SelectionActions, SameMaterialSelectsEveryPartOfExactlyThatMaterial) {
  ActionFixture x;
  // The order matters: the panel comes last, so its material is the one looked for, not that of
  // the nested part.
  x.select({x.nested_part(), x.panel_part()});
  active_document(x.f.app).selected_object = test::hardware_id;
  apply_selection_action(x.f.app, selection_action::SameMaterial{});
  const auto& parts = *x.f.app.built_parts.parts;
  std::vector<std::size_t> want;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].material == "Chipboard 16") want.push_back(i);
  // The expected indices are gathered in list order, so this checks the order of the new selection
  // as well as its content.
  EXPECT_EQ(resolve_selection(x.f.app), want);
  EXPECT_TRUE(std::ranges::find(want, x.cabinet_part()) != want.end());  // other objects too
  EXPECT_TRUE(std::ranges::find(want, x.nested_part()) == want.end());   // "chipboard 16" differs
  EXPECT_FALSE(active_document(x.f.app).selected_object);
  // Selecting by material is no design command, so nothing is logged and there is nothing to undo.
  EXPECT_TRUE(x.commands().empty());
}

TEST(SelectionActions, AReadOnlyModelOnlyClears) {
  ActionFixture x;
  x.select({x.cabinet_part(), x.panel_part()});
  // Only the history goes; the built parts stay, so the selection still resolves and it is the
  // project check that stops the actions.
  active_document(x.f.app).history.reset();  // as a Bazis model opened read-only
  for (const SelectionAction& action : {SelectionAction{selection_action::Delete{}}, SelectionAction{selection_action::Group{}},
                                        SelectionAction{selection_action::Explode{}},
                                        SelectionAction{selection_action::GuideAtEdge{true, 1}}})
    apply_selection_action(x.f.app, action);
  // Checks the whole log, not just command lines: the actions return before anything is sent, so
  // there is no error line either.
  EXPECT_TRUE(x.f.platform->lines.empty());
  // Delete normally clears the selection even when its command is refused; here it returns before
  // reaching that step.
  EXPECT_EQ(active_document(x.f.app).selected_parts.size(), 2u);

  const auto rows = selection_menu_rows(x.f.app);
  for (std::size_t i : {0, 1, 2}) EXPECT_FALSE(rows[i].enabled) << rows[i].label;
  ASSERT_EQ(rows[3].kind, MenuEntryKind::Submenu);
  for (const auto& edge : rows[3].entries) EXPECT_FALSE(edge.enabled) << edge.label;
  EXPECT_TRUE(rows[5].enabled);
  EXPECT_TRUE(rows[6].enabled);

  // Clear runs ahead of the project check, so it works without a history.
  apply_selection_action(x.f.app, selection_action::Clear{});
  EXPECT_TRUE(active_document(x.f.app).selected_parts.empty());
}

TEST(SelectionMenu, RowsInOrderAndNothingSelected) {
  ActionFixture x;
  // With neither a part nor a focused object the menu shrinks to one label that runs nothing.
  const auto nothing = selection_menu_rows(x.f.app);
  ASSERT_EQ(nothing.size(), 1u);
  EXPECT_EQ(nothing[0].kind, MenuEntryKind::Label);
  EXPECT_EQ(nothing[0].label, "Nothing selected");
  EXPECT_TRUE(nothing[0].intents.empty());

  x.select({x.cabinet_part(), x.cabinet_part() + 1, x.panel_part()});
  const auto rows = selection_menu_rows(x.f.app);
  std::vector<std::string> labels;
  for (const auto& row : rows) labels.push_back(row.label);
  // Delete shows 2 because it counts objects, not the three selected parts; the empty label
  // belongs to the separator.
  EXPECT_EQ(labels, (std::vector<std::string>{"Delete (2)", "Group into block", "Explode", "Guide line at the edge", "",
                                               "Select the same material", "Clear selection"}));
  EXPECT_TRUE(std::ranges::all_of(rows, [](const auto& r) { return r.enabled && r.shown; }));
  EXPECT_EQ(rows[2].hover, "Block — contents to the project root; cabinet, corner unit, countertop — into separate panels");
  EXPECT_EQ(rows[4].kind, MenuEntryKind::Separator);
  EXPECT_EQ(rows[5].hover, "Every part made of the material of the clicked one");
  EXPECT_EQ(action_of(rows[5]), SelectionAction{selection_action::SameMaterial{}});
  EXPECT_EQ(action_of(rows[6]), SelectionAction{selection_action::Clear{}});

  std::vector<std::string> edges;
  for (const auto& row : rows[3].entries) edges.push_back(row.label);
  EXPECT_EQ(edges, (std::vector<std::string>{"Left edge", "Right edge", "Bottom edge", "Top edge", "Back edge", "Front edge"}));
  // The last and first edge rows pin both ends of the mapping: front is the upper face on Z, left
  // is the lower face on X.
  EXPECT_EQ(action_of(rows[3].entries[5]), SelectionAction{(selection_action::GuideAtEdge{.upper = true, .axis = 2})});
  EXPECT_EQ(action_of(rows[3].entries[0]), SelectionAction{(selection_action::GuideAtEdge{.upper = false, .axis = 0})});

  // The count goes in before the text is translated.
  set_language("ru");
  const auto russian = selection_menu_rows(x.f.app);
  set_language("uz");
  const auto uzbek = selection_menu_rows(x.f.app);
  // set_language takes no App, so the choice outlives this fixture; English is put back for the
  // tests that compare English labels.
  set_language("en");
  EXPECT_EQ(russian[0].label, "Удалить (2)");
  EXPECT_EQ(russian[3].entries[5].label, "Передний край");
  EXPECT_EQ(uzbek[0].label, "O'chirish (2)");
}

}  // namespace
}  // namespace velk
