/*
 * Tests the front view by running toolkit frames over a fake app and sending pointer input to it.
 * FrontHarness draws draw_front_view, applies the intents and recomputes the view's projection, so
 * tests can aim at model points in millimetres. Results are read from the app's state and from the
 * command lines logged by the fake platform. The pointer is held at whole points, so expected
 * values are worked out from the same rounded positions instead of the ideal ones.
 */
#include "velk/window/views/front_view_draw.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/parts.h"
#include "app/part_refs.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "core/util/number_text.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

constexpr Id wardrobe_id = 1, panel_id = 2;

// A cabinet with a door, a shelf and a back, and a free panel 500 × 300 beside it, face-on.
Project front_project() {
  Project p;
  p.name = "Front";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4}};
  // The cabinet covers x 0 to 600 and y 0 to 720 and the panel x 1000 to 1500, y 0 to 300, so the
  // 400 mm between them are empty space to click or start a band in.
  p.cabinets.push_back(Cabinet{.id = wardrobe_id, .name = "Wardrobe", .position = {0, 0, 0}, .width = 600,
                               .height = 720, .depth = 560, .material = "Chipboard 16", .back = "HDF 4",
                               .shelves = {Shelf{0, 300}}, .doors = 1, .door_material = "Chipboard 16"});
  FreePanel panel{.id = panel_id, .name = "Panel", .material = "Chipboard 16"};
  panel.segs = {SegLine{{0, 0}, {500, 0}}, SegLine{{500, 0}, {500, 300}}, SegLine{{500, 300}, {0, 300}},
                SegLine{{0, 300}, {0, 0}}};
  panel.frame.origin = {1000, 0, 0};
  p.objects.push_back(Object{panel});
  return p;
}

struct FrontHarness {
  test::FakeApp f;
  ui::test::Harness h{{.width = 1200, .height = 800}};
  bool shift = false, ctrl = false;

  // The project can be replaced, which lets a test start from an empty model.
  explicit FrontHarness(Project project = front_project()) {
    active_document(f.app).history->project = std::move(project);
    refresh_parts(f.app);
    f.app.main_view = MainView::Front;
    frame();
  }
  App& app() { return f.app; }
  const std::vector<BuiltPart>& parts() { return *f.app.built_parts.parts; }
  void frame() {
    // Held modifiers go in before the frame, as the window's back end sets them.
    ImGui::SetCurrentContext(h.context());
    ImGui::GetIO().KeyShift = shift;
    ImGui::GetIO().KeyCtrl = ctrl;
    h.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({1200, 800});
      ImGui::Begin("front", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
      Outbox out;
      draw_front_view(f.app, out);
      ImGui::End();
      // Applied after the toolkit window has ended, so a click's effect is drawn in the next
      // frame.
      apply_all(f.app, out);
    });
  }
  FrontProjection projection() {
    const ui::Rect& r = h.widget("Front view/area").rect;
    const auto rects = shown_front_rects(parts(), f.app.fronts_shown, {});
    // The same fit as the view's, from the area's rectangle and the bounds of the shown parts.
    // Both results are dereferenced unchecked, so it needs at least one shown part. It follows the
    // model: after a move or resize the scale may differ.
    return *fit_front_projection({r.x, r.y, r.w, r.h}, *bounding_rect(rects));
  }
  ScreenPoint at(double x, double y) { return projection().to_screen(x, y); }
  void click(ScreenPoint p, int button = 0) {
    h.move(p.x, p.y);
    frame();
    h.press(button);
    frame();
    h.release(button);
    frame();
  }
  // A press at a, the pointer through a few steps to b, a release there.
  void drag(ScreenPoint a, ScreenPoint b) {
    h.move(a.x, a.y);
    frame();
    h.press();
    frame();
    for (int i = 1; i <= 4; ++i) {
      h.move(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
      frame();
    }
    h.release();
    frame();
  }
  // The toolkit takes the pointer at whole points: the model point a pointer at p stands for.
  std::array<double, 2> model_at(ScreenPoint p) {
    const FrontProjection pr = projection();
    // For a pointer at 412.7 the view sees 412, and at a small scale that fraction can stand for a
    // millimetre or more.
    return {pr.model_x(std::floor(p.x)), pr.model_y(std::floor(p.y))};
  }
  // Each command run, refused or not: its name and parameters.
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    for (const std::string& line : f.platform->lines) {
      if (line.starts_with("[command] ")) out.push_back(line.substr(10, line.find(" → ") - 10));
      else if (line.starts_with("[error] ")) out.push_back(line.substr(8, line.find("}: ") + 1 - 8));
    }
    return out;
  }
  std::size_t part_where(auto pred) {
    const auto it = std::ranges::find_if(parts(), pred);
    // A predicate without a match fails the test here but does not stop it; the index returned is
    // then past the last part.
    EXPECT_NE(it, parts().end());
    return static_cast<std::size_t>(it - parts().begin());
  }
  std::vector<std::size_t> selected() { return resolve_selection(f.app); }
};

TEST(FrontViewFrames, ClicksOnStackedPartsCycleFromTheTopmost) {
  FrontHarness x;
  const std::size_t door = x.part_where([](const BuiltPart& p) { return p.kind == Kind::Door; });
  const std::size_t back = x.part_where([](const BuiltPart& p) { return p.kind == Kind::Back; });
  const std::size_t shelf = x.part_where([](const BuiltPart& p) { return p.name_key == "Shelf"; });
  const BuiltPart& s = x.parts()[shelf];
  // The middle of the shelf's face, where the door lies in front of it and the back behind it, so
  // three parts are stacked under the pointer.
  const ScreenPoint p = x.at(s.box_origin[0] + s.box_size[0] / 2, s.box_origin[1] + s.box_size[1] / 2);
  std::vector<std::size_t> picked;
  for (int i = 0; i < 4; ++i) {
    x.click(p);
    ASSERT_EQ(x.selected().size(), 1u);
    picked.push_back(x.selected()[0]);
  }
  // The fourth click starts the cycle again at the door.
  EXPECT_EQ(picked, (std::vector<std::size_t>{door, shelf, back, door}));
  // Empty space clears the selection.
  x.click(x.at(800, 600));
  EXPECT_TRUE(x.selected().empty());
}

TEST(FrontViewFrames, ARubberBandSelectsWhatLiesWhollyInsideIt) {
  FrontHarness x;
  // Held for both drags, so they draw a band instead of moving a part.
  x.shift = true;
  const ScreenPoint corner = x.at(900, -50);
  x.drag(corner, {corner.x + 3, corner.y + 3});  // 3 × 3: nothing at all
  EXPECT_TRUE(x.selected().empty());
  EXPECT_FALSE(x.app().front_view.band);
  // The band ends outside the view: where the pointer let go still counts.
  x.drag(x.at(950, -20), x.at(1550, 320));
  const std::size_t panel = x.part_where([](const BuiltPart& p) { return p.panel == panel_id; });
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{panel})) << fmt::format("{}", fmt::join(x.commands(), "\n"));
  EXPECT_TRUE(x.commands().empty());
}

TEST(FrontViewFrames, AMoveDragSendsOneCommandAlongOneAxis) {
  FrontHarness x;
  const double scale = x.projection().scale;
  // On the door, above the shelf. Nothing is selected before the drag.
  const ScreenPoint start = x.at(300, 500);
  // 30 mm right and 10 mm up: only X moves.
  const ScreenPoint end{static_cast<float>(start.x + 30 * scale), static_cast<float>(start.y - 10 * scale)};
  // Taken between the whole points the toolkit will report, so it may come out a little off 30;
  // the check against 30 below keeps the test's own arithmetic honest.
  const double dx = std::round(x.model_at(end)[0] - x.model_at(start)[0]);
  x.drag(start, end);
  ASSERT_EQ(x.commands().size(), 1u);
  EXPECT_NEAR(dx, 30, 2);
  // The id is the cabinet's: dragging its door moves the whole cabinet. The 10 mm upwards are
  // dropped.
  EXPECT_EQ(x.commands()[0], fmt::format(R"(object.move {{"d":[{},0,0],"ids":[1]}})", dx));
  EXPECT_FALSE(x.app().front_view.move.active);
  EXPECT_EQ(x.parts()[x.part_where([](const BuiltPart& p) { return p.kind == Kind::Door; })].box_origin[0] > 29, true);
}

TEST(FrontViewFrames, ACornerHandleResizesASingleFreePanel) {
  FrontHarness x;
  // The panel is selected first, since the handle under test belongs to a selected panel.
  x.click(x.at(1250, 150));
  const std::size_t panel = x.part_where([](const BuiltPart& p) { return p.panel == panel_id; });
  ASSERT_EQ(x.selected(), (std::vector<std::size_t>{panel}));
  const double scale = x.projection().scale;
  const ScreenPoint corner = x.at(1500, 300);
  // Up to 60 mm above the shelf's top (332): no face within 10 points.
  const ScreenPoint end{static_cast<float>(corner.x + 50 * scale), static_cast<float>(corner.y - 60 * scale)};
  // The old corner plus the distance the pointer covered in whole points: about 1500 + 50 to the
  // right and 300 + 60 upwards.
  const double right = std::round(1500 + x.model_at(end)[0] - x.model_at(corner)[0]);
  const double top = std::round(300 + x.model_at(end)[1] - x.model_at(corner)[1]);
  x.drag(corner, end);
  ASSERT_EQ(x.commands().size(), 1u);
  EXPECT_NEAR(right, 1550, 2);
  EXPECT_NEAR(top, 360, 2);
  EXPECT_TRUE(x.commands()[0].starts_with(fmt::format(R"(panel.box {{"hi":[{},{},)", right, top))) << x.commands()[0] << " " << right << " " << top;
  // The opposite corner stays where it was, at 1000, 0.
  EXPECT_NE(x.commands()[0].find(R"("id":2,"lo":[1000,0,)"), std::string::npos) << x.commands()[0];
}

TEST(FrontViewFrames, OpeningToolsSendThePointInWholeMillimetres) {
  FrontHarness x;
  x.app().tools.opening = OpeningTool{.name = "door"};
  // Worked out before the click, because a door that is added could change the parts and with them
  // the projection.
  const auto door_at = x.model_at(x.at(412.6, 700.4));
  x.click(x.at(412.6, 700.4));
  x.app().tools.opening = OpeningTool{.material = "Chipboard 16", .fronts = "140 280 auto", .name = "drawers"};
  x.click(x.at(300, 200));
  const auto commands = x.commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_NE(commands[0].find(fmt::format(R"(door.add {{"at":[{},{}],"double":false,)", std::round(door_at[0]),
                                         std::round(door_at[1]))),
            std::string::npos)
      << commands[0];
  // The word "auto" in the tool's text is sent as a height of 0.
  EXPECT_NE(commands[1].find(R"("heights":[140,280,0])"), std::string::npos) << commands[1];
  EXPECT_TRUE(x.selected().empty());  // the tool takes the click
}

TEST(FrontViewFrames, TheGuideToolAddsAndDragsGuides) {
  FrontHarness x;
  x.app().tools.guide = GuideTool{};
  x.shift = true;
  // With Shift the guide lies on the y axis, so its place is a height; the second coordinate is
  // taken, rounded to a whole millimetre.
  const double first = std::round(x.model_at(x.at(100, 403.4))[1]);
  x.click(x.at(100, 403.4));
  x.shift = false;
  ASSERT_EQ(x.commands().size(), 1u);
  EXPECT_EQ(x.commands()[0], fmt::format(R"(guide.add {{"at":{},"axis":"y"}})", first));
  // Dragged by its line to about 450 mm: one guide.set.
  const ScreenPoint on = x.at(100, first), to = x.at(100, 450);
  const double second = std::round(x.model_at(to)[1]);
  x.drag(on, to);
  ASSERT_EQ(x.commands().size(), 2u);
  EXPECT_EQ(x.commands()[1], fmt::format(R"(guide.set {{"at":{},"index":0}})", second));
  // A drag that ends where it started sends nothing: a pointer row that stands for the guide's place.
  ScreenPoint moved = x.at(100, second);
  // One row of points can stand for more than a millimetre, so the row first computed may round to
  // a neighbour of the guide's height. Half-point steps, at most eight, look for a row that
  // matches.
  for (int i = 0; i < 8 && std::round(x.model_at(moved)[1]) != second; ++i) moved.y += 0.5f;
  ASSERT_EQ(std::round(x.model_at(moved)[1]), second);
  // Sideways by 20 points on the same row: the guide's height stays as it was.
  x.drag(moved, {moved.x + 20, moved.y});
  EXPECT_EQ(x.commands().size(), 2u) << fmt::format("{}", fmt::join(x.commands(), "\n"));
}

TEST(FrontViewFrames, TheRulerMeasuresBetweenSnappedCorners) {
  FrontHarness x;
  x.app().ruler = RulerState{};
  const ScreenPoint a = x.at(0, 0), b = x.at(600, 720);
  // Both clicks miss their corner by 2 points each way. The exact result shows that they snapped:
  // the root of 600² + 720² is about 937.2.
  x.click({a.x - 2, a.y + 2});
  x.click({b.x + 2, b.y - 2});
  ASSERT_EQ(x.app().ruler->measurements.size(), 1u);
  EXPECT_EQ(x.app().status_text, "937.2 mm  (ΔX 600, ΔY 720)");
  EXPECT_TRUE(x.selected().empty());
}

TEST(FrontViewFrames, ASecondaryClickSelectsThePartAndOpensTheSelectionMenu) {
  FrontHarness x;
  x.click(x.at(1250, 150), 1);
  // The selection is applied after the frame that saw the release, so another is drawn before the
  // menu is looked up.
  x.frame();
  const std::size_t panel = x.part_where([](const BuiltPart& p) { return p.panel == panel_id; });
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{panel}));
  EXPECT_NE(x.h.find("Front view/Menu/Delete (1)"), nullptr);
}

TEST(FrontViewFrames, NoticesInsteadOfTheDrawing) {
  FrontHarness x{Project{}};
  // An empty model: the label alone, and a click changes nothing.
  x.click({600, 400});
  EXPECT_TRUE(x.commands().empty());
  const FrontViewState& s = x.app().front_view;
  // No drag, band or guide may have been started by the click either.
  EXPECT_FALSE(s.move.active || s.edge.active || s.band || s.guide.active);
}

TEST(FrontViewFrames, TheToolbarTogglesFlipTheFlags) {
  FrontHarness x;
  const auto press = [&](const char* path) {
    // The extra frame lets the toolkit see the pointer over the button before it is pressed.
    x.h.move_to(x.h.widget(path));
    x.frame();
    x.h.press();
    x.frame();
    x.h.release();
    x.frame();
  };
  const std::string fronts = "Front view/Doors and fronts: show or hide (hide to look inside)";
  const std::string doors = "Front view/Open doors and drawers (O): see that nothing hits — parts that do turn red";
  // Two 26-point icon squares side by side, 8 points in, as the 3D area's.
  const ui::Rect a = x.h.widget(fronts).rect, b = x.h.widget(doors).rect;
  EXPECT_EQ(a.w, 26);
  EXPECT_EQ(a.h, 26);
  EXPECT_EQ(b.w, 26);
  // The first square's width and then the 2 points of spacing that the toolbar sets.
  EXPECT_EQ(b.x, a.x + 26 + 2);
  EXPECT_EQ(b.y, a.y);
  EXPECT_EQ(x.h.widget(fronts).tooltip, "Doors and fronts: show or hide (hide to look inside)");
  // The fronts start shown and the openings closed, so one press each flips the flags to the
  // opposite values.
  press(fronts.c_str());
  EXPECT_FALSE(x.app().fronts_shown);
  press(doors.c_str());
  EXPECT_TRUE(x.app().openings_open);
}

}  // namespace
}  // namespace velk
