/*
 * Drives apply_view_event with hand-made events and checks the selection, the commands logged by
 * the fake platform, and the ruler. The fixture loads a small project and builds its parts first,
 * because part indices and picks refer to that list. The last test covers refresh_three_d_view
 * instead: when the fixed windows get a scene, and how the opening motions are shared between
 * views.
 */
#include "app/three_d_events.h"

#include <gtest/gtest.h>

#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "app/three_d_view.h"

namespace velk {
namespace {

struct EventFixture {
  test::FakeApp f;
  // The project must be in place before refresh_parts, which builds the parts list the tests index
  // into.
  EventFixture() {
    active_document(f.app).history->project = test::selection_project();
    refresh_parts(f.app);
  }
  App& app() { return f.app; }
  Document& document() { return active_document(f.app); }
  std::size_t panel() {
    const auto& parts = *f.app.built_parts.parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i].panel == test::panel_id) return i;
    // ADD_FAILURE does not stop the test: it is marked failed and goes on with index 0.
    ADD_FAILURE();
    return 0;
  }
  // Reads back the commands in the order they were logged, each as its name and JSON parameters.
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    // The prefix "[command] " is 10 characters long, so the text starts at 10 and runs for the
    // arrow's position less 10; the outcome after the arrow is dropped. Without an arrow the rest
    // of the line is kept.
    for (const std::string& line : f.platform->lines)
      if (line.starts_with("[command] ")) out.push_back(line.substr(10, line.find(" → ") - 10));
    return out;
  }
};

TEST(ThreeDEvents, AnObjectIdSelectsACabinetWholeOrFocusesAHardwareModel) {
  EventFixture x;
  apply_view_event(x.app(), view_event::ObjectPicked{test::cabinet_id, false});
  std::vector<std::size_t> cabinet;
  for (std::size_t i = 0; i < x.app().built_parts.parts->size(); ++i)
    if ((*x.app().built_parts.parts)[i].object == test::cabinet_id) cabinet.push_back(i);
  // With a single part, selecting the whole cabinet could not be told from selecting one part.
  ASSERT_GT(cabinet.size(), 1u);
  EXPECT_EQ(resolve_selection(x.app()), cabinet);
  EXPECT_FALSE(x.document().selected_object);

  apply_view_event(x.app(), view_event::ObjectPicked{test::hardware_id, false});
  EXPECT_TRUE(resolve_selection(x.app()).empty());
  EXPECT_EQ(x.document().selected_object, test::hardware_id);
  // A secondary click on the focused model keeps it; a plain one on another part takes over.
  select_band_parts(x.app(), std::vector<std::size_t>{x.panel()}, true);
  apply_view_event(x.app(), view_event::ObjectPicked{test::hardware_id, true});
  EXPECT_EQ(resolve_selection(x.app()).size(), 1u);
  apply_view_event(x.app(), view_event::PartPicked{x.panel()});
  EXPECT_EQ(resolve_selection(x.app()), (std::vector<std::size_t>{x.panel()}));
  EXPECT_FALSE(x.document().selected_object);
}

TEST(ThreeDEvents, AClickOnNothingClearsUnlessCtrlIsHeld) {
  EventFixture x;
  select_part(x.app(), x.panel());
  x.app().additive_selection = true;
  apply_view_event(x.app(), view_event::ClickedNothing{});
  EXPECT_EQ(resolve_selection(x.app()).size(), 1u);
  x.app().additive_selection = false;
  apply_view_event(x.app(), view_event::ClickedNothing{});
  EXPECT_TRUE(resolve_selection(x.app()).empty());
}

TEST(ThreeDEvents, DragsRunOneCommandEachAndNothingWithoutASelection) {
  EventFixture x;
  // Nothing is selected yet, so both handlers return before a command is built.
  apply_view_event(x.app(), view_event::Moved{{0, 0, 40}});
  apply_view_event(x.app(), view_event::BoxChanged{{1000, 0, 564.04}, {1400, 300, 580.04}});
  EXPECT_TRUE(x.commands().empty());
  select_part(x.app(), x.panel());
  apply_view_event(x.app(), view_event::Moved{{0, 0, 40}});
  // The box drag takes its panel from the selection at that moment, so the panel is selected again
  // after the move command.
  select_part(x.app(), x.panel());
  apply_view_event(x.app(), view_event::BoxChanged{{1000, 0, 604.04}, {1400, 300, 620.04}});
  // The move names object ids and the box names a panel id; here both are 2. The box sent is 40
  // higher than the earlier one, 564.04 + 40 = 604.04, and still 16 thick.
  EXPECT_EQ(x.commands(), (std::vector<std::string>{R"(object.move {"ids":[2],"d":[0,0,40]})",
                                                    R"(panel.box {"id":2,"lo":[1000,0,604.04],"hi":[1400,300,620.04]})"}));
}

TEST(ThreeDEvents, RulerPointsOfTheThreeDViewMeasureInViewZero) {
  EventFixture x;
  x.app().ruler = RulerState{};
  apply_view_event(x.app(), view_event::RulerPoint{{0, 0, 0}});
  // The second point completes one measurement: from x = 0 to x = 600 with y and z equal gives 600
  // mm.
  apply_view_event(x.app(), view_event::RulerPoint{{600, 0, 0}});
  ASSERT_EQ(x.app().ruler->measurements.size(), 1u);
  EXPECT_EQ(x.app().ruler->measurements[0].view, RulerView::ThreeD);
  EXPECT_EQ(x.app().status_text, "600 mm");
}

TEST(ThreeDViewInputs, TheFixedWindowsFollowTheThreeDViewOnlyWhileTheyShow) {
  EventFixture x;
  x.app().three_d_view.mode = DisplayMode::XRay;
  refresh_three_d_view(x.app());
  // With four_views off, the refresh returns after the main view and the fixed windows stay
  // without a scene.
  EXPECT_FALSE(x.app().fixed_views[0].scene);
  x.app().four_views = true;
  refresh_three_d_view(x.app());
  for (const ViewState& view : x.app().fixed_views) {
    ASSERT_TRUE(view.scene);
    EXPECT_EQ(view.mode, DisplayMode::XRay);
    EXPECT_EQ(view.furniture.size(), x.app().three_d_view.furniture.size());
  }
  // Opened doors: one shared motion list for every view, made once per parts revision.
  x.app().openings_open = true;
  refresh_three_d_view(x.app());
  ASSERT_TRUE(x.app().three_d_view.opening);
  // This compares pointers, not contents: each view must hold the same list, and the next refresh
  // must reuse it from the cache.
  EXPECT_EQ(x.app().three_d_view.opening->motions, x.app().fixed_views[2].opening->motions);
  const auto motions = x.app().three_d_view.opening->motions;
  refresh_three_d_view(x.app());
  EXPECT_EQ(x.app().three_d_view.opening->motions, motions);
  x.app().openings_open = false;
  refresh_three_d_view(x.app());
  EXPECT_FALSE(x.app().three_d_view.opening);
}

}  // namespace
}  // namespace velk
