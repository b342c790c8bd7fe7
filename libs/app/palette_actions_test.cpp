/*
 * Checks the palette from the inside out. First come the pure functions, placement_x and
 * module_command, on projects built by hand. The PaletteApp tests then press buttons on a fake
 * App, where use() installs a project and commands() collects the command and error lines the fake
 * platform received. Tool state persists between the calls of one test, so in the longer tests
 * each expectation depends on the steps before it.
 */
#include "app/palette_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/command.h"
#include "app/parts.h"
#include "app/selection.h"
#include "app/tabs.h"
#include "app/testing/fake_platform.h"
#include "core/json/json.h"

namespace velk {
namespace {

// The compact text lists the keys in alphabetical order, not in the order module_command inserts
// them, so reordering the inserts does not disturb the expected strings.
std::string command_text(const PendingEdit& e) { return e.name + " " + json::compact_text(e.params); }

// The box is 100 wide and starts 100 left of the wanted end, so origin plus size comes out at that
// end.
BuiltPart part_ending_at(double right) {
  BuiltPart p;
  p.box_origin = {right - 100, 0, 0};
  p.box_size = {100, 10, 10};
  return p;
}

// Has two materials so that a test can tell the default, which is the first, from one chosen
// later.
Project materials_project() {
  Project p;
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "MDF 19", .thickness = 19}};
  p.edges = {EdgeMaterial{.name = "PVC 0.4", .thickness = 0.4}};
  return p;
}

// With y at 0, module_command counts it as a floor cabinet. The fixed id may repeat within a
// project, since these projects are only read to compute places.
Cabinet floor_cabinet(double x, double width = 600, double height = 820, double depth = 560) {
  return Cabinet{.id = 7, .name = "Base", .position = {x, 0, 0}, .width = width, .height = height, .depth = depth,
                 .material = "Chipboard 16"};
}

TEST(NextPlacementX, FiftyMillimetresRightOfEverythingInWholeMillimetres) {
  struct Case {
    std::vector<double> rights;
    double want;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Covers an empty model, rounding down and up, an end left of the origin (-80.5 + 50 = -30.5,
  // rounded to -31), the furthest of several parts, and NaN both beside a real end and alone.
  for (const Case& c : {Case{{}, 0}, Case{{1234.4}, 1284}, Case{{1234.5}, 1285}, Case{{-80.5}, -31},
                        Case{{200, 1234.4, 700}, 1284}, Case{{nan, 300}, 350}, Case{{nan}, 0}}) {
    std::vector<BuiltPart> parts;
    for (const double r : c.rights) parts.push_back(part_ending_at(r));
    EXPECT_EQ(placement_x(parts, nullptr), c.want) << c.rights.size();
  }
}

TEST(NextPlacementX, AHardwareModelCountsWithItsTurnedBox) {
  Project p;
  Furniture hinge{.id = 3, .name = "Basket", .kind = "basket", .source = "basket.fr3d"};
  hinge.lo = {0, 0, 0};
  hinge.hi = {500, 100, 40};
  // Turned 90° about the vertical axis: its own x runs along world −z, its own z along world x.
  hinge.frame = Frame{.origin = {1000, 0, 0}, .x = {0, 0, -1}, .y = {0, 1, 0}, .z = {1, 0, 0}};
  p.objects.push_back(Object{hinge});
  // No built parts are passed, so the place comes from the hardware model alone. The depth of 40
  // along its own z is what reaches along world x.
  EXPECT_EQ(placement_x({}, &p), 1090);  // 1000 + 40 + 50, not 1000 + 500 + 50
}

TEST(ModuleCommand, BuildsEachKindAtItsComputedPlace) {
  Project empty = materials_project();
  Project one_floor = materials_project();
  one_floor.cabinets.push_back(floor_cabinet(100));
  Project top_missing = materials_project();
  // Its material is missing from the project on purpose, so the wall cabinet has to use the
  // fallback thickness: 820 + 38 + 600 = 1458.
  top_missing.countertops.push_back(Countertop{.id = 9, .material = "Granite 40", .position = {0, 820, 0}});
  Project rotated = one_floor;
  rotated.cabinets.push_back(floor_cabinet(700));
  // One turned cabinet is enough to stop a kitchen unit from joining the row, although the first
  // one is still straight.
  rotated.cabinets.back().rotation = 90;
  Project walls = one_floor;
  // Raised to 1420, it counts as a wall cabinet ending at 300 + 500 = 800, where the next wall
  // unit must start. The height of a new plain wall cabinet still comes from the floor cabinet
  // below.
  walls.cabinets.push_back(Cabinet{.id = 8, .position = {300, 1420, 0}, .width = 500, .height = 720, .depth = 300});

  struct Case {
    const Project* project;
    std::string kind;
    std::string want;
  };
  // The texts also pin the number types: a coordinate computed as a double prints as 0.0, a
  // constant integer as 0.
  const Case cases[] = {
      {&empty, "cabinet",
       R"(cabinet.add {"depth":560,"doors":1,"edge":"PVC 0.4","height":820,"material":"Chipboard 16","plinth":100,"position":[0.0,0,0],"width":600})"},
      {&empty, "wall",
       R"(cabinet.add {"depth":300,"doors":1,"edge":"PVC 0.4","height":720,"material":"Chipboard 16","name":"Wall","plinth":0,"position":[0.0,1400.0,0],"width":600})"},
      {&one_floor, "wall",
       R"(cabinet.add {"depth":300,"doors":1,"edge":"PVC 0.4","height":720,"material":"Chipboard 16","name":"Wall","plinth":0,"position":[0.0,1420.0,0],"width":600})"},
      {&top_missing, "wall",
       R"(cabinet.add {"depth":300,"doors":1,"edge":"PVC 0.4","height":720,"material":"Chipboard 16","name":"Wall","plinth":0,"position":[0.0,1458.0,0],"width":600})"},
      {&walls, "wall",
       R"(cabinet.add {"depth":300,"doors":1,"edge":"PVC 0.4","height":720,"material":"Chipboard 16","name":"Wall","plinth":0,"position":[800.0,1420.0,0],"width":600})"},
      {&empty, "countertop",
       R"(countertop.add {"depth":580.0,"edge":"PVC 0.4","length":600.0,"material":"Chipboard 16","position":[0.0,720.0,0]})"},
      {&one_floor, "countertop",
       R"(countertop.add {"depth":580.0,"edge":"PVC 0.4","length":700.0,"material":"Chipboard 16","position":[0.0,820.0,0]})"},
      {&empty, "corner",
       R"(corner.add {"depth":560,"doors":true,"edge":"PVC 0.4","height":820,"material":"Chipboard 16","plinth":100,"position":[0.0,0,0],"width_x":1000,"width_z":1000})"},
      {&empty, "panel", R"(panel.add {"material":"Chipboard 16","plane":"vertical","position":[0.0,0,0],"size":[560,720]})"},
      // Right after the floor cabinets without the gap, unless one of them is turned.
      {&one_floor, "kitchen:base",
       R"(kitchen.add {"edge":"PVC 0.4","kind":"base","material":"Chipboard 16","position":[700.0,0.0,0]})"},
      {&rotated, "kitchen:sink",
       R"(kitchen.add {"edge":"PVC 0.4","kind":"sink","material":"Chipboard 16","position":[0.0,0.0,0]})"},
      {&walls, "kitchen:wall",
       R"(kitchen.add {"edge":"PVC 0.4","kind":"wall","material":"Chipboard 16","position":[800.0,1400.0,0]})"},
  };
  for (const Case& c : cases) {
    // x0 is 0, so a kind that uses the given place shows 0.0, as does the kitchen unit beside the
    // turned cabinet. The other kitchen units show a place taken from the cabinets.
    const std::optional<PendingEdit> command = module_command(*c.project, c.kind, 0);
    ASSERT_TRUE(command) << c.kind;
    EXPECT_EQ(command_text(*command), c.want) << c.kind;
  }
  Project no_edge = materials_project();
  no_edge.edges.clear();
  // The edge key must be present and null, not left out.
  EXPECT_EQ(module_command(no_edge, "cabinet", 50)->params.find("edge")->type(), json::Type::Null);
  EXPECT_FALSE(module_command(Project{}, "cabinet", 0));
}

class PaletteApp : public ::testing::Test {
 protected:
  // Declared before app, which is a reference into it. Each test gets a fresh fixture, so neither
  // tools nor output leak from one test to the next.
  test::FakeApp f;
  App& app = f.app;
  void use(Project p) {
    // Puts the project in place without running a command, so commands() has nothing of it to
    // report. The parts have to be refreshed by hand because placement and selection read the
    // built list.
    active_document(app).history->project = std::move(p);
    refresh_parts(app);
  }
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    // Error lines are kept as well, so a failing command shows up in a test that expects exactly
    // one line or none. The lines are cleared afterwards, and the next call reports only what is
    // new.
    for (const std::string& line : f.platform->lines)
      if (line.starts_with("[command]") || line.starts_with("[error]")) out.push_back(line);
    f.platform->lines.clear();
    return out;
  }
};

TEST_F(PaletteApp, TheCabinetButtonAddsAtTheNextPlaceAndSelectsIt) {
  use(materials_project());
  // Three tools are armed directly, a mix the buttons would not produce, to see which of them
  // adding a module clears.
  app.tools.opening = OpeningTool{.name = "door"};
  app.tools.modify = ModifyTool::Copy;
  app.tools.fastener.on = true;
  apply_palette_action(app, {.kind = PaletteActionKind::AddModule, .text = "cabinet"});
  std::vector<std::string> sent = commands();
  ASSERT_EQ(sent.size(), 1u);
  // The log line keeps the keys in insertion order, unlike compact_text. The match stops at the
  // arrow because the reply after it is not under test.
  EXPECT_TRUE(sent[0].starts_with(
      R"([command] cabinet.add {"width":600,"height":820,"depth":560,"material":"Chipboard 16","plinth":100,"edge":"PVC 0.4","doors":1,"position":[0.0,0,0]} → )"))
      << sent[0];
  ASSERT_EQ(active_project(app)->cabinets.size(), 1u);
  const Id first = active_project(app)->cabinets[0].id;
  EXPECT_EQ(selected_object_ids(app), std::vector<std::uint32_t>{first});
  // Adding disarms the opening and transform tools only.
  EXPECT_FALSE(app.tools.opening);
  EXPECT_EQ(app.tools.modify, ModifyTool::None);
  EXPECT_TRUE(app.tools.fastener.on);

  apply_palette_action(app, {.kind = PaletteActionKind::AddModule, .text = "cabinet"});
  sent = commands();
  ASSERT_EQ(sent.size(), 1u);
  // The first cabinet runs from 0 to 600, and the gap of 50 puts the second at 650.
  EXPECT_NE(sent[0].find(R"("position":[650.0,0,0])"), std::string::npos) << sent[0];
  // Only the second cabinet is selected: the new selection replaces the first one instead of
  // adding to it.
  EXPECT_EQ(selected_object_ids(app), std::vector<std::uint32_t>{active_project(app)->cabinets[1].id});
}

TEST_F(PaletteApp, AddingNeedsAnOwnProjectWithAMaterial) {
  app.tools.opening = OpeningTool{.name = "door"};
  // use() was not called, so there is no project with a material to build from.
  add_module(app, "cabinet");
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(app.tools.opening);  // nothing happened at all
}

TEST_F(PaletteApp, TheScriptButtonAsksForAScriptFile) {
  use(materials_project());
  // No answer is queued for the dialog, so the fake platform has no file to hand back.
  apply_palette_action(app, {.kind = PaletteActionKind::Script});
  ASSERT_EQ(f.platform->dialogs.size(), 1u);
  EXPECT_EQ(f.platform->dialogs[0].kind, "open");
  EXPECT_TRUE(commands().empty());  // cancelled: nothing ran
}

TEST_F(PaletteApp, OpeningToolsToggleAndCarryTheirSettingsOver) {
  use(materials_project());
  app.tools.modify = ModifyTool::Rotate;
  app.ruler = RulerState{};
  // With no opening tool armed before, the values are the defaults: the project's first material
  // and the preset front heights.
  toggle_opening_tool(app, "door");
  ASSERT_TRUE(app.tools.opening);
  EXPECT_EQ(*app.tools.opening, (OpeningTool{.material = "Chipboard 16", .fronts = "140 280 280", .name = "door"}));
  EXPECT_EQ(app.tools.modify, ModifyTool::None);
  EXPECT_FALSE(app.ruler);
  EXPECT_EQ(app.main_view, MainView::Front);

  // Every setting gets a value that differs from the default, so the next toggle shows whether all
  // of them are carried over.
  app.tools.opening->material = "MDF 19";
  app.tools.opening->mount = "half";
  app.tools.opening->gaps = {1, 2, 3, 4};
  app.tools.opening->fronts = "200 auto";
  // Moved off the front view so that the check after the toggle proves the toggle itself switched
  // it.
  app.main_view = MainView::ThreeD;
  toggle_opening_tool(app, "drawers");
  EXPECT_EQ(*app.tools.opening,
            (OpeningTool{.material = "MDF 19", .fronts = "200 auto", .name = "drawers", .mount = "half", .gaps = {1, 2, 3, 4}}));
  EXPECT_EQ(app.main_view, MainView::Front);

  app.main_view = MainView::ThreeD;
  toggle_opening_tool(app, "drawers");  // the same kind again disarms it
  EXPECT_FALSE(app.tools.opening);
  EXPECT_EQ(app.main_view, MainView::ThreeD);
  // Disarming dropped the old tool with its settings, so MDF 19 and the changed fronts do not come
  // back.
  toggle_opening_tool(app, "horizontal");  // no previous tool: fresh values
  EXPECT_EQ(*app.tools.opening, (OpeningTool{.material = "Chipboard 16", .fronts = "140 280 280", .name = "horizontal"}));
}

TEST_F(PaletteApp, WithoutAMaterialAnOpeningToolArmsNothingButCancelsTheOthers) {
  app.tools.fastener.on = true;
  app.tools.guide = GuideTool{};
  // The other tools are cancelled before the material is looked for, which is why they end up off
  // although nothing is armed.
  toggle_opening_tool(app, "door");
  EXPECT_FALSE(app.tools.opening);
  EXPECT_FALSE(app.tools.fastener.on);
  EXPECT_FALSE(app.tools.guide);
  // The view switches only when a tool was really armed.
  EXPECT_EQ(app.main_view, MainView::ThreeD);
}

TEST_F(PaletteApp, EachToolCancelsTheOthersAndItsButtonAgainDisarmsIt) {
  use(materials_project());
  using K = PaletteActionKind;
  // The rows are played in order on one App, and each gives the full state after its own action. A
  // repeated row therefore tests disarming: the second press of value 4 must leave no transform
  // tool.
  struct Step {
    PaletteAction action;
    ModifyTool modify;
    bool fastener, ruler, guide, opening;
  };
  const Step steps[] = {
      {{.kind = K::OpeningTool, .text = "front"}, ModifyTool::None, false, false, false, true},
      {{.kind = K::TransformTool, .value = 0}, ModifyTool::Move, false, false, false, false},
      {{.kind = K::TransformTool, .value = 3}, ModifyTool::Mirror, false, false, false, false},
      {{.kind = K::FastenerTool}, ModifyTool::None, true, false, false, false},
      {{.kind = K::Ruler}, ModifyTool::None, false, true, false, false},
      {{.kind = K::GuideTool}, ModifyTool::None, false, false, true, false},
      {{.kind = K::TransformTool, .value = 4}, ModifyTool::MirrorCopy, false, false, false, false},
      {{.kind = K::TransformTool, .value = 4}, ModifyTool::None, false, false, false, false},
      {{.kind = K::Ruler}, ModifyTool::None, false, true, false, false},
      {{.kind = K::Ruler}, ModifyTool::None, false, false, false, false},
      {{.kind = K::FastenerTool}, ModifyTool::None, true, false, false, false},
      {{.kind = K::FastenerTool}, ModifyTool::None, false, false, false, false},
      {{.kind = K::GuideTool}, ModifyTool::None, false, false, true, false},
      {{.kind = K::GuideTool}, ModifyTool::None, false, false, false, false},
  };
  int n = 0;
  for (const Step& s : steps) {
    apply_palette_action(app, s.action);
    // The row number is printed with a failure, since the comparisons alone do not tell which step
    // went wrong.
    EXPECT_EQ(app.tools.modify, s.modify) << n;
    EXPECT_EQ(app.tools.fastener.on, s.fastener) << n;
    EXPECT_EQ(app.ruler.has_value(), s.ruler) << n;
    EXPECT_EQ(app.tools.guide.has_value(), s.guide) << n;
    EXPECT_EQ(app.tools.opening.has_value(), s.opening) << n;
    ++n;
  }
  // The guide tool starts on the x axis at 0 and shows the front view.
  app.main_view = MainView::ThreeD;
  // The last step left the guide off, so this call arms it.
  toggle_guide_tool(app);
  EXPECT_EQ(app.tools.guide, (GuideTool{0, 0}));
  EXPECT_EQ(app.main_view, MainView::Front);
  // The transform parameters and the fastener kind stay whatever comes and goes.
  EXPECT_EQ(app.tools.transform, TransformParams{});
  EXPECT_EQ(app.tools.fastener.kind, "Confirmat 7x50");
}

TEST_F(PaletteApp, AnotherDocumentDisarmsTheOpeningTransformAndGuideToolsOnly) {
  use(materials_project());
  app.tools.opening = OpeningTool{.name = "door"};
  app.tools.modify = ModifyTool::Move;
  // Set to something other than the default guide, so the check does not depend on a freshly made
  // one.
  app.tools.guide = GuideTool{1, 30};
  app.tools.fastener.on = true;
  app.ruler = RulerState{};
  // The fastener tool and the ruler outlive a change of document, while the tools cleared here
  // must not stay armed.
  reset_document_view(app);
  EXPECT_FALSE(app.tools.opening);
  EXPECT_EQ(app.tools.modify, ModifyTool::None);
  EXPECT_FALSE(app.tools.guide);
  EXPECT_TRUE(app.tools.fastener.on);
  EXPECT_TRUE(app.ruler);
}

TEST_F(PaletteApp, TheStartUpToolOption) {
  // Armed first as a witness: it shows which of the following options disarm other tools and which
  // leave them alone.
  app.tools.fastener.on = true;
  apply_start_tool(app, "move");
  EXPECT_EQ(app.tools.modify, ModifyTool::Move);
  EXPECT_TRUE(app.tools.fastener.on);  // nothing else changes
  apply_start_tool(app, "door");       // no material: nothing armed
  EXPECT_FALSE(app.tools.opening);
  // An unknown name has no effect, so the fastener state checked next is still the one the door
  // option left behind.
  apply_start_tool(app, "hammer");
  EXPECT_FALSE(app.tools.fastener.on);  // the door's toggle had cancelled it
  apply_start_tool(app, "fasten");
  EXPECT_TRUE(app.tools.fastener.on);
  // From here on there is a material, so the same "door" option that armed nothing above now
  // succeeds and brings up the front view.
  use(materials_project());
  apply_start_tool(app, "door");
  ASSERT_TRUE(app.tools.opening);
  EXPECT_EQ(app.tools.opening->name, "door");
  EXPECT_EQ(app.main_view, MainView::Front);
}

}  // namespace
}  // namespace velk
