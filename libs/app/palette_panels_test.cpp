/*
 * Checks the transform commands as text, the formatting of guide positions, the rule for spare
 * holes and the fastener tool's effect on a project. The pure functions are called on hand-made
 * values. The fastener tests run against a fake App and read the commands back from its platform's
 * log lines, next to the status text and window message that the tool leaves.
 */
#include "app/palette_panels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/parts.h"
#include "app/part_refs.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "core/json/json.h"
#include "core/model/fastener_defs.h"

namespace velk {
namespace {

// Only x varies. Y runs from 0 to 720 and z from 10 to 26, which gives the centre 360 and 18
// expected below.
BuiltPart part_between(double lo_x, double hi_x) {
  BuiltPart p;
  p.box_origin = {lo_x, 0, 10};
  p.box_size = {hi_x - lo_x, 720, 16};
  return p;
}

// The keys appear in alphabetical order in the expected texts, although transform_command inserts
// ids first.
std::string edit_text(const std::optional<PendingEdit>& e) { return e ? e->name + " " + json::compact_text(e->params) : "none"; }

TEST(TransformCommand, EachToolOverTheSelectionBox) {
  const std::vector<BuiltPart> parts = {part_between(100, 400), part_between(300, 700)};
  const std::vector<std::size_t> both = {0, 1};
  const SelectionBox box = *selection_box(parts, both);
  EXPECT_EQ(box.lo, (std::array<double, 3>{100, 0, 10}));
  EXPECT_EQ(box.hi, (std::array<double, 3>{700, 720, 26}));
  // Deliberately unsorted, so the expected texts also show that the ids keep their order.
  const std::vector<std::uint32_t> ids = {4, 2};
  TransformParams params{.d = {10, 0, -5.5}, .angle = 45, .axis = 'x', .count = 3};
  struct Case {
    ModifyTool tool;
    char axis;
    std::string want;
  };
  // Mirror takes the centre, 400 on x, while MirrorCopy takes the high side of the chosen axis:
  // 700 on x and 26 on z. The angle and count are set throughout but appear only for the tool that
  // uses them.
  for (const Case& c : {
           Case{ModifyTool::Move, 'x', R"(object.move {"d":[10.0,0.0,-5.5],"ids":[4,2]})"},
           Case{ModifyTool::Copy, 'x', R"(object.copy {"count":3,"d":[10.0,0.0,-5.5],"ids":[4,2]})"},
           Case{ModifyTool::Rotate, 'y', R"(object.rotate {"angle":45.0,"axis":"y","center":[400.0,360.0,18.0],"ids":[4,2]})"},
           Case{ModifyTool::Mirror, 'x', R"(object.mirror {"at":400.0,"axis":"x","ids":[4,2]})"},
           Case{ModifyTool::MirrorCopy, 'x', R"(object.mirror {"at":700.0,"axis":"x","copy":true,"ids":[4,2]})"},
           Case{ModifyTool::MirrorCopy, 'z', R"(object.mirror {"at":26.0,"axis":"z","copy":true,"ids":[4,2]})"},
           Case{ModifyTool::None, 'x', "none"},
       }) {
    params.axis = c.axis;
    EXPECT_EQ(edit_text(transform_command(c.tool, params, ids, box)), c.want);
  }
  // Halves of the centre go away from zero; parts that are not listed are left out.
  const std::vector<BuiltPart> wide = {part_between(0, 601), part_between(-901, -900)};
  // Index 9 lies past the two parts and must be ignored, leaving the box of the first part with
  // its middle at 300.5.
  const std::vector<std::size_t> first = {0, 9};
  EXPECT_EQ(selection_box(wide, first)->centre[0], 301);
  const std::vector<std::size_t> second = {1};
  EXPECT_EQ(selection_box(wide, second)->centre[0], -901);
  // With no valid index at all there is no box, rather than one still holding its starting
  // extremes.
  EXPECT_FALSE(selection_box(wide, std::vector<std::size_t>{5}));
}

TEST(GuidePositionText, TenthsAndOneDecimalOnlyWhenNotWhole) {
  struct Case {
    double at;
    std::string want;
  };
  // The cases cover rounding up in the tenths, a negative zero, whole numbers, a half rounded away
  // from zero (-7.25 is -72.5 tenths, so -73) and a value that becomes whole by rounding.
  for (const Case& c : {Case{1234.56, "1234.6"}, Case{-0.04, "0"}, Case{500, "500"}, Case{120.5, "120.5"},
                        Case{-7.25, "-7.3"}, Case{99.96, "100"}})
    EXPECT_EQ(guide_position_text(c.at), c.want) << c.at;
  EXPECT_EQ(guide_row_text(Guide{.axis = "y", .at = 1234.56}), "Y 1234.6");
}

TEST(FastenerDefinitionRows, SpareHolesBelongToAOneHoleSupportOnTheSystem) {
  const std::vector<Def> defs = builtin_fastener_defs();
  // Returns a copy, so changing a definition leaves defs as it was for the next lookup. The name
  // must exist, because the result of the search is dereferenced unchecked.
  const auto named = [&](std::string_view name) { return *std::ranges::find(defs, name, &Def::name); };
  Def support = named("Shelf support 5");
  EXPECT_TRUE(shows_spare_holes(support));
  // From here each check breaks one condition of the rule: the grid first, then the number of
  // holes, then the panel of the single hole.
  set_32_mm_system(support, false);
  EXPECT_EQ(support.grid, 0);
  EXPECT_FALSE(shows_spare_holes(support));
  EXPECT_FALSE(shows_spare_holes(named("Dowel 8x30")));  // two hole definitions
  // Starts from a fresh copy with its grid intact, so the changed panel alone makes the answer
  // false.
  Def on_b = named("Shelf support 5");
  on_b.holes.front().panel = "b";
  EXPECT_FALSE(shows_spare_holes(on_b));
}

class FastenerApply : public ::testing::Test {
 protected:
  test::FakeApp f;
  App& app = f.app;
  // The project is set without a command, so the log holds none from the setup, and the parts are
  // refreshed because both select and the tool read them.
  FastenerApply() {
    active_document(app).history->project = test::selection_project();
    refresh_parts(app);
  }
  // Matches by object, so for a cabinet the first of its parts is selected and stands for the
  // whole.
  void select(Id object) {
    const auto& parts = *app.built_parts.parts;
    const auto it = std::ranges::find(parts, object, &BuiltPart::object);
    ASSERT_NE(it, parts.end());
    const std::size_t index = static_cast<std::size_t>(it - parts.begin());
    active_document(app).selected_parts = part_refs_of_indices(parts, std::span(&index, 1));
  }
  // Returns the command and error lines logged since the last call, then empties the log. Text
  // from the arrow on is cut off, so the reply is not compared; a line without an arrow stays
  // whole.
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    for (const std::string& line : f.platform->lines)
      if (line.starts_with("[command]") || line.starts_with("[error]")) out.push_back(line.substr(0, line.find(" → ")));
    f.platform->lines.clear();
    return out;
  }
};

TEST_F(FastenerApply, ACabinetGetsTheKind) {
  select(test::cabinet_id);
  apply_fastener_tool(app);
  // The cabinet takes the kind through its own command. It adds no panels to the list, so no
  // fastener.auto follows.
  EXPECT_EQ(commands(), std::vector<std::string>{R"([command] cabinet.set {"id":1,"fastener":"Confirmat 7x50"})"});
  EXPECT_EQ(active_project(app)->cabinets[0].fastener, "Confirmat 7x50");
  EXPECT_EQ(app.status_text, "“Confirmat 7x50” fasteners: cabinets 1, panel joints 0");
  EXPECT_FALSE(app.window_message);
}

TEST_F(FastenerApply, ALonePanelFindsNoJoint) {
  select(test::panel_id);
  apply_fastener_tool(app);
  // One panel is below the two that a joint needs, so the tool reports zero without sending
  // anything.
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(app.status_text, "“Confirmat 7x50” fasteners: cabinets 0, panel joints 0");
  EXPECT_EQ(app.window_message, "No joints found: panels must touch — the edge of one on the face of the other.");
}

TEST_F(FastenerApply, TwoPanelsAreJoinedAndARefusalKeepsItsMessage) {
  const auto& parts = *app.built_parts.parts;
  std::vector<std::size_t> panels;
  // The nested panel is found by its panel id, and two parts are needed at once, so the
  // single-object select doesn't serve here.
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].panel == test::panel_id || parts[i].panel == test::nested_panel_id) panels.push_back(i);
  ASSERT_EQ(panels.size(), 2u);
  active_document(app).selected_parts = part_refs_of_indices(parts, panels);
  // An unknown kind makes fastener.auto fail, which sets a message of its own before the tool
  // reaches its general one.
  app.tools.fastener.kind = "No such fastener";
  apply_fastener_tool(app);
  const std::vector<std::string> sent = commands();
  ASSERT_EQ(sent.size(), 1u);
  // Compares the beginning only, which leaves the wording of the error free. The ids are in
  // ascending order because the tool sorts the panels.
  EXPECT_TRUE(sent[0].starts_with(R"([error] fastener.auto {"kind":"No such fastener","ids":[2,5],"outside":false})")) << sent[0];
  ASSERT_TRUE(app.window_message);
  EXPECT_NE(*app.window_message, "No joints found: panels must touch — the edge of one on the face of the other.");
}

}  // namespace
}  // namespace velk
