/*
 * Checks the order in which Escape ends things, first as a table and then as a sequence. The table
 * puts an App into one state per row and asks escape_step alone, so it shows which step wins but
 * applies none. The second test stacks a drag, a tool, the ruler and a selection, then feeds each
 * step to apply_escape and looks at what went and what stayed. Both start from an App with one
 * part selected.
 */
#include "app/escape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"

namespace velk {
namespace {

// An App on the selection project with its first part selected.
struct EscapeApp {
  test::FakeApp f;
  EscapeApp() {
    // The project has to be in place before refresh_parts, and the parts before one is selected by
    // its index. With this selection the plain answer is ClearSelection, so a row that expects
    // another step also shows that step winning over the selection.
    active_document(f.app).history->project = test::selection_project();
    refresh_parts(f.app);
    select_part(f.app, 0);
  }
  App& app() { return f.app; }
};

TEST(Escape, EachStateGivesTheFirstStepOfTheOrder) {
  struct Case {
    std::string what;
    std::function<void(App&)> state;
    EscapeFacts facts;
    EscapeStep step;
  };
  // Puts the ruler under a further state. The returned lambda holds its own copy of `more`, as it
  // runs long after this call has ended.
  const auto ruler_and = [](std::function<void(App&)> more) {
    return [more](App& a) {
      a.ruler = RulerState{};
      more(a);
    };
  };
  const auto nothing = [](App&) {};
  const Case cases[] = {
      {"a selection alone", nothing, {}, EscapeStep::ClearSelection},
      {"the ruler over the selection", [](App& a) { a.ruler = RulerState{}; }, {}, EscapeStep::RulerOff},
      {"an opening tool over the ruler", ruler_and([](App& a) { a.tools.opening = OpeningTool{}; }), {}, EscapeStep::DisarmTools},
      {"the guide tool", [](App& a) { a.tools.guide = GuideTool{}; }, {}, EscapeStep::DisarmTools},
      {"a Modify tool", [](App& a) { a.tools.modify = ModifyTool::Rotate; }, {}, EscapeStep::DisarmTools},
      {"the fastener tool", [](App& a) { a.tools.fastener.on = true; }, {}, EscapeStep::DisarmTools},
      {"an open menu over a tool", [](App& a) { a.tools.guide = GuideTool{}; }, {.popup_open = true}, EscapeStep::ClosePopup},
      {"a move drag of the front view over a menu", [](App& a) { a.front_view.move.active = true; },
       {.popup_open = true}, EscapeStep::DropViewDrag},
      {"a press held in a 3D window", [](App& a) { a.fixed_views[2].pointer.pressed = true; }, {}, EscapeStep::DropViewDrag},
      {"a rubber band in the 3D view", [](App& a) { a.three_d_view.band.state = 0; }, {}, EscapeStep::DropViewDrag},
      {"a widget's drag keeps its own Escape", [](App& a) { a.tools.guide = GuideTool{}; }, {.widget_drag = true},
       EscapeStep::None},
      {"a text field takes the key", [](App& a) { a.front_view.move.active = true; }, {.text_focus = true}, EscapeStep::None},
      {"a key capture takes the key", [](App& a) { a.shortcut_capture = "save"; }, {}, EscapeStep::None},
      {"nothing to end", [](App& a) { active_document(a).selected_parts.clear(); }, {}, EscapeStep::None},
      {"a focused hardware model", [](App& a) {
         // The part selection goes first, so that only selected_object is left to give
         // ClearSelection.
         active_document(a).selected_parts.clear();
         active_document(a).selected_object = test::hardware_id;
       }, {}, EscapeStep::ClearSelection},
  };
  for (const Case& c : cases) {
    // A fresh App for each row, so no state carries over from the row before.
    EscapeApp x;
    c.state(x.app());
    EXPECT_EQ(escape_step(x.app(), c.facts), c.step) << c.what;
  }
}

// Presses of Escape one after another, each ending the first thing of the order that is left.
TEST(Escape, PressesEndADragAToolTheRulerAndTheSelectionInTurn) {
  EscapeApp x;
  App& app = x.app();
  app.tools.modify = ModifyTool::Move;
  // A tool parameter away from its default, to show below that disarming keeps it.
  app.tools.transform.d = {10, 0, 0};
  app.three_d_view.object_drag = {.active = true, .travel = {30, 0}};
  app.three_d_view.pointer.pressed = true;
  app.ruler = RulerState{};  // not reachable from the palette with a tool, but each goes in its turn
  // The facts stay at their defaults, so no text field, widget or popup has a say in this
  // sequence.
  const auto press = [&] {
    const EscapeStep step = escape_step(app, {});
    apply_escape(app, step);
    return step;
  };
  EXPECT_EQ(press(), EscapeStep::DropViewDrag);
  EXPECT_FALSE(app.three_d_view.object_drag.active);
  EXPECT_FALSE(view_drag_in_progress(app));
  // The first press ends the drag alone; the tool that was armed under it stays armed.
  EXPECT_EQ(app.tools.modify, ModifyTool::Move);

  EXPECT_EQ(press(), EscapeStep::DisarmTools);
  EXPECT_EQ(app.tools.modify, ModifyTool::None);
  EXPECT_EQ(app.tools.transform.d, (std::array<double, 3>{10, 0, 0}));  // kept for the next time
  EXPECT_TRUE(app.ruler);

  EXPECT_EQ(press(), EscapeStep::RulerOff);
  EXPECT_FALSE(app.ruler);
  // The part is still selected after three presses, which leaves something for the fourth.
  EXPECT_EQ(resolve_selection(app).size(), 1u);

  EXPECT_EQ(press(), EscapeStep::ClearSelection);
  EXPECT_TRUE(active_document(app).selected_parts.empty());
  // The fifth press finds nothing left, so escape_step falls through to its last return.
  EXPECT_EQ(press(), EscapeStep::None);
}

}  // namespace
}  // namespace velk
