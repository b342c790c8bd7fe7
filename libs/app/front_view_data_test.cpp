/*
 * Exercises the front view's data flow in both directions, plus the block menu's helpers. One test
 * fills the app with a selection, hidden parts, guides and an armed tool, then checks what
 * front_view_data gathers from them. The next feeds picks one after another into
 * apply_front_view_step, so each expectation builds on the app state left by the earlier steps,
 * and reordering them changes the results. The block menu test needs no app: it checks how a shown
 * name is cut out and which commands a menu result turns into.
 */
#include "app/front_view_data.h"

#include <gtest/gtest.h>

#include "app/block_menu.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "core/json/writer.h"

namespace velk {
namespace {

// Sets up an app whose active document holds the shared selection project plus three guides. Each
// test makes its own fixture, so selections, hidden parts and ruler points do not carry over from
// one test to another.
struct FrontDataFixture {
  test::FakeApp f;
  FrontDataFixture() {
    Project p = test::selection_project();
    // The axes are out of x, y, z order on purpose of the check below: with x, z, y the expected
    // axis numbers are 0, 2, 1, so a result that numbered guides by position or sorted them would
    // differ.
    p.guides = {Guide{"x", 100}, Guide{"z", 5}, Guide{"y", 40}};
    active_document(f.app).history->project = std::move(p);
    // The project was replaced directly, so the built parts must be brought up to date before a
    // test looks up parts by index.
    refresh_parts(f.app);
  }
};

TEST(FrontViewData, TakesTheSelectionHiddenPartsGuidesCabinetsAndTheTool) {
  FrontDataFixture x;
  App& app = x.f.app;
  // The indices used below count into this list, so it must be the one built from the fixture's
  // project.
  const auto& parts = *app.built_parts.parts;
  const std::vector<std::size_t> one{0, 1};
  // The document keeps the selection as part references, not indices. The index 0 is turned into a
  // reference here and is expected back as index 0 in data.selected.
  active_document(app).selected_parts = part_refs_of_indices(parts, std::vector<std::size_t>{0});
  // Part 0 ends up both selected and hidden. The two lists are expected to stay independent:
  // hiding a part does not drop it from the selection.
  for (const PartKey& key : part_refs_of_indices(parts, one)) active_document(app).hidden_parts.insert(key);
  app.tools.opening = OpeningTool{.name = "front"};
  FrontViewData data = front_view_data(app);
  EXPECT_EQ(data.selected, (std::vector<std::size_t>{0}));
  EXPECT_EQ(data.hidden, one);
  // The selected part belongs to the fixture's cabinet, so the parts index 0 leads to that
  // cabinet's id here; parts and objects are numbered separately.
  EXPECT_EQ(data.object_ids, (std::vector<std::uint32_t>{test::cabinet_id}));
  // The guides keep the project's order, with the axis letters mapped to numbers: "z" at 5 becomes
  // {2, 5} and stays second.
  EXPECT_EQ(data.guides, (std::vector<ViewGuide>{{0, 100}, {2, 5}, {1, 40}}));
  // Asserted rather than expected, because the next check reads element 0 and must not run on an
  // empty list.
  ASSERT_EQ(data.cabinets.size(), 1u);
  EXPECT_EQ(data.cabinets[0].width, 600);
  ASSERT_TRUE(data.opening_tool);
  EXPECT_EQ(data.opening_tool->name, "front");
  EXPECT_EQ(data.opening_thickness, 16);  // no material named: 16 mm

  // The tool names its material before that material exists. This works because the thickness is
  // looked up when front_view_data runs, after the next line has added "Thick" to the project, and
  // so gives 25 instead of 16.
  app.tools.opening = OpeningTool{.material = "Thick", .name = "horizontal"};
  active_document(app).history->project.materials.push_back(Material{.name = "Thick", .thickness = 25});
  // The data is a snapshot, so it has to be taken again to show the new tool and material. The
  // parts need no refresh for this, since the thickness follows the project's materials.
  data = front_view_data(app);
  EXPECT_EQ(data.opening_tool->name, "horizontal");
  EXPECT_EQ(data.opening_thickness, 25);
}

TEST(ApplyFrontViewStep, PicksChangeTheSelectionAndRulerPointsTheStatus) {
  FrontDataFixture x;
  App& app = x.f.app;
  FrontViewState state;
  // An active move serves as a marker: finding it in app.front_view afterwards shows that the step
  // stored the state it was given.
  state.move.active = true;
  // The click names a part by index, and false means that it replaces the selection instead of
  // adding to it.
  apply_front_view_step(app, state, front_pick::Click{3, false});
  EXPECT_EQ(resolve_selection(app), (std::vector<std::size_t>{3}));
  EXPECT_TRUE(app.front_view.move.active);
  apply_front_view_step(app, {}, front_pick::Click{1, true});  // Ctrl adds
  // The order is that of the clicks, 3 and then 1, not ascending by index.
  EXPECT_EQ(resolve_selection(app), (std::vector<std::size_t>{3, 1}));
  // The additive choice holds for that one click and must not stay set, or a later plain click
  // would add as well.
  EXPECT_FALSE(app.additive_selection);
  // A band without the additive flag replaces the whole selection: {3, 1} becomes {0, 2}, with
  // nothing of the earlier clicks kept.
  apply_front_view_step(app, {}, front_pick::Band{{0, 2}, false});
  EXPECT_EQ(resolve_selection(app), (std::vector<std::size_t>{0, 2}));
  // A secondary click on a part that is already selected keeps the full selection, so that a
  // context menu can act on both 0 and 2 rather than on 2 alone.
  apply_front_view_step(app, {}, front_pick::Secondary{2});
  EXPECT_EQ(resolve_selection(app), (std::vector<std::size_t>{0, 2}));

  // The ruler off takes nothing; on, two points make the status message.
  apply_front_view_step(app, {}, front_pick::RulerPoint{{0, 0, 0}});
  // A point given while the ruler is off does not switch it on.
  EXPECT_FALSE(app.ruler);
  // Starts with no points, so the next two picks form the first pair.
  app.ruler = RulerState{};
  apply_front_view_step(app, {}, front_pick::RulerPoint{{0, 0, 0}});
  apply_front_view_step(app, {}, front_pick::RulerPoint{{600, 800, 0}});
  // The distance is the square root of 600² + 800², which is 1000. The label lists the axes that
  // differ; the Z difference is 0 and has no entry.
  EXPECT_EQ(app.status_text, "1000 mm  (ΔX 600, ΔY 800)");
}

// Covers the two ends of the block menu: the text shown for a block's label and the commands built
// from what the user chose.
TEST(BlockMenu, ShownNameAndCommands) {
  EXPECT_EQ(block_menu_shown_name("Block: Kitchen"), "Kitchen");
  // The prefix includes its trailing space. "Block: " therefore leaves an empty name, while
  // "Block:" on the next line does not match and comes back whole.
  EXPECT_EQ(block_menu_shown_name("Block: "), "");
  EXPECT_EQ(block_menu_shown_name("Block:"), "Block:");
  EXPECT_EQ(block_menu_shown_name("Kitchen"), "Kitchen");
  // The result carries both a rename and an explode of block 7. The rename comes first in the
  // list, so it still finds the block before the explode takes it apart.
  const auto commands = block_menu_commands({BlockRename{7, "Upper"}, 7});
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].name, "block.set");
  // The comparison is on the exact text, so the order of the keys and the absence of spaces count
  // too.
  EXPECT_EQ(json::to_compact(commands[0].params), R"({"id":7,"name":"Upper"})");
  EXPECT_EQ(commands[1].name, "block.explode");
  EXPECT_EQ(json::to_compact(commands[1].params), R"({"id":7})");
  // A result with neither choice gives no commands, so a menu left without an action changes
  // nothing.
  EXPECT_TRUE(block_menu_commands({}).empty());
}

}  // namespace
}  // namespace velk
