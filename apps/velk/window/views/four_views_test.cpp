/*
 * Tests the 3D area by running toolkit frames over a fake app and sending pointer, wheel and
 * modifier input to it. AreaHarness draws show_four_views, applies the intents it wrote and keeps
 * the widget records, from which the tests find windows and buttons by path. Model points are
 * turned into screen points through each window's camera, and results are read from the app's
 * state, the renderer's list of views and the command lines logged by the fake platform. Intents
 * are applied after drawing, so a change of layout needs one more frame before it can be looked
 * up.
 */
#include "velk/window/views/four_views.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include <fmt/format.h>

#include "app/parts.h"
#include "app/selection.h"
#include "app/testing/fake_platform.h"
#include "app/three_d_view.h"
#include "ui/testing/harness.h"
#include "view/three_d_pick.h"

namespace velk {
namespace {

constexpr Id area_cabinet_id = 1, area_panel_id = 2, area_far_panel_id = 3;

FreePanel area_free_panel(Id id, double x, double w, double h) {
  FreePanel panel{.id = id, .name = "Panel", .material = "Chipboard 16"};
  // The outline is closed: each segment starts where the one before it ends, and the last returns
  // to 0, 0. The frame's origin then shifts it to x.
  panel.segs = {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
  panel.frame.origin = {x, 0, 0};
  return panel;
}

// A cabinet with a door, a shelf and a back; a free panel 500 × 300 at x 1000 and another one
// at x 1700, both face-on.
Project area_project() {
  Project p;
  p.name = "Area";
  p.materials = {Material{.name = "Chipboard 16", .thickness = 16}, Material{.name = "HDF 4", .thickness = 4}};
  // The cabinet covers x 0 to 600 and y 0 to 720, which leaves 400 mm free before the first panel
  // and 200 mm between the panels. The tests aim their bands and drags by these gaps.
  p.cabinets.push_back(Cabinet{.id = area_cabinet_id, .name = "Wardrobe", .position = {0, 0, 0}, .width = 600,
                               .height = 720, .depth = 560, .material = "Chipboard 16", .back = "HDF 4",
                               .shelves = {Shelf{0, 300}}, .doors = 1, .door_material = "Chipboard 16"});
  p.objects.push_back(Object{area_free_panel(area_panel_id, 1000, 500, 300)});
  p.objects.push_back(Object{area_free_panel(area_far_panel_id, 1700, 300, 300)});
  return p;
}

// Draws instead of a GPU: the frames it was asked for.
struct CpuRenderer final : SceneRenderer {
  // Emptied by AreaHarness::frame before drawing, so it holds the views of the last frame alone,
  // in the order they were asked for.
  std::vector<std::uint32_t> views;
  bool available() const override { return true; }
  std::uint64_t render(const SceneFrame& frame) override {
    views.push_back(frame.view);
    return 7;
  }
};

// Joins the fake app, the toolkit harness and the renderer. The modifiers stay held until a test
// resets them, while the wheel is spent by one frame.
struct AreaHarness {
  test::FakeApp f;
  ui::test::Harness h{{.width = 1200, .height = 800}};
  CpuRenderer gpu;
  bool shift = false, ctrl = false;
  float wheel = 0;  // notches, for the next frame only
  std::vector<ui::WidgetRecord> last;  // the widgets of the last frame

  explicit AreaHarness(bool four = false) {
    active_document(f.app).history->project = area_project();
    refresh_parts(f.app);
    f.app.four_views = four;
    // Looking at the fronts, so that positions are easy to name.
    f.app.three_d_view.camera.yaw = 0;
    f.app.three_d_view.camera.pitch = 0;
    // at() looks up a window's rectangle in the toolkit's records, so a frame must have been drawn
    // before a test can ask for a point.
    frame();
    frame();
  }
  App& app() { return f.app; }
  const std::vector<BuiltPart>& parts() { return *f.app.built_parts.parts; }
  void frame() {
    // GetIO works on the current context, so this harness's context is made current before the
    // input is written.
    ImGui::SetCurrentContext(h.context());
    ImGui::GetIO().KeyShift = shift;
    ImGui::GetIO().KeyCtrl = ctrl;
    ImGui::GetIO().MouseWheel = wheel;
    wheel = 0;
    f.app.additive_selection = ctrl;
    // The views are brought up to date before drawing, so a change applied at the end of one frame
    // reaches the meshes and cameras in the next.
    refresh_three_d_view(f.app);
    gpu.views.clear();
    last = h.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({1200, 800});
      ImGui::Begin("area", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
      Outbox out;
      show_four_views(f.app, gpu, out);
      ImGui::End();
      // Applied once the toolkit window has ended, so everything drawn in this frame saw the same
      // state.
      apply_all(f.app, out);
    }).widgets();
  }
  std::string window_path(std::uint8_t window) {
    // The same names as window_probe_names in the drawing code; a rename there has to be repeated
    // here or the lookups fail.
    static constexpr std::array<const char*, 4> names{"Front", "Left", "Top", "3D view"};
    return std::string("3D area/") + names[window];
  }
  // Where a model point shows in a window, as the last frame drew it.
  ScreenPoint at(std::uint8_t window, std::array<double, 3> p) {
    const ui::Rect& r = h.widget(window_path(window)).rect;
    // The camera's target shows at the window's centre, hence the half width and height. The
    // rectangle is from the last frame but the camera is the current one.
    return model_to_screen(view_of_window(f.app, window).camera, p, {r.x + r.w / 2, r.y + r.h / 2});
  }
  // The move, the press and the release get a frame each, because the toolkit finds clicks by
  // comparing one frame's input with the last.
  void click(ScreenPoint p) {
    h.move(p.x, p.y);
    frame();
    h.press();
    frame();
    h.release();
    frame();
  }
  void drag(ScreenPoint a, ScreenPoint b) {
    h.move(a.x, a.y);
    frame();
    h.press();
    frame();
    // Four equal steps: a drag of 60 points passes 15, 30, 45 and 60, so the view sees movement
    // while the button is held.
    for (int i = 1; i <= 4; ++i) {
      h.move(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
      frame();
    }
    h.release();
    frame();
  }
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    for (const std::string& line : f.platform->lines) {
      // The prefix is 10 characters long, so "[command] object.move {} → ok" gives "object.move
      // {}". Refused commands are kept as well, with their message, so a test that expects no
      // command also notices a refusal.
      if (line.starts_with("[command] ")) out.push_back(line.substr(10, line.find(" → ") - 10));
      else if (line.starts_with("[error] ")) out.push_back(line.substr(8));
    }
    return out;
  }
  std::size_t part_where(auto pred) {
    const auto it = std::ranges::find_if(parts(), pred);
    // EXPECT does not stop the test: when nothing matches, the failure is noted and the returned
    // index is parts().size(), which is past the end.
    EXPECT_NE(it, parts().end());
    return static_cast<std::size_t>(it - parts().begin());
  }
  std::size_t panel_part(Id id) {
    // The id names the object in the project, while the selection holds indices into the built
    // parts, so the index is looked up.
    return part_where([&](const BuiltPart& p) { return p.panel == id; });
  }
  std::vector<std::size_t> selected() { return resolve_selection(f.app); }
};

TEST(MainThreeDArea, ClicksOnStackedPartsCycleFromTheNearest) {
  AreaHarness x;
  const std::size_t door = x.part_where([](const BuiltPart& p) { return p.kind == Kind::Door; });
  const std::size_t back = x.part_where([](const BuiltPart& p) { return p.kind == Kind::Back; });
  // Above the shelf, only the door and the back lie under the pointer.
  const ScreenPoint p = x.at(3, {300, 550, 300});
  x.click(p);
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{door}));
  // The same point again takes the next part behind, and after the last the cycle returns to the
  // door.
  x.click(p);
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{back}));
  x.click(p);
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{door}));
  // With Shift every click takes the nearest.
  x.shift = true;
  x.click(p);
  x.click(p);
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{door}));
  x.shift = false;
  // A click on nothing clears the selection.
  x.click({p.x, 20 + x.h.widget(x.window_path(3)).rect.y});
  EXPECT_TRUE(x.selected().empty());
  // Selecting is no change to the project, so no command may be logged.
  EXPECT_TRUE(x.commands().empty());
}

TEST(MainThreeDArea, ARubberBandOfFourByThreeSendsNothingAndOneFiveWideSelects) {
  AreaHarness x;
  const std::size_t panel = x.panel_part(area_panel_id);
  // A selection made beforehand tells a band that is ignored from one that selects nothing: the
  // first keeps the panel, the second clears it.
  select_part(x.app(), panel);
  // Empty space above the models.
  const ScreenPoint empty = x.at(3, {1300, 900, 0});
  x.shift = true;
  x.drag(empty, {empty.x + 4, empty.y + 3});
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{panel}));
  x.drag(empty, {empty.x + 5, empty.y + 3});
  EXPECT_TRUE(x.selected().empty());
  // A band round the first free panel takes it alone.
  const ScreenPoint lo = x.at(3, {980, -20, 0}), hi = x.at(3, {1520, 320, 0});
  x.drag(lo, hi);
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{panel}));
  // With Ctrl it adds to the selection.
  x.ctrl = true;
  x.drag(x.at(3, {1680, -20, 0}), x.at(3, {2020, 320, 0}));
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{panel, x.panel_part(area_far_panel_id)}));
  EXPECT_TRUE(x.commands().empty());
}

TEST(MainThreeDArea, AMoveDragEndsInOneObjectMoveAlongOneAxis) {
  AreaHarness x;
  select_part(x.app(), x.panel_part(area_panel_id));
  x.frame();
  const ScreenPoint a = x.at(3, {1250, 150, 16});
  x.drag(a, {a.x + 60, a.y + 7});
  const std::vector<std::string> commands = x.commands();
  ASSERT_EQ(commands.size(), 1u) << fmt::format("{}", fmt::join(commands, "\n"));
  // The 3D camera's scale is millimetres for one point: at 2.5 a drag of 60 points would move the
  // panel by 150. The 7 points across are dropped, as the move follows the longer axis.
  const double dx = std::round(60 * x.app().three_d_view.camera.scale);
  EXPECT_EQ(commands[0], fmt::format(R"(object.move {{"ids":[{}],"d":[{},0,0]}})", area_panel_id, dx));
  EXPECT_FALSE(x.app().three_d_view.object_drag.active);
}

TEST(MainThreeDArea, AFaceDragInTopSnapsOntoANeighbourAndStopsAMillimetreAboveTheMinimum) {
  // The fixed views are drawn in the four-view layout, so the test starts with it on.
  AreaHarness x(true);
  const std::size_t panel = x.panel_part(area_panel_id);
  select_part(x.app(), panel);
  x.frame();
  const BuiltPart& p = x.parts()[panel];
  const double z_mid = p.box_origin[2] + p.box_size[2] / 2, y_min = p.box_origin[1];
  // The middle of the panel's right face as seen from above: x at its end, z half way through its
  // thickness.
  const ScreenPoint handle = x.at(2, {1500, y_min, z_mid});
  const float scale = x.app().fixed_views[2].camera.scale;
  // 8 points short of the far panel's face at 1700: within the 10 points it snaps onto it.
  const ScreenPoint near_face = x.at(2, {1700 - 8 * scale, y_min, z_mid});
  x.drag(handle, near_face);
  ASSERT_EQ(x.commands().size(), 1u) << fmt::format("{}", fmt::join(x.commands(), "\n"));
  EXPECT_TRUE(x.commands()[0].starts_with(fmt::format(R"(panel.box {{"id":{},"lo":[1000,)", area_panel_id)))
      << x.commands()[0];
  // The left face keeps its 1000 while the dragged one lands on the neighbour.
  EXPECT_NE(x.commands()[0].find(R"("hi":[1700,)"), std::string::npos) << x.commands()[0];

  // Dragged far past its minimum face it stops 1 mm above it.
  x.frame();
  // Looked up again, because the first command changed the panel and its built part; the handle
  // has to be taken from the new box.
  const BuiltPart& q = x.parts()[x.panel_part(area_panel_id)];
  const ScreenPoint right = x.at(2, {q.box_origin[0] + q.box_size[0], y_min, z_mid});
  // 400 is far left of the panel's fixed face at 1000, so the dragged face is held at 1000 + 1.
  x.drag(right, x.at(2, {400, y_min, z_mid}));
  ASSERT_EQ(x.commands().size(), 2u) << fmt::format("{}", fmt::join(x.commands(), "\n"));
  EXPECT_NE(x.commands()[1].find(R"("hi":[1001,)"), std::string::npos) << x.commands()[1];
}

TEST(MainThreeDArea, AFaceDragNeedsANamedWindow) {
  AreaHarness x;
  const std::size_t panel = x.panel_part(area_panel_id);
  select_part(x.app(), panel);
  x.frame();
  // On the main view's right edge a primary drag moves the panel, it does not resize it.
  const ScreenPoint edge = x.at(3, {1500, 150, 16});
  // The press is 2 points inside the edge, so it lands on the panel and still near the face.
  x.drag({edge.x - 2, edge.y}, {edge.x + 40, edge.y});
  ASSERT_EQ(x.commands().size(), 1u);
  EXPECT_TRUE(x.commands()[0].starts_with("object.move")) << x.commands()[0];
}

TEST(MainThreeDArea, ZoomToFitRefitsAllFourWindows) {
  AreaHarness x(true);
  for (std::uint8_t w = 0; w < 4; ++w) EXPECT_TRUE(view_of_window(x.app(), w).fitted);
  // A target far from the model makes the refit visible: it has to be replaced when the windows
  // are fitted again.
  for (std::uint8_t w = 0; w < 4; ++w) view_of_window(x.app(), w).camera.target = {5000, 5000, 5000};
  x.h.move_to(x.h.widget("3D area/Zoom to fit (5): fit the model in the window"));
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  // The click clears the flag on the 3D view; the refresh passes that on to the other windows, and
  // the next frame fits them all.
  EXPECT_FALSE(x.app().three_d_view.fitted);
  refresh_three_d_view(x.app());
  for (std::uint8_t w = 0; w < 4; ++w) EXPECT_FALSE(view_of_window(x.app(), w).fitted);
  x.frame();
  for (std::uint8_t w = 0; w < 4; ++w) {
    EXPECT_TRUE(view_of_window(x.app(), w).fitted);
    EXPECT_NE(view_of_window(x.app(), w).camera.target, (Vec3{5000, 5000, 5000}));
  }
}

TEST(MainThreeDArea, FourWindowsCarryTheirTitlesAndMaximiseOneAtATime) {
  AreaHarness x(true);
  // In window order: the fixed views carry the numbers 1 to 3 and the 3D view 0.
  EXPECT_EQ(x.gpu.views, (std::vector<std::uint32_t>{1, 2, 3, 0}));
  const ui::Rect& whole = x.h.widget("3D area/3D view").rect;
  for (std::uint8_t w = 0; w < 3; ++w) {
    const ui::Rect& r = x.h.widget(x.window_path(w)).rect;
    const ui::Rect& title = x.h.widget(x.window_path(w) + "/title").rect;
    EXPECT_EQ(title.x, r.x + 6);
    EXPECT_EQ(title.y, r.y + 4);
    EXPECT_LE(title.x + title.w, r.x + r.w);
    EXPECT_EQ(r.w, whole.w);
  }
  EXPECT_EQ(x.h.widget("3D area/Front/title").tooltip, "Front");
  EXPECT_EQ(x.h.widget("3D area/Left/title").tooltip, "Left");
  EXPECT_EQ(x.h.widget("3D area/Top/title").tooltip, "Top");
  EXPECT_FALSE(x.h.find("3D area/3D view/title"));
  // Copies, not references, because the widths are compared after later frames have replaced the
  // records.
  const ui::Rect front = x.h.widget("3D area/Front").rect, top = x.h.widget("3D area/Top").rect;
  EXPECT_LT(front.y, top.y);
  EXPECT_LT(x.h.widget("3D area/Front").rect.x, x.h.widget("3D area/Left").rect.x);

  // "Top" maximised: only it is drawn, over the whole area, with the way back.
  x.h.move_to(x.h.widget("3D area/Top/🗖"));
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  EXPECT_TRUE(x.app().view_maximised);
  // The frame that saw the release still drew four windows; this one is the first with the new
  // layout.
  x.frame();
  EXPECT_EQ(x.gpu.views, (std::vector<std::uint32_t>{3}));
  EXPECT_FALSE(x.h.find("3D area/Front"));
  // A quarter of an area W wide is W / 2 - 2 and the maximised window W - 2, which is twice the
  // quarter plus 2. For W 1180 that is 588 and 1178.
  EXPECT_EQ(x.h.widget("3D area/Top").rect.w, 2 * front.w + 2);
  EXPECT_EQ(x.h.widget("3D area/Top/🗗").tooltip, "Back to four windows");
  x.h.move_to(x.h.widget("3D area/Top/🗗"));
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  x.frame();
  EXPECT_FALSE(x.app().view_maximised);
  EXPECT_EQ(x.gpu.views.size(), 4u);
}

TEST(MainThreeDArea, TheMaximiseButtonsDoNotReachTheViewUnderThem) {
  AreaHarness x(true);
  // With a panel selected, a click that fell through to the view would change the selection and
  // show up below.
  select_part(x.app(), x.panel_part(area_panel_id));
  const std::vector<std::size_t> chosen = x.selected();
  const auto press = [&](const std::string& path) {
    x.h.move_to(x.h.widget(path));
    x.frame();
    x.h.press();
    x.frame();
    x.h.release();
    x.frame();
  };
  press("3D area/Front/🗖");
  EXPECT_TRUE(x.app().view_maximised);
  EXPECT_EQ(x.selected(), chosen);
  x.frame();
  press("3D area/Front/🗗");
  EXPECT_FALSE(x.app().view_maximised);
  EXPECT_EQ(x.selected(), chosen);
  // A secondary click on the button opens no menu of the view.
  x.frame();
  x.h.move_to(x.h.widget("3D area/Top/🗖"));
  x.frame();
  x.h.press(1);
  x.frame();
  x.h.release(1);
  x.frame();
  // As many frames after the release as the wheel test runs before it finds the menu open, so a
  // menu would be seen here.
  x.frame();
  EXPECT_FALSE(std::ranges::any_of(x.last, [](const ui::WidgetRecord& w) { return w.path.starts_with("3D area/Menu/"); }));
  EXPECT_EQ(x.selected(), chosen);
}

TEST(MainThreeDArea, HidingTheFrontsRebuildsEveryViewWithoutThem) {
  AreaHarness x(true);
  const std::uint64_t revision = x.app().parts_revision;
  // Counted with the fronts shown. It is the upper bound for the four windows once the fronts are
  // gone.
  const std::size_t vertices = x.app().fixed_views[0].mesh.geometry.vertices.size();
  x.h.move_to(x.h.widget("3D area/Doors and fronts: show or hide (hide to look inside)"));
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  EXPECT_FALSE(x.app().fronts_shown);
  EXPECT_EQ(x.app().parts_revision, revision + 1);
  // The meshes are rebuilt by the refresh at the start of a frame, so the new revision reaches
  // them here.
  x.frame();
  for (std::uint8_t w = 0; w < 4; ++w) {
    EXPECT_LT(view_of_window(x.app(), w).mesh.geometry.vertices.size(), vertices);
    EXPECT_EQ(view_of_window(x.app(), w).mesh_revision, revision + 1);
  }
}

TEST(MainThreeDArea, TheWheelZoomsAboutThePointerAndASecondaryClickOpensTheMenu) {
  AreaHarness x;
  const ScreenPoint p = x.at(3, {1250, 150, 16});
  x.h.move(p.x, p.y);
  x.frame();
  // The pointer as the toolkit holds it; the model comes closer to it by the zoom factor.
  const ScreenPoint pointer{ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y};
  const float scale = x.app().three_d_view.camera.scale;
  x.wheel = 1;
  x.frame();
  // About 0.819: one notch leaves fewer millimetres to a point, and distances from the pointer
  // grow on screen by 1 / k, about 1.22. A point 0.5 away ends 0.61 away.
  const float k = std::exp(-0.2f);
  EXPECT_NEAR(x.app().three_d_view.camera.scale, scale * k, 1e-4);
  const ScreenPoint still = x.at(3, {1250, 150, 16});
  EXPECT_NEAR(still.x - pointer.x, (p.x - pointer.x) / k, 0.01);
  EXPECT_NEAR(still.y - pointer.y, (p.y - pointer.y) / k, 0.01);

  x.h.press(1);
  x.frame();
  x.h.release(1);
  x.frame();
  x.frame();
  // The secondary click selects the part under it before the menu is used, so the menu's actions
  // have something to act on.
  EXPECT_EQ(x.selected(), (std::vector<std::size_t>{x.panel_part(area_panel_id)}));
  EXPECT_TRUE(std::ranges::any_of(x.last, [](const ui::WidgetRecord& w) { return w.path.starts_with("3D area/Menu/"); }))
      << fmt::format("{}", fmt::join(x.last | std::views::transform([](const ui::WidgetRecord& w) { return w.path; }), ", "));
}

TEST(MainThreeDArea, TheRulerTakesPointsOnTheModelInAnyWindow) {
  AreaHarness x(true);
  x.app().ruler = RulerState{};
  x.frame();
  // The far panel's lower corners, in the "Front" window.
  x.click(x.at(0, {1700, 0, 0}));
  x.click(x.at(0, {2000, 0, 0}));
  ASSERT_EQ(x.app().ruler->measurements.size(), 1u);
  EXPECT_EQ(x.app().ruler->measurements[0].view, RulerView::ThreeD);
  // From 1700 to 2000 along the panel's lower edge. The ruler takes both clicks, so the selection
  // stays empty.
  EXPECT_EQ(x.app().status_text, "300 mm");
  EXPECT_TRUE(x.selected().empty());
}

TEST(MainThreeDArea, ABuildErrorShowsOnlyItsText) {
  AreaHarness x(true);
  // Set after the harness has drawn good frames, so the missing windows are due to the error
  // alone.
  x.app().built_parts.error = "The cabinet does not fit";
  x.frame();
  EXPECT_FALSE(x.h.find("3D area/Front"));
  EXPECT_TRUE(x.gpu.views.empty());
}

}  // namespace
}  // namespace velk
