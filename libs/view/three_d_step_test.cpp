/*
 * Checks the frame step without a window or GPU: a fixture builds one panel with its mesh and
 * scene, and each test sets the input, runs a frame and inspects the overlays or event. Gestures
 * that last several frames must store the returned state in the view between steps. Two text
 * helpers are also checked directly, in English and Russian.
 */
#include "view/three_d_step.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/i18n/language.h"
#include "view/scene_refresh.h"

namespace velk {
namespace {

// A closed rectangle with a non-zero panel number, as the face drag step requires before it offers
// handles.
BuiltPart panel_part(double w, double h) {
  BuiltPart p;
  p.frame = Frame{};
  p.material = "Oak";
  p.thickness = 16;
  p.panel = 5;
  p.segs = {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
  p.size = {w, h};
  p.box_origin = {0, 0, 0};
  p.box_size = {w, h, 16};
  return p;
}

// The input's part span points into the fixture's own vector, so a copied fixture would still
// refer to the original's parts.
struct StepFixture {
  std::vector<BuiltPart> parts{panel_part(500, 300)};
  ViewState view;
  ThreeDViewInput in;
  StepFixture(std::optional<std::string_view> name, float yaw, float pitch) : view(new_view_state(name, yaw, pitch)) {
    refresh_view_mesh(view, parts, 1, {}, true);
    refresh_view_scene(view, parts, {}, {0, 0, 0});
    in.area = {0, 0, 600, 400};
    in.parts = parts;
  }
  ThreeDViewFrame step() { return three_d_view_frame(view, in); }
};

// Recognises guide lines by dash, gap and colour, so these values must match those used by the
// painting code.
std::size_t count_dashed(const PaintList& list) {
  return static_cast<std::size_t>(std::ranges::count_if(list, [](const PaintItem& i) {
    const auto* l = std::get_if<PaintLine>(&i);
    return l && l->dash == 6 && l->gap == 4 && l->colour == PaintColour{61, 200, 230};
  }));
}

TEST(ThreeDOverlays, AGuideOnZFacesTheFrontViewAndShowsInTheOthers) {
  struct Case {
    std::optional<std::string_view> name;
    float yaw, pitch;
    std::size_t lines;
  };
  // One guide gives the four sides of a rectangle, or none where the view looks straight along Z.
  for (const Case& c : {Case{"Front", 0, 0, 0}, Case{"Left", 90, 0, 4}, Case{"Top", 0, 89.9f, 4},
                        Case{std::nullopt, -20, 20, 4}}) {
    StepFixture f(c.name, c.yaw, c.pitch);
    f.view.guides = {{2, 100}};
    EXPECT_EQ(count_dashed(f.step().overlays), c.lines) << c.yaw;
  }
}

TEST(ThreeDOverlays, AFixedWindowShowsItsNameFrameAndTheHandlesOfOneSelectedPanel) {
  StepFixture f("Front", 0, 0);
  const std::vector<std::size_t> selected{0};
  f.in.selected = selected;
  const ThreeDViewFrame frame = f.step();
  EXPECT_TRUE(frame.state.fitted);
  const std::size_t handles = static_cast<std::size_t>(std::ranges::count_if(frame.overlays, [](const PaintItem& i) {
    const auto* r = std::get_if<PaintRect>(&i);
    // 9 is twice the handle's half width of 4.5.
    return r && r->fill == PaintColour{255, 255, 255} && r->max.x - r->min.x == 9;
  }));
  EXPECT_EQ(handles, 8u);
  const auto name = std::ranges::find_if(frame.overlays, [](const PaintItem& i) {
    const auto* t = std::get_if<PaintText>(&i);
    return t && t->text == "Front";
  });
  ASSERT_NE(name, frame.overlays.end());
  // The area starts at (0, 0), so the name's position is just its inset.
  EXPECT_EQ(std::get<PaintText>(*name).at, (ScreenPoint{6, 4}));
  // The main view has neither handles nor a name.
  StepFixture main(std::nullopt, 0, 0);
  main.in.selected = selected;
  EXPECT_TRUE(std::ranges::none_of(main.step().overlays, [](const PaintItem& i) { return std::holds_alternative<PaintText>(i); }));
}

TEST(ThreeDOverlays, OffsetAndContourFailureTexts) {
  EXPECT_EQ(drag_offset_text({0, 0, 0}), "offset: 0");
  EXPECT_EQ(drag_offset_text({0, -35, 0}), "offset along Y: -35 mm");
  EXPECT_EQ(drag_offset_text({120, 0, 0}), "offset along X: 120 mm");
  EXPECT_EQ(contour_failure_text({}), "");
  const std::vector<MeshFailureText> two{{"Side", "open contour"}, {"Top", "no area"}};
  EXPECT_EQ(contour_failure_text(two), "Part contours not built (2): «Side» — open contour; «Top» — no area");
  // In Russian the note and the builder's message are translated, the part's name is not.
  set_language("ru");
  const std::vector<MeshFailureText> named_as_a_key{{"Shelf", "empty contour"}};
  EXPECT_EQ(contour_failure_text(named_as_a_key), "Контуры деталей не построены (1): «Shelf» — пустой контур");
  // Switched back so that tests run later in the same process see English texts.
  set_language("en");
}

TEST(ThreeDStep, WithTheRulerOnAClickAwayFromEveryVertexTakesNoPoint) {
  StepFixture f(std::nullopt, 0, 0);
  // Marked as fitted so that the frame keeps the camera set below.
  f.view.fitted = true;
  // At scale 1 the target (250, 150) appears at the area's middle (300, 200), so the corner (0, 0)
  // lies 250 to the left and 150 below, at (50, 350).
  f.view.camera = Camera{.target = {250, 150, 0}, .yaw = 0, .pitch = 0, .scale = 1};
  const RulerState ruler;
  f.in.ruler = &ruler;
  // A click takes two frames, pressed and then released, with the state stored after each.
  auto click_at = [&](ScreenPoint p) {
    f.in.pointer = {.position = p, .primary_down = true, .time = 1};
    store_view_interaction(f.view, f.step().state);
    f.in.pointer = {.position = p, .primary_down = false, .time = 1.1};
    const ThreeDViewFrame frame = f.step();
    store_view_interaction(f.view, frame.state);
    return frame;
  };
  const ThreeDViewFrame away = click_at({300, 200});
  // With the ruler on, not even ClickedNothing is reported.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(away.event));
  EXPECT_FALSE(away.ruler_hover);
  // Near the panel's corner (0, 0) shown at (50, 350).
  const ThreeDViewFrame near = click_at({53, 346});
  ASSERT_TRUE(std::holds_alternative<view_event::RulerPoint>(near.event));
  EXPECT_EQ(std::get<view_event::RulerPoint>(near.event).at[0], 0);
  EXPECT_EQ(std::get<view_event::RulerPoint>(near.event).at[1], 0);
}

}  // namespace
}  // namespace velk
