/*
 * Paints numbered icons into an ImGui draw list from shapes laid out on a grid 24 units wide, with
 * v growing downwards. paint_icon makes an IconPainter that fixes palette, origin and scale for
 * one box; draw then picks the case for the number and calls the painter's primitives and the
 * shapes shared by several icons. Colours stay premultiplied until from_premultiplied converts
 * them at the ImGui call. Later shapes cover earlier ones, so the order of calls within an icon
 * matters.
 */
#include "ui/icons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace velk::ui {

// The scale comes from the width alone and serves both axes, so boxes are expected to be square.
// Strokes are a sixteenth of the width, held between 1 and 1.6: a box of 20 gets 1.25, a box of 30
// would get 1.875 and is held at 1.6.
IconScale icon_scale(float box_width) {
  return {box_width / 24.0f, std::clamp(box_width * 0.0625f, 1.0f, 1.6f)};
}

// One segment for each started 10 degrees and at least two, in either direction: 150 to -40 is 190
// degrees and gives 19.
int arc_segments(float a_degrees, float b_degrees) {
  return std::max(2, static_cast<int>(std::ceil(std::fabs(b_degrees - a_degrees) / 10.0f)));
}

// Scaling alpha along with the channels is what fades a premultiplied colour without changing its
// hue. Adding 0.5 rounds to nearest, and the clamp comes before the cast because a float outside
// the byte's range must not be converted.
Rgba scale_colour(Rgba c, float f) {
  const auto one = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::min(255.0f, std::max(0.0f, static_cast<float>(v) * f + 0.5f)));
  };
  return {one(c.r), one(c.g), one(c.b), one(c.a)};
}

IconColours icon_colours(bool disabled) {
  IconColours c{.ink = {207, 212, 219, 255},
                .blue = {79, 163, 247, 255},
                .orange = {245, 158, 59, 255},
                .red = {229, 91, 91, 255},
                .wood = {184, 138, 90, 255}};
  if (disabled) {
    // Edits the palette in place through pointers, so a colour added to IconColours must be listed
    // here to fade too. Ink {207, 212, 219, 255} becomes {72, 74, 77, 89}.
    for (Rgba* one : {&c.ink, &c.blue, &c.orange, &c.red, &c.wood}) *one = scale_colour(*one, 0.35f);
  }
  return c;
}

ImU32 from_premultiplied(Rgba c) {
  // A zero alpha would divide by zero below, and such a colour shows nothing anyway.
  if (c.a == 0) return 0;
  // Divides by alpha with rounding: the faded ink's 72 at alpha 89 gives (18360 + 44) / 89 = 206,
  // close to the 207 it came from. The cap covers channels larger than their alpha.
  const auto un = [&](std::uint8_t v) { return static_cast<unsigned>(std::min(255, (v * 255 + c.a / 2) / c.a)); };
  return IM_COL32(un(c.r), un(c.g), un(c.b), c.a);
}

namespace {

// A position on the grid; the dash functions also use it as a plain pair, with u as the start and
// v as the end of a dash.
struct P {
  float u, v;
};

// The primitives of the design grid, in points of the box.
class IconPainter {
 public:
  // Keeps a reference to the draw list, so a painter must not outlive it; paint_icon makes a new
  // one for each icon.
  IconPainter(ImDrawList& dl, Rect box, bool disabled)
      : c(icon_colours(disabled)), dl_(dl), x_(box.x), y_(box.y), scale_(icon_scale(box.w)) {}

  // Positions pass from grid to screen only here; radii are scaled separately by the circle
  // functions.
  ImVec2 at(P p) const { return {x_ + p.u * scale_.s, y_ + p.v * scale_.s}; }

  void line(P a, P b, Rgba colour) { dl_.AddLine(at(a), at(b), from_premultiplied(colour), scale_.w); }
  void line(P a, P b) { line(a, b, c.ink); }
  void blue_line(P a, P b) { line(a, b, c.blue); }
  void path(std::initializer_list<P> points, bool closed, Rgba colour) {
    // Room for eight points, and the list's length is not checked; the longest outlines in draw
    // have six. Enlarge the array before passing more than eight.
    ImVec2 pts[8];
    int n = 0;
    for (P p : points) pts[n++] = at(p);
    dl_.AddPolyline(pts, n, from_premultiplied(colour), closed ? ImDrawFlags_Closed : ImDrawFlags_None, scale_.w);
  }
  void rect_path(float x0, float y0, float x1, float y1, Rgba colour) {
    path({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, colour);
  }
  // e is the height of an inner line above the bottom edge, and 0 leaves it out: a frame ending at
  // 21 with e = 2.5 gets its line at 18.5.
  void frame(float x0, float y0, float x1, float y1, float e) {
    rect_path(x0, y0, x1, y1, c.ink);
    if (e > 0) line({x0, y1 - e}, {x1, y1 - e});
  }
  // Angles are in degrees, 0 to the right and 90 at the top, since the sine is subtracted on a
  // downward axis. With b below a the arc runs clockwise.
  void arc(P centre, float r, float a, float b, Rgba colour) {
    const int n = arc_segments(a, b);
    // An arc of n segments has n + 1 points, so 40 hold a sweep of up to 390 degrees; the longest
    // one drawn, 280 degrees, uses 29.
    ImVec2 pts[40];
    for (int i = 0; i <= n; ++i) {
      const float t = (a + (b - a) * static_cast<float>(i) / static_cast<float>(n)) * std::numbers::pi_v<float> / 180;
      pts[i] = at({centre.u + r * std::cos(t), centre.v - r * std::sin(t)});
    }
    dl_.AddPolyline(pts, n + 1, from_premultiplied(colour), ImDrawFlags_None, scale_.w);
  }
  // The direction may have any length, as it is normalised first; the lower bound on the length
  // avoids dividing by zero. The head is 3 long and 2.8 wide: a tip at (23, 13) pointing right has
  // its other corners at (20, 14.4) and (20, 11.6), so a shaft ending at 21 runs into it.
  void arrowhead(P tip, float dx, float dy, Rgba colour) {
    const float len = std::max(std::hypot(dx, dy), 0.001f);
    const P d{dx / len, dy / len}, n{-d.v, d.u};
    const P base{tip.u - 3 * d.u, tip.v - 3 * d.v};
    dl_.AddTriangleFilled(at(tip), at({base.u + 1.4f * n.u, base.v + 1.4f * n.v}),
                          at({base.u - 1.4f * n.u, base.v - 1.4f * n.v}), from_premultiplied(colour));
  }
  // The corners go round the outline in order; swapping two neighbours would make the sides cross.
  void quad(P a, P b, P d, P e, Rgba colour) {
    dl_.AddQuadFilled(at(a), at(b), at(d), at(e), from_premultiplied(colour));
  }
  // Takes a width and a height, unlike rect_path and frame, which take the opposite corner.
  void filled_rect(float x, float y, float w, float h, Rgba colour) {
    dl_.AddRectFilled(at({x, y}), at({x + w, y + h}), from_premultiplied(colour));
  }
  // The radius must be scaled here because at converts positions only. A segment count of 0 lets
  // ImGui choose one to suit the radius.
  void circle(P centre, float r, Rgba colour) {
    dl_.AddCircle(at(centre), r * scale_.s, from_premultiplied(colour), 0, scale_.w);
  }
  void dot(P centre, float r, Rgba colour) { dl_.AddCircleFilled(at(centre), r * scale_.s, from_premultiplied(colour)); }
  void orange_dot(P centre) { dot(centre, 1.6f, c.orange); }
  void panel_box(Rgba colour) {
    path({{4, 8}, {17, 8}, {17, 20}, {4, 20}}, true, colour);
    // The top and side are open paths that leave out the edges they share with the front, so a
    // faded colour is not laid twice there.
    path({{4, 8}, {7, 5}, {20, 5}, {17, 8}}, false, colour);
    path({{20, 5}, {20, 17}, {17, 20}}, false, colour);
  }
  // Dashes along x = const or y = const, each [from, to] in grid units.
  void dashes_v(float x, std::initializer_list<P> spans, Rgba colour) {
    for (P s : spans) line({x, s.u}, {x, s.v}, colour);
  }
  void dashes_h(float y, std::initializer_list<P> spans, Rgba colour) {
    for (P s : spans) line({s.u, y}, {s.v, y}, colour);
  }

  const IconColours c;

 private:
  ImDrawList& dl_;
  float x_, y_;
  IconScale scale_;
};

void floppy(IconPainter& p) {
  p.path({{4, 4}, {17, 4}, {20, 7}, {20, 20}, {4, 20}}, true, p.c.ink);
  p.path({{8, 4}, {8, 9}, {15, 9}, {15, 4}}, false, p.c.ink);
  p.path({{7, 20}, {7, 14}, {17, 14}, {17, 20}}, false, p.c.ink);
}

void page(IconPainter& p) {
  p.path({{4, 3}, {13, 3}, {16, 6}, {16, 21}, {4, 21}}, true, p.c.ink);
  p.path({{13, 3}, {13, 6}, {16, 6}}, false, p.c.ink);
}

// Each lid is a 110 degree arc of radius 10, centred 6 units below or above the middle. The upper
// one peaks at 18 - 10 = 8, the lower one dips to 6 + 10 = 16, and they meet near the corners of
// the eye.
void eye(IconPainter& p, Rgba colour) {
  p.arc({12, 18}, 10, 35, 145, colour);
  p.arc({12, 6}, 10, 215, 325, colour);
  p.circle({12, 12}, 2.8f, colour);
}

// The cube's faces: front, top and side.
constexpr P cube_front[] = {{4, 9}, {15, 9}, {15, 20}, {4, 20}};
// Depth is the step (5, -5) from the front face: (4, 9) goes to (9, 4). The faces share corners,
// so moving one means changing each array that holds it, and the hidden edges too.
constexpr P cube_top[] = {{4, 9}, {9, 4}, {20, 4}, {15, 9}};
constexpr P cube_side[] = {{15, 9}, {20, 4}, {20, 15}, {15, 20}};

void fill_face(IconPainter& p, const P (&f)[4], Rgba colour) { p.quad(f[0], f[1], f[2], f[3], colour); }
void cube_outlines(IconPainter& p) {
  for (const auto* f : {&cube_front, &cube_top, &cube_side}) {
    p.path({(*f)[0], (*f)[1], (*f)[2], (*f)[3]}, true, p.c.ink);
  }
}
// The hidden corner is the front's lower left moved by the depth step, (4, 20) to (9, 15); the
// three hidden edges meet there.
void cube_hidden_edges(IconPainter& p) {
  p.dashes_v(9, {{4, 7}, {8, 11}, {12, 15}}, p.c.blue);
  p.blue_line({4, 20}, {9, 15});
  p.blue_line({9, 15}, {20, 15});
}
// The top's outline comes first in its own colour; the ink path then starts and ends at its left
// and right corners, and the last line is the near vertical edge.
void iso_box(IconPainter& p, Rgba top) {
  p.path({{12, 3}, {20, 7.5f}, {12, 12}, {4, 7.5f}}, true, top);
  p.path({{4, 7.5f}, {4, 16.5f}, {12, 21}, {20, 16.5f}, {20, 7.5f}}, false, p.c.ink);
  p.line({12, 12}, {12, 21});
}
void cabinet_frame(IconPainter& p) { p.frame(4, 3, 20, 21, 0); }
// The right triangle is the left one reflected about u = 12, so 3 becomes 21. Left open, the first
// triangle lacks its base and is faded to 0.4; closed, it has full ink.
void mirror(IconPainter& p, bool left_closed) {
  p.path({{3, 18}, {9, 6}, {9, 18}}, left_closed, left_closed ? p.c.ink : scale_colour(p.c.ink, 0.4f));
  p.path({{21, 18}, {15, 6}, {15, 18}}, true, p.c.blue);
  p.dashes_v(12, {{3, 6}, {8, 11}, {13, 16}, {18, 21}}, p.c.ink);
}

// Ink × f in colour with the alpha of blue × f, as the cube's front and the hidden eye use.
Rgba ink_with_blue_alpha(const IconColours& c, float f) {
  Rgba out = scale_colour(c.ink, f);
  out.a = scale_colour(c.blue, f).a;
  return out;
}

// The case numbers are the icon's identity: tile_captions in icon_buttons.cpp uses the same ones,
// so renumbering has to touch both.
void draw(IconPainter& p, IconKind kind) {
  const IconColours& c = p.c;
  switch (kind) {
    case 0:
      p.path({{6, 3}, {15, 3}, {19, 7}, {19, 21}, {6, 21}}, true, c.ink);
      p.path({{15, 3}, {15, 7}, {19, 7}}, false, c.ink);
      p.blue_line({12.5f, 11}, {12.5f, 17});
      p.blue_line({9.5f, 14}, {15.5f, 14});
      return;
    case 1:
      p.path({{2, 5}, {9, 5}, {11, 7}, {20, 7}, {20, 19}, {2, 19}}, true, c.ink);
      p.path({{2, 19}, {5, 11}, {23, 11}, {20, 19}}, true, c.blue);
      return;
    case 2:
      floppy(p);
      return;
    case 3:
      floppy(p);
      p.blue_line({15, 22}, {22, 15});
      p.dot({15, 22}, 1.2f, c.blue);
      return;
    case 4:
      // Runs clockwise over the top from 150 degrees, near (5.9, 9.5), and the arrowhead sits at
      // that start. The next case is its mirror image: 180 - 150 = 30, 180 + 40 = 220, and the tip
      // moves from 5 to 19.
      p.arc({12, 13}, 7, 150, -40, c.ink);
      p.arrowhead({5, 9}, -1, 2.5f, c.ink);
      return;
    case 5:
      p.arc({12, 13}, 7, 30, 220, c.ink);
      p.arrowhead({19, 9}, 1, 2.5f, c.ink);
      return;
    case 6:
      page(p);
      p.blue_line({11, 13}, {21, 13});
      p.arrowhead({23, 13}, 1, 0, c.blue);
      return;
    case 7:
      p.circle({10, 10}, 6, c.ink);
      p.line({14.3f, 14.3f}, {20, 20});
      p.path({{7, 10}, {9.5f, 12.5f}, {13.5f, 7.5f}}, false, c.blue);
      return;
    case 8:
      p.frame(3, 4, 21, 20, 0);
      p.line({3, 8}, {21, 8});
      p.path({{6, 11}, {9, 13.5f}, {6, 16}}, false, c.blue);
      p.blue_line({11, 16}, {16, 16});
      return;
    case 9:
      p.frame(5, 11, 19, 21, 0);
      p.arc({9, 11}, 4, 0, 180, c.blue);
      p.dot({12, 16}, 1.4f, c.orange);
      return;
    case 10:
      // The inner line lands at 21 - 2.5 = 18.5, which is where the blue upright ends.
      p.frame(5, 3, 19, 21, 2.5f);
      p.blue_line({12, 3}, {12, 18.5f});
      p.orange_dot({10.5f, 11});
      p.orange_dot({13.5f, 11});
      return;
    case 11:
      p.frame(5, 5, 19, 15, 0);
      p.blue_line({12, 5}, {12, 15});
      p.line({3, 3}, {21, 3});
      p.line({3, 21}, {21, 21});
      return;
    case 12:
      p.path({{21, 5}, {3, 5}, {3, 21}}, false, c.ink);
      p.path({{5, 7}, {20, 7}, {20, 11}, {9, 11}, {9, 20}, {5, 20}}, true, c.blue);
      p.orange_dot({3, 5});
      return;
    case 13:
      // The fill comes before the outline of the same corners, so the stroke stays at full
      // strength.
      p.quad({3, 7}, {7, 4}, {21, 4}, {17, 7}, scale_colour(c.blue, 0.45f));
      p.path({{3, 7}, {7, 4}, {21, 4}, {17, 7}}, true, c.blue);
      p.path({{3, 7}, {17, 7}, {17, 10}, {3, 10}}, true, c.blue);
      p.path({{4, 10}, {4, 21}, {16, 21}, {16, 10}}, false, c.ink);
      return;
    case 14:
      cabinet_frame(p);
      // A bar 2 thick centred on the grid's middle, half a unit clear of the frame on both sides;
      // the next icon turns the same bar upright.
      p.filled_rect(4.5f, 11, 15, 2, c.blue);
      p.orange_dot({16, 16});
      return;
    case 15:
      cabinet_frame(p);
      p.filled_rect(11, 3.5f, 2, 17, c.blue);
      p.orange_dot({16, 16});
      return;
    case 16:
      cabinet_frame(p);
      p.filled_rect(6, 5, 12, 14, scale_colour(c.blue, 0.55f));
      p.orange_dot({16, 16});
      return;
    case 17:
      p.panel_box(c.blue);
      p.blue_line({18.5f, 2.5f}, {18.5f, 7.5f});
      p.blue_line({16, 5}, {21, 5});
      return;
    case 18:
      cabinet_frame(p);
      p.filled_rect(5, 4, 14, 16, scale_colour(c.blue, 0.45f));
      p.rect_path(5, 4, 19, 20, c.blue);
      p.blue_line({16.5f, 10}, {16.5f, 14});
      return;
    case 19:
      cabinet_frame(p);
      // Each front is 4.8 high and the tops are 5.6 apart, leaving gaps of 0.8; the last ends at
      // 20, inside the frame's 21.
      for (const float top : {4.0f, 9.6f, 15.2f}) {
        p.rect_path(5, top, 19, top + 4.8f, c.blue);
        p.blue_line({10, top + 2.4f}, {14, top + 2.4f});
      }
      return;
    case 20:
      p.path({{3, 9}, {21, 9}, {18, 20}, {6, 20}}, true, c.ink);
      p.line({8, 11}, {9, 18});
      p.line({12, 11}, {12, 18});
      p.line({16, 11}, {15, 18});
      p.line({2, 9}, {22, 9});
      p.arc({12, 9}, 6, 0, 180, c.blue);
      return;
    case 21:
      p.rect_path(3, 4, 8, 21, c.ink);
      p.rect_path(8, 16, 21, 21, c.ink);
      p.blue_line({3, 18.5f}, {15, 18.5f});
      p.orange_dot({5.5f, 9});
      p.orange_dot({15, 18.5f});
      return;
    case 22:
      p.line({12, 4}, {12, 20});
      p.line({4, 12}, {20, 12});
      p.arrowhead({12, 2}, 0, -1, c.blue);
      p.arrowhead({12, 22}, 0, 1, c.blue);
      p.arrowhead({2, 12}, -1, 0, c.blue);
      p.arrowhead({22, 12}, 1, 0, c.blue);
      return;
    case 23:
      p.rect_path(3, 3, 14, 16, c.ink);
      p.rect_path(10, 8, 21, 21, c.blue);
      return;
    case 24:
      // The end is written as 380 so that the arc goes 280 degrees counterclockwise; 20 would draw
      // only the 80 degrees the other way. The arrowhead sits at the start, (10.6, 4.1).
      p.arc({12, 12}, 8, 100, 380, c.blue);
      p.arrowhead({10.6f, 4.1f}, -1, 0.1f, c.blue);
      p.orange_dot({12, 12});
      return;
    case 25:
      mirror(p, false);
      return;
    case 26:
      mirror(p, true);
      return;
    case 27:
      p.path({{4, 16}, {13, 7}, {19, 13}, {12, 20}, {8, 20}}, true, c.ink);
      p.line({9, 11}, {15, 17}, c.red);
      p.line({8, 20}, {20, 20});
      return;
    case 28:
      // Only the fill of the top face; iso_box then strokes its outline over it.
      p.quad({12, 3}, {20, 7.5f}, {12, 12}, {4, 7.5f}, scale_colour(c.blue, 0.45f));
      iso_box(p, c.blue);
      return;
    case 29:
      p.blue_line({9, 9}, {5, 5});
      p.blue_line({15, 9}, {19, 5});
      p.blue_line({9, 15}, {5, 19});
      p.blue_line({15, 15}, {19, 19});
      // Each head reaches back about 2.1 units on both axes, to 5.6, and so covers the end of its
      // line at 5.
      p.arrowhead({3.5f, 3.5f}, -1, -1, c.blue);
      p.arrowhead({20.5f, 3.5f}, 1, -1, c.blue);
      p.arrowhead({3.5f, 20.5f}, -1, 1, c.blue);
      p.arrowhead({20.5f, 20.5f}, 1, 1, c.blue);
      p.dot({12, 12}, 2, c.orange);
      return;
    case 30:
    case 31:
    case 32:
      fill_face(p, kind == 30 ? cube_front : kind == 31 ? cube_side : cube_top, scale_colour(c.blue, 0.55f));
      cube_outlines(p);
      return;
    case 33:
      iso_box(p, c.ink);
      p.orange_dot({12, 12});
      return;
    case 34:
      for (const P corner : {P{3, 3}, P{21, 3}, P{3, 21}, P{21, 21}}) {
        // The arms point inwards: a corner below 12 adds 5, one above it subtracts 5.
        const float du = corner.u < 12 ? 5 : -5, dv = corner.v < 12 ? 5 : -5;
        p.line(corner, {corner.u + du, corner.v});
        p.line(corner, {corner.u, corner.v + dv});
      }
      p.rect_path(8, 8, 16, 16, c.blue);
      return;
    case 35:
      p.rect_path(3, 3, 21, 21, c.ink);
      p.line({12, 3}, {12, 21});
      p.line({3, 12}, {21, 12});
      p.filled_rect(13, 13, 7, 7, scale_colour(c.blue, 0.55f));
      return;
    case 36:
      cabinet_frame(p);
      p.path({{4, 3}, {10, 6}, {10, 18}, {4, 21}}, true, c.blue);
      return;
    case 37:
    case 38:
      // Three strengths tell the faces apart. The outlines follow the fills, and kind 38 adds the
      // hidden edges last, since the fills would otherwise cover them.
      fill_face(p, cube_front, ink_with_blue_alpha(c, 0.55f));
      fill_face(p, cube_top, scale_colour(c.ink, 0.8f));
      fill_face(p, cube_side, scale_colour(c.ink, 0.35f));
      cube_outlines(p);
      if (kind == 38) cube_hidden_edges(p);
      return;
    case 40:
      for (const auto* f : {&cube_front, &cube_top, &cube_side}) fill_face(p, *f, scale_colour(c.blue, 0.25f));
      cube_outlines(p);
      cube_hidden_edges(p);
      return;
    case 41:
      fill_face(p, cube_front, c.wood);
      p.line({5, 12}, {14, 11});
      p.line({5, 15}, {14, 14});
      p.line({5, 18}, {14, 17});
      cube_outlines(p);
      return;
    case 42:
      // Lines a third of 16 apart, from 4 to just under 20, each running one unit past the
      // outermost crossings.
      for (const float at : {4.0f, 9.33f, 14.66f, 19.99f}) {
        p.line({at, 3}, {at, 21});
        p.line({3, at}, {21, at});
      }
      return;
    case 43:
      p.circle({12, 12}, 3, c.ink);
      p.circle({12, 12}, 6, c.ink);
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        // Eight spokes 45 degrees apart, from radius 5.5 to 8.5; starting inside the circle of
        // radius 6 joins them to it without a gap.
        p.line({12 + 5.5f * std::cos(t), 12 - 5.5f * std::sin(t)}, {12 + 8.5f * std::cos(t), 12 - 8.5f * std::sin(t)});
      }
      return;
    case 44:
      p.rect_path(3, 4, 21, 20, c.ink);
      // The band is 4 high, as is each row below it, so the first row line at 8 runs along its
      // lower edge.
      p.filled_rect(3, 4, 18, 4, scale_colour(c.blue, 0.6f));
      for (const float y : {8.0f, 12.0f, 16.0f}) p.line({3, y}, {21, y});
      for (const float x : {9.0f, 15.0f}) p.line({x, 4}, {x, 20});
      return;
    case 45:
      p.rect_path(2, 8, 22, 16, c.ink);
      // Marks stand every 4 units, the short ones 3 long and, in the next loop, the long ones 5.
      for (const float x : {6.0f, 14.0f}) p.blue_line({x, 8}, {x, 11});
      for (const float x : {10.0f, 18.0f}) p.blue_line({x, 8}, {x, 13});
      return;
    case 46:
      p.rect_path(6, 6, 18, 18, c.ink);
      // Dashes of 3 with gaps of 2, reaching beyond the square on both sides; the two dashed lines
      // cross at (15, 9).
      p.dashes_v(15, {{2, 5}, {7, 10}, {12, 15}, {17, 20}}, c.blue);
      p.dashes_h(9, {{2, 5}, {7, 10}, {12, 15}, {17, 20}}, c.blue);
      return;
    case 47:
      p.rect_path(4, 4, 16, 20, c.ink);
      p.path({{16, 4}, {21, 7}, {21, 17}, {16, 20}}, true, c.blue);
      p.blue_line({6, 14}, {13, 14});
      p.rect_path(3, 15, 12, 19, c.blue);
      return;
    case 48:
      p.rect_path(2, 5, 22, 19, c.ink);
      // The three fills keep one unit between each other and from the frame: 3 to 11 and 12 to 17
      // across, 6 to 13 and 14 to 18 down.
      p.filled_rect(3, 6, 8, 7, scale_colour(c.blue, 0.55f));
      p.filled_rect(12, 6, 5, 12, scale_colour(c.blue, 0.55f));
      p.filled_rect(3, 14, 8, 4, scale_colour(c.blue, 0.55f));
      return;
    case 49:
      eye(p, c.ink);
      return;
    case 50:
      // The eye is faded to 0.45 and the red stroke laid over it at the palette's strength, so the
      // stroke stands out.
      eye(p, ink_with_blue_alpha(c, 0.45f));
      p.line({4, 20}, {20, 4}, c.red);
      return;
    default:  // 39 and every number without a drawing of its own
      cube_outlines(p);
      return;
  }
}

}  // namespace

void paint_icon(ImDrawList& painter, Rect box, IconKind kind, bool disabled) {
  IconPainter p(painter, box, disabled);
  draw(p, kind);
}

}  // namespace velk::ui
