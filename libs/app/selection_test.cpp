/*
 * Tests how picks change the part selection and how that selection is then read as object ids. A
 * PickFixture holds a fake app with the built parts of a sample project, and the tests name parts
 * by PickedPart instead of by index. Inputs go through select_part, ensure_part_selected and
 * select_band_parts; results come back through resolve_selection and the object queries, which
 * work on the list that refresh_parts builds. The last two tests change the project or fail the
 * build underneath an existing selection.
 */
#include "app/selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/part_refs.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"

namespace velk {
namespace {

// The parts the cases name: the first three of the cabinet, the top-level panel, the panel in
// the nested block.
enum PickedPart { Cab0, Cab1, Cab2, TopPanel, NestedPanel };

// `at` holds positions in the parts list as the constructor built it. A later refresh_parts does
// not update it, so the positions are only good for that first list.
struct PickFixture {
  test::FakeApp f;
  std::map<PickedPart, std::size_t> at;
  PickFixture() {
    // The project must be in place before refresh_parts, which fills the list that the lookups
    // below search.
    active_document(f.app).history->project = test::selection_project();
    refresh_parts(f.app);
    const auto& parts = *f.app.built_parts.parts;
    // Looks a part up by its object and panel ids together, as one object can own many parts. A
    // missing part is reported as a failed expectation.
    auto first_of = [&](std::uint32_t object, std::uint32_t panel) {
      const auto it = std::ranges::find_if(parts, [&](const BuiltPart& p) { return p.object == object && p.panel == panel; });
      EXPECT_NE(it, parts.end());
      return static_cast<std::size_t>(it - parts.begin());
    };
    at[Cab0] = first_of(test::cabinet_id, 0);
    // Relies on the cabinet's first three parts standing next to each other in the list.
    at[Cab1] = at[Cab0] + 1;
    at[Cab2] = at[Cab0] + 2;
    at[TopPanel] = first_of(test::panel_id, test::panel_id);
    // A part inside nested blocks carries the outer block's id as its object and its own id as its
    // panel, while the top-level panel above has its own id in both.
    at[NestedPanel] = first_of(test::outer_block_id, test::nested_panel_id);
  }
  // Writes the selection straight into the document instead of picking, so the starting state does
  // not depend on the functions under test.
  void select(std::initializer_list<PickedPart> names) {
    std::vector<std::size_t> indices;
    for (PickedPart n : names) indices.push_back(at[n]);
    active_document(f.app).selected_parts = part_refs_of_indices(*f.app.built_parts.parts, indices);
  }
  std::vector<std::size_t> indices(std::initializer_list<PickedPart> names) {
    std::vector<std::size_t> out;
    for (PickedPart n : names) out.push_back(at[n]);
    return out;
  }
};

TEST(Selection, PicksChangeTheSelectionAsTheUserExpects) {
  using Input = std::function<void(PickFixture&)>;
  // Inputs are functions of a fixture because a part's index is known only after the fixture has
  // built its list.
  auto click = [](PickedPart n) { return Input([n](PickFixture& x) { select_part(x.f.app, x.at[n]); }); };
  auto ctrl_click = [](PickedPart n) {
    return Input([n](PickFixture& x) {
      // This flag plays the held Ctrl key.
      x.f.app.additive_selection = true;
      select_part(x.f.app, x.at[n]);
    });
  };
  auto secondary = [](PickedPart n) { return Input([n](PickFixture& x) { ensure_part_selected(x.f.app, x.at[n]); }); };
  auto ctrl_secondary = [](PickedPart n) {
    return Input([n](PickFixture& x) {
      x.f.app.additive_selection = true;
      ensure_part_selected(x.f.app, x.at[n]);
    });
  };
  const Input click_empty = [](PickFixture& x) { select_part(x.f.app, std::nullopt); };
  // The list's size is the first index that names no part, so this checks the exact boundary.
  const Input click_past_end = [](PickFixture& x) { select_part(x.f.app, x.f.app.built_parts.parts->size()); };
  const Input ctrl_click_empty = [](PickFixture& x) {
    x.f.app.additive_selection = true;
    select_part(x.f.app, std::nullopt);
  };
  const Input secondary_empty = [](PickFixture& x) { ensure_part_selected(x.f.app, std::nullopt); };
  const Input band = [](PickFixture& x) { select_band_parts(x.f.app, x.indices({Cab1, TopPanel, NestedPanel}), false); };
  const Input ctrl_band = [](PickFixture& x) { select_band_parts(x.f.app, x.indices({Cab1, TopPanel, NestedPanel}), true); };
  // `before` and `after` are compared in order, so a case fixes the sequence of the selected parts
  // as well as their set.
  struct Case {
    const char* what;
    std::initializer_list<PickedPart> before;
    bool focused;  // a hardware model focused beforehand
    Input input;
    std::initializer_list<PickedPart> after;
    bool focused_after;
  };
  // Across these cases a focused hardware model loses the focus when an input without Ctrl changes
  // the selection, and keeps it otherwise. In the last case the band brings Cab1, TopPanel and
  // NestedPanel to {TopPanel, Cab0}: TopPanel stays where it was, and only Cab1 and NestedPanel
  // are appended.
  const Case cases[] = {
      {"a click on empty space clears all", {Cab0, TopPanel}, true, click_empty, {}, false},
      {"a click past the list is empty space", {Cab0}, false, click_past_end, {}, false},
      {"Ctrl+click on empty space changes nothing", {Cab0, TopPanel}, true, ctrl_click_empty, {Cab0, TopPanel}, true},
      {"Ctrl+click on a selected part removes it", {Cab0, Cab1, TopPanel}, true, ctrl_click(Cab1), {Cab0, TopPanel}, true},
      {"Ctrl+click on another part appends it", {Cab0}, true, ctrl_click(TopPanel), {Cab0, TopPanel}, true},
      {"a plain click on one of three leaves it alone", {Cab0, Cab1, TopPanel}, true, click(Cab1), {Cab1}, false},
      {"a secondary click on a selected part keeps all", {Cab0, Cab1, TopPanel}, true, secondary(Cab1), {Cab0, Cab1, TopPanel}, true},
      {"a secondary click elsewhere selects it alone", {Cab0, Cab1}, true, secondary(TopPanel), {TopPanel}, false},
      {"a Ctrl secondary click elsewhere keeps the focus", {Cab0, Cab1}, true, ctrl_secondary(TopPanel), {TopPanel}, true},
      {"a secondary click on nothing does nothing", {Cab0}, true, secondary_empty, {Cab0}, true},
      {"a band replaces the selection", {Cab0}, true, band, {Cab1, TopPanel, NestedPanel}, false},
      {"a Ctrl band adds what is not selected yet", {TopPanel, Cab0}, true, ctrl_band, {TopPanel, Cab0, Cab1, NestedPanel}, true},
  };
  for (const Case& c : cases) {
    // Each case needs its own fixture: the Ctrl inputs leave additive_selection set, which would
    // turn the plain clicks of later cases into additive ones.
    PickFixture x;
    x.select(c.before);
    if (c.focused) active_document(x.f.app).selected_object = test::hardware_id;
    c.input(x);
    EXPECT_EQ(resolve_selection(x.f.app), x.indices(c.after)) << c.what;
    EXPECT_EQ(active_document(x.f.app).selected_object.has_value(), c.focused_after) << c.what;
  }
}

TEST(Selection, ObjectIdsNameUnitsAndPanelsOnce) {
  PickFixture x;
  x.select({Cab0, Cab2});
  // Two parts of the same cabinet give its id once.
  EXPECT_EQ(selected_object_ids(x.f.app), (std::vector<std::uint32_t>{test::cabinet_id}));
  std::vector<std::size_t> cabinet_parts;
  for (std::size_t i = 0; i < x.f.app.built_parts.parts->size(); ++i)
    if ((*x.f.app.built_parts.parts)[i].object == test::cabinet_id) cabinet_parts.push_back(i);
  // The indices cover every part of the selected object, in list order, and not just the two parts
  // that were picked.
  EXPECT_EQ(selected_object_part_indices(x.f.app), cabinet_parts);

  // A panel inside nested blocks is named by its own id, not its block's.
  x.select({NestedPanel, TopPanel, Cab1});
  // The ids follow the order of the selection, not that of the parts list.
  EXPECT_EQ(selected_object_ids(x.f.app), (std::vector<std::uint32_t>{test::nested_panel_id, test::panel_id, test::cabinet_id}));
  EXPECT_EQ(target_object_ids(x.f.app), selected_object_ids(x.f.app));

  // The focused hardware model stands in only for an empty selection.
  x.select({});
  active_document(x.f.app).selected_object = test::hardware_id;
  EXPECT_TRUE(selected_object_ids(x.f.app).empty());
  EXPECT_EQ(target_object_ids(x.f.app), (std::vector<std::uint32_t>{test::hardware_id}));
  EXPECT_TRUE(selected_object_part_indices(x.f.app).empty());
}

// The document keeps references to parts, not positions. Deleting the panel leaves two references
// stored, but the panel's no longer resolves, so only the cabinet's id is answered.
TEST(Selection, KeysWhosePartsAreGoneAreSkippedNotRemoved) {
  PickFixture x;
  x.select({TopPanel, Cab0});
  Project& project = active_document(x.f.app).history->project;
  project.objects.erase_if([](const Object& o) { return object_id(o) == test::panel_id; });
  refresh_parts(x.f.app);
  EXPECT_EQ(active_document(x.f.app).selected_parts.size(), 2u);
  EXPECT_EQ(selected_object_ids(x.f.app), (std::vector<std::uint32_t>{test::cabinet_id}));
}

TEST(Selection, AfterAFailedBuildPicksChangeNothingAndQueriesAnswerEmpty) {
  PickFixture x;
  x.select({Cab0, TopPanel});
  const std::size_t part = x.at[Cab1];
  // Only the error is set and the parts list stays filled, so the empty answers below come from
  // the error and not from a missing list.
  x.f.app.built_parts.error = "the parts could not be built";
  select_part(x.f.app, part);
  EXPECT_EQ(active_document(x.f.app).selected_parts.size(), 2u);
  select_band_parts(x.f.app, x.indices({Cab1}), false);
  EXPECT_EQ(active_document(x.f.app).selected_parts.size(), 2u);
  EXPECT_TRUE(resolve_selection(x.f.app).empty());
  EXPECT_TRUE(selected_object_ids(x.f.app).empty());
  EXPECT_TRUE(target_object_ids(x.f.app).empty());
  EXPECT_TRUE(selected_object_part_indices(x.f.app).empty());
  // A secondary click empties the selection and selects nothing.
  ensure_part_selected(x.f.app, part);
  EXPECT_TRUE(active_document(x.f.app).selected_parts.empty());
}

}  // namespace
}  // namespace velk
