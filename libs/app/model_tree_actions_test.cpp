/*
 * Runs structure tree requests against a fake app with a small project and checks the selection,
 * the hidden parts, the views and the project afterwards. The fixture puts the project into the
 * active document and builds its parts list, and each test then sends requests through
 * `apply_structure_actions` as the window would after a drawing. Parts are looked up by their
 * object and panel ids, so the tests don't depend on fixed positions in the list.
 */
#include "app/model_tree_actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/command.h"
#include "app/front_view_data.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "app/three_d_view.h"
#include "core/json/testing/json_literal.h"

namespace velk {
namespace {

using test::j;

// Adds a molding with id 40 to the shared test project, for the delete test. `refresh_parts` has
// to come after the project is set, because the helpers read the built parts list.
struct TreeFixture {
  test::FakeApp f;
  TreeFixture() {
    Project p = test::selection_project();
    p.moldings.push_back(Molding{.id = 40, .name = "Cornice", .path = {{0, 0, 0}, {2500, 0, 0}}});
    active_document(f.app).history->project = std::move(p);
    refresh_parts(f.app);
  }
  const std::vector<BuiltPart>& parts() const { return *f.app.built_parts.parts; }
  const Project& project() const { return *active_project(f.app); }
  Document& document() { return active_document(f.app); }
  // A unit's own parts have panel 0. A free panel's part carries the panel's id as well, and for
  // the nested panel the object is the outer block, not the panel.
  std::vector<std::size_t> parts_of(Id object, Id panel) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < parts().size(); ++i)
      if (parts()[i].object == object && parts()[i].panel == panel) out.push_back(i);
    return out;
  }
  std::vector<std::size_t> cabinet() const { return parts_of(test::cabinet_id, 0); }
  std::size_t panel() const { return parts_of(test::panel_id, test::panel_id).front(); }
  std::size_t nested() const { return parts_of(test::outer_block_id, test::nested_panel_id).front(); }
  std::vector<std::size_t> selected() const { return resolve_selection(f.app); }
  // Each call stands for the requests of one drawing, so a test that needs two steps in turn calls
  // it twice.
  void act(StructureActions a) { apply_structure_actions(f.app, a); }
  void select(std::vector<std::size_t> indices, bool additive = false) {
    act({.select = StructureSelect{std::move(indices), additive}});
  }
  void hide(std::vector<std::size_t> indices) { act({.hide_toggle = std::move(indices)}); }
  // Returns the number of mesh indices, not of triangles, which is enough to tell whether the
  // scene shrank or came back whole.
  std::size_t triangles() {
    refresh_three_d_view(f.app);
    return f.app.three_d_view.mesh.geometry.indices.size();
  }
};

TEST(StructureActions, AGroupClickSelectsItsPartsAndCtrlTogglesEachOfThem) {
  TreeFixture x;
  const std::vector<std::size_t> cabinet = x.cabinet();
  ASSERT_GE(cabinet.size(), 3u);
  // Set beforehand so that the check below proves that selecting parts drops the focused object.
  x.document().selected_object = test::hardware_id;
  x.select({cabinet[0], x.panel()});
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{cabinet[0], x.panel()}));
  EXPECT_FALSE(x.document().selected_object);
  // Ctrl on the cabinet's group: the part already selected goes, the others come.
  x.select(cabinet, true);
  // The selection was the first cabinet part, then the panel. The toggle removes the first and
  // appends the other cabinet parts behind the panel, so the panel now leads.
  std::vector<std::size_t> want = {x.panel()};
  want.insert(want.end(), cabinet.begin() + 1, cabinet.end());
  EXPECT_EQ(x.selected(), want);
  // Without Ctrl the selection is exactly the group, in its order.
  x.select(cabinet);
  EXPECT_EQ(x.selected(), cabinet);
}

TEST(StructureActions, AHardwareRowFocusesItAndEmptiesTheSelection) {
  TreeFixture x;
  x.select({x.panel()});
  x.act({.focus = test::hardware_id});
  EXPECT_TRUE(x.selected().empty());
  EXPECT_EQ(x.document().selected_object, test::hardware_id);
  // A right click on a part already selected keeps the selection; on another, selects it alone.
  x.select({x.panel(), x.nested()});
  // The nested part is one of the two selected, so both stay; the cabinet part pressed next is
  // not, so it replaces them.
  x.act({.pressed_part = x.nested()});
  EXPECT_EQ(x.selected().size(), 2u);
  x.act({.pressed_part = x.cabinet()[0]});
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{x.cabinet()[0]}));
}

TEST(StructureActions, HiddenPartsLeaveTheViewsAndAnEyeHidesAllOrShowsAll) {
  TreeFixture x;
  const std::size_t all_triangles = x.triangles();
  // The counter is compared with this start value, since building the fixture may already have
  // moved it.
  const std::uint64_t revision = x.f.app.parts_revision;
  const std::vector<std::size_t> cabinet = x.cabinet();

  x.hide({cabinet[0]});
  EXPECT_EQ(x.f.app.parts_revision, revision + 1);
  EXPECT_EQ(front_view_data(x.f.app).hidden, (std::vector<std::size_t>{cabinet[0]}));
  EXPECT_LT(x.triangles(), all_triangles);
  // The 2 stands for the free panel and the nested panel, with one part each.
  EXPECT_EQ(x.parts().size(), x.parts_of(test::cabinet_id, 0).size() + 2);  // still in the parts list

  // Some of the group hidden: the eye hides them all; again, it shows them all.
  x.hide(cabinet);
  // The first cabinet part was hidden already, so a plain flip of each part would have shown it
  // again. The full count proves that the group is treated as one.
  EXPECT_EQ(x.document().hidden_parts.size(), cabinet.size());
  x.hide(cabinet);
  EXPECT_TRUE(x.document().hidden_parts.empty());
  EXPECT_EQ(x.triangles(), all_triangles);

  // An empty list (Show hidden, or the eye of an empty group) shows every hidden part.
  x.hide({x.panel(), x.nested()});
  x.hide({});
  EXPECT_TRUE(x.document().hidden_parts.empty());
  // There were five hide requests since the start value was read, and each adds exactly one, the
  // empty list included.
  EXPECT_EQ(x.f.app.parts_revision, revision + 5);
}

TEST(StructureActions, GroupingAndRenamingAreOneUndoStepEach) {
  TreeFixture x;
  const Project before = x.project();
  x.select({x.panel()});
  x.act({.selection_action = selection_action::Group{}});
  ASSERT_EQ(x.project().objects.size(), before.objects.size());  // the panel moved into a new block
  // The new block is expected at the end of the object list. The pointer is read only until the
  // rename, which may replace the project it points into.
  const auto* block = std::get_if<Block>(&x.project().objects.back().v);
  ASSERT_NE(block, nullptr);
  // A full copy, so that the first undo can be compared with the state between the two edits.
  const Project grouped = x.project();

  x.act({.rename = StructureRename{block->id, "Shelves"}});
  EXPECT_EQ(std::get<Block>(x.project().objects.back().v).name, "Shelves");
  // The first undo must take back only the name and the second only the grouping. If either edit
  // had made two steps, the project would not match at one of these points.
  ASSERT_TRUE(run_document_command(x.f.app, "undo", j("{}")));
  EXPECT_EQ(x.project(), grouped);
  ASSERT_TRUE(run_document_command(x.f.app, "undo", j("{}")));
  EXPECT_EQ(x.project(), before);
}

TEST(StructureActions, UngroupEmptiesTheSelectionAndAMoldingIsDeleted) {
  TreeFixture x;
  // Selecting the one nested part covers both the outer and the inner block, so the header has to
  // choose between them.
  x.select({x.nested()});
  const StructureHeader header = structure_header(x.f.app);
  EXPECT_TRUE(header.group_enabled);
  EXPECT_EQ(header.ungroup_target, test::outer_block_id);  // the outer block holds only the inner one
  EXPECT_FALSE(header.show_hidden_enabled);
  x.act({.ungroup = header.ungroup_target});
  EXPECT_TRUE(x.selected().empty());
  // The outer block must be gone from the top level of the object list.
  EXPECT_TRUE(std::ranges::none_of(x.project().objects, [](const Object& o) { return object_id(o) == test::outer_block_id; }));

  x.act({.remove = 40});
  EXPECT_TRUE(x.project().moldings.empty());
  // A refused command shows its error and changes nothing.
  const Project before = x.project();
  x.act({.rename = StructureRename{999, "Nothing"}});
  EXPECT_EQ(x.project(), before);
  EXPECT_TRUE(x.f.app.window_message);
}

TEST(StructureActions, TheHeaderFollowsTheSelectionAndTheHiddenSet) {
  TreeFixture x;
  // With nothing selected or hidden, each header field keeps its default.
  EXPECT_EQ(structure_header(x.f.app), StructureHeader{});
  x.select({x.panel(), x.nested()});  // two blocks' worth: no single block matches
  EXPECT_FALSE(structure_header(x.f.app).ungroup_target);
  x.hide({x.panel()});
  EXPECT_TRUE(structure_header(x.f.app).show_hidden_enabled);
  // The keys are in list order, so the part indices below can be used with them directly.
  const std::vector<PartKey> keys = part_keys(x.parts());
  const std::vector<std::size_t> one = {x.panel()}, two = {x.panel(), x.nested()};
  EXPECT_TRUE(parts_all_hidden(x.document().hidden_parts, keys, one));
  // Only the panel is hidden, so one visible part of the two is enough to make the answer false.
  EXPECT_FALSE(parts_all_hidden(x.document().hidden_parts, keys, two));
  // No indices and nothing hidden must give false, although a check over an empty list would be
  // true by itself.
  EXPECT_FALSE(parts_all_hidden({}, keys, std::vector<std::size_t>{}));
}

}  // namespace
}  // namespace velk
