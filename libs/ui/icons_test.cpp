/*
 * Checks the icon drawing and the buttons that carry icons. The plain arithmetic (scale, arc
 * segments, colours) is compared with fixed tables, while drawing is judged by the vertices an
 * icon leaves in an ImGui draw list. The button tests run whole frames in the test harness, then
 * look widgets up by name and read back their size, state and tooltip. Pointer moves and presses
 * are made between frames and take effect in the next one, so the order of those steps matters.
 */
#include "ui/icons.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "core/i18n/language.h"
#include "ui/icon_buttons.h"
#include "ui/testing/harness.h"

namespace velk::ui {
namespace {

// The strokes fit width / 16 held to 1..1.6: 20 gives 1.25, 12 would give 0.75 and is raised to 1,
// 30 would give 1.875 and is cut to 1.6.
TEST(Icons, ScaleAndStrokeFollowTheBoxWidth) {
  struct Case {
    float width, s, w;
  };
  for (const Case c : {Case{20, 20.0f / 24, 1.25f}, Case{16, 16.0f / 24, 1.0f}, Case{30, 1.25f, 1.6f},
                       Case{12, 0.5f, 1.0f}}) {
    const IconScale scale = icon_scale(c.width);
    EXPECT_FLOAT_EQ(scale.s, c.s) << c.width;
    EXPECT_FLOAT_EQ(scale.w, c.w) << c.width;
  }
}

TEST(Icons, ArcsHaveOneSegmentPerTenDegreesAndAtLeastTwo) {
  EXPECT_EQ(arc_segments(0, 110), 11);
  EXPECT_EQ(arc_segments(0, 15), 2);
  EXPECT_EQ(arc_segments(150, -40), 19);  // the undo arrow runs backwards
  EXPECT_EQ(arc_segments(100, 380), 28);
  EXPECT_EQ(arc_segments(0, 0), 2);
}

TEST(Icons, DisabledColoursAndDerivedFillsMatchTheirTable) {
  const IconColours on = icon_colours(false), off = icon_colours(true);
  EXPECT_EQ(off.ink, (Rgba{72, 74, 77, 89}));
  EXPECT_EQ(off.blue, (Rgba{28, 57, 86, 89}));
  EXPECT_EQ(off.orange, (Rgba{86, 55, 21, 89}));
  EXPECT_EQ(off.red, (Rgba{80, 32, 32, 89}));
  EXPECT_EQ(off.wood, (Rgba{64, 48, 32, 89}));
  struct Case {
    Rgba base;
    float f;
    Rgba want;
  };
  // Each component is rounded on its own: off.blue (28, 57, 86, 89) at 0.25 is 7, 14.25, 21.5 and
  // 22.25, hence 7, 14, 22, 22.
  for (const Case c : {Case{on.blue, 0.25f, {20, 41, 62, 64}}, Case{on.blue, 0.45f, {36, 73, 111, 115}},
                       Case{on.blue, 0.55f, {43, 90, 136, 140}}, Case{on.blue, 0.6f, {47, 98, 148, 153}},
                       Case{on.ink, 0.4f, {83, 85, 88, 102}}, Case{on.ink, 0.8f, {166, 170, 175, 204}},
                       Case{off.blue, 0.25f, {7, 14, 22, 22}}, Case{off.ink, 0.35f, {25, 26, 27, 31}},
                       Case{off.blue, 0.55f, {15, 31, 47, 49}}}) {
    EXPECT_EQ(scale_colour(c.base, c.f), c.want) << c.f;
  }
  // ImGui blends straight alpha: the faded ink keeps the ink's hue at 35 % opacity.
  EXPECT_EQ(from_premultiplied(off.ink), IM_COL32(206, 212, 221, 89));
  // With alpha 0 there is nothing to divide the colour by; the result has to be plain zero.
  EXPECT_EQ(from_premultiplied({0, 0, 0, 0}), 0u);
}

// The vertices one icon adds to a window's draw list.
struct Drawn {
  int vertices = 0;
  bool inside = true;
  std::vector<ImU32> colours;
};
// Paints one icon in a window of its own and copies what the checks need while the frame's draw
// list is still being built.
Drawn draw_one(test::Harness& h, Rect box, IconKind kind, bool disabled) {
  Drawn d;
  h.frame([&] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({200, 200});
    ImGui::Begin("icons");
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    // Begin has already added the window's own background and title, so the icon's vertices start
    // here.
    const int before = dl.VtxBuffer.Size;
    paint_icon(dl, box, kind, disabled);
    const float slack = 3.5f;  // the stroke, its miter at a sharp corner and ImGui's anti-aliasing fringe
    for (int i = before; i < dl.VtxBuffer.Size; ++i) {
      const ImDrawVert& v = dl.VtxBuffer[i];
      ++d.vertices;
      // The lower edge is measured with box.w too, because an icon ignores the height of its box.
      d.inside = d.inside && v.pos.x >= box.x - slack && v.pos.x <= box.x + box.w + slack && v.pos.y >= box.y - slack &&
                 v.pos.y <= box.y + box.w + slack;
      // ImGui's anti-aliasing fringe repeats a colour with alpha 0; forcing alpha to full lets
      // colours be compared by their RGB alone.
      d.colours.push_back(v.col | IM_COL32_A_MASK);
    }
    ImGui::End();
  });
  return d;
}

TEST(Icons, EveryIconDrawsInsideItsBoxAtEverySize) {
  test::Harness h;
  for (const float size : {16.0f, 20.0f, 30.0f}) {
    // One past the last kind takes in the fallback drawing as well. The counter is an int so that
    // a failure prints a number, not a character.
    for (int kind = 0; kind <= last_icon_kind + 1; ++kind) {
      const Drawn d = draw_one(h, {40, 40, size, size}, static_cast<IconKind>(kind), false);
      EXPECT_GT(d.vertices, 0) << "icon " << kind << " at " << size;
      EXPECT_TRUE(d.inside) << "icon " << kind << " at " << size;
    }
  }
}

TEST(Icons, ADisabledIconKeepsItsGeometryAndFadesItsInk) {
  test::Harness h;
  const Drawn on = draw_one(h, {40, 40, 20, 20}, 0, false);
  const Drawn off = draw_one(h, {40, 40, 20, 20}, 0, true);
  ASSERT_EQ(on.vertices, off.vertices);
  // The wanted ink gets full alpha as well, to match how draw_one stores colours.
  EXPECT_NE(std::ranges::find(off.colours, from_premultiplied(icon_colours(true).ink) | IM_COL32_A_MASK),
            off.colours.end());
  // Numbers without a drawing of their own draw the outlined cube.
  EXPECT_EQ(draw_one(h, {40, 40, 20, 20}, 39, false).vertices, draw_one(h, {40, 40, 20, 20}, 200, false).vertices);
}

TEST(IconButtons, AToolbarButtonIsItsCaptionPlus38WideAndADisabledOneSaysSo) {
  test::Harness h;
  const auto body = [&] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({600, 100});
    ImGui::Begin("bar");
    toolbar_button(true, 0, "", "New project", false);
    ImGui::SameLine();
    toolbar_button(false, 4, "Undo", "Undo (Ctrl+Z)", false);
    ImGui::End();
  };
  h.frame(body);
  // With an empty caption the button is found by its tooltip text; the one with a caption is found
  // by that.
  const WidgetRecord& bare = h.widget("New project");
  EXPECT_FLOAT_EQ(bare.rect.w, 38);
  EXPECT_FLOAT_EQ(bare.rect.h, 26);
  const WidgetRecord& undo = h.widget("Undo");
  EXPECT_GT(undo.rect.w, 38 + 20);
  EXPECT_FALSE(undo.enabled);
  EXPECT_EQ(undo.tooltip, "Undo (Ctrl+Z) (not available now)");

  // A hovered disabled button still leaves its text for the status bar, once.
  h.move_to(undo);
  // One frame lets the button see the pointer before the next frame asks for its tip.
  h.frame(body);
  h.frame([&] {
    body();
    EXPECT_EQ(take_icon_hover_tip(), std::optional<std::string>("Undo (Ctrl+Z) (not available now)"));
    EXPECT_EQ(take_icon_hover_tip(), std::nullopt);
  });
  // Pressing a disabled button clicks nothing.
  h.press();
  // ImGui sees the press in this frame and the release in the next, where a click would be
  // reported.
  h.frame(body);
  h.release();
  EXPECT_FALSE(h.frame(body).find("Undo")->clicked);
}

TEST(IconButtons, TooltipsAreTranslatedAsOneText) {
  // The language stays set after the call, so it is put back to English before the captions below
  // are read.
  set_language("ru");
  EXPECT_EQ(icon_tooltip("Undo (Ctrl+Z)", false), "Отменить (Ctrl+Z) (сейчас недоступно)");
  EXPECT_EQ(icon_tooltip("Undo (Ctrl+Z)", true), "Отменить (Ctrl+Z)");
  set_language("en");
  EXPECT_EQ(tile_caption(45), "Ruler");
  EXPECT_EQ(tile_caption(30), "");
}

TEST(IconButtons, TilesAndTogglesHaveTheirSizes) {
  test::Harness h;
  h.frame([&] {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({600, 200});
    ImGui::Begin("palette");
    tool_button(true, 10, "Cabinet", false);
    icon_toggle(42, 20, "Grid (F7)", true);
    ImGui::End();
  });
  // Position is copied from the widget itself, which leaves only the 74 × 54 size to be compared.
  EXPECT_EQ(h.widget("Cabinet").rect, (Rect{h.widget("Cabinet").rect.x, h.widget("Cabinet").rect.y, 74, 54}));
  EXPECT_FLOAT_EQ(h.widget("Grid (F7)").rect.w, 20);
}

}  // namespace
}  // namespace velk::ui
