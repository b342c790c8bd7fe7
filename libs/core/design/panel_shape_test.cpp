/*
 * Runs the five panel commands on small sample projects and checks the resulting segments, bands
 * and frame origin, or the exact error text. A test places a panel in a project history, sends
 * commands through the shared test helpers with shape_commands as the dispatcher, and reads the
 * panel back with first_panel. The expected numbers rest on the sample panel, a 600 × 400
 * rectangle, 16 thick, with a corner at (0, 0).
 */
#include "core/design/panel_shape.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/design/testing/doors.h"
#include "core/model/queries.h"

namespace velk {
namespace {

using test::sample_band;
using test::Step;

// first_panel reads object 0, so the sample project must bring no objects of its own.
ProjectHistory with_panel(FreePanel panel) {
  Project p = test::sample_project();
  p.objects.push_back(Object{std::move(panel)});
  return ProjectHistory{p};
}

const FreePanel& first_panel(const ProjectHistory& h) { return std::get<FreePanel>(h.project.objects.at(0).v); }

// Same kinds and turning senses, every coordinate within 1e-9.
bool near(const std::vector<Seg>& got, const std::vector<Seg>& want) {
  auto points = [](const Seg& s) {
    return std::visit(
        [](const auto& g) -> std::vector<double> {
          // The arc test comes first because an arc also has ends a and b and would otherwise be
          // compared without its centre and turning sense.
          if constexpr (requires { g.ccw; }) return {g.a[0], g.a[1], g.b[0], g.b[1], g.c[0], g.c[1], g.ccw ? 1.0 : 0.0};
          else if constexpr (requires { g.a; }) return {g.a[0], g.a[1], g.b[0], g.b[1]};
          else return {g.c[0], g.c[1], g.r};
        },
        s);
  };
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const auto a = points(got[i]), b = points(want[i]);
    if (got[i].index() != want[i].index() || a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (std::abs(a[k] - b[k]) > 1e-9) return false;
  }
  return true;
}

// The five commands by their names, as the command table has them.
Result<json::Value> shape_commands(Project& p, std::string_view name, const json::Value& params) {
  if (name == "panel.contour") return replace_panel_contour(p, name, params);
  if (name == "panel.corner") return shape_panel_corner(p, name, params);
  if (name == "panel.cutout") return add_panel_cutout(p, name, params);
  if (name == "panel.resize") return resize_panel(p, name, params);
  return fit_panel_box(p, name, params);
}

std::vector<std::string> run_shape_steps(ProjectHistory& h, const std::vector<Step>& steps) {
  return test::run_steps_with(h, shape_commands, steps);
}

// The triangle's box starts at (100, 50), so its points lose that much and the origin gains it:
// (10, 20, 30) becomes (110, 70, 30). Three segments remain, so index 3 is past the end and its
// band is dropped, while the band of segment 0 stays.
TEST(PanelShape, ContourIsMovedBackToZeroWithoutMovingThePanel) {
  FreePanel panel = test::sample_panel(1);
  panel.edges = {sample_band(0), sample_band(3)};
  panel.frame.origin = {10, 20, 30};
  ProjectHistory h = with_panel(panel);
  ASSERT_EQ(test::run_with(h, shape_commands, "panel.contour",
                           R"({"id": 1, "segs": [{"Line": {"a": [100, 50], "b": [400, 50]}},
                                                 {"Line": {"a": [400, 50], "b": [100, 250]}},
                                                 {"Line": {"a": [100, 250], "b": [100, 50]}}]})"),
            "null");
  const FreePanel& got = first_panel(h);
  EXPECT_EQ(got.frame.origin, (Point{110, 70, 30}));
  EXPECT_EQ(got.segs, (std::vector<Seg>{SegLine{{0, 0}, {300, 0}}, SegLine{{300, 0}, {0, 200}}, SegLine{{0, 200}, {0, 0}}}));
  EXPECT_EQ(got.edges, std::vector<Edge>{sample_band(0)});  // the band of segment 3 went with it
}

// At a right angle a radius of 50 cuts 50 off both edges, and the arc is appended as segment 4
// with its centre at (550, 50). The chamfer then works on the already shortened side from (600,
// 50) to (600, 400) and becomes segment 5.
TEST(PanelShape, FilletAndChamferACorner) {
  FreePanel panel = test::sample_panel(1);
  panel.edges = {sample_band(0), sample_band(1), sample_band(2, "PVC 2"), sample_band(3)};
  ProjectHistory h = with_panel(panel);
  ASSERT_EQ(test::run_with(h, shape_commands, "panel.corner", R"({"id": 1, "at": [600, 0], "radius": 50})"), "null");
  EXPECT_TRUE(near(first_panel(h).segs, {SegLine{{0, 0}, {550, 0}}, SegLine{{600, 50}, {600, 400}},
                                      SegLine{{600, 400}, {0, 400}}, SegLine{{0, 400}, {0, 0}},
                                      SegArc{{550, 0}, {600, 50}, {550, 50}, true}}));
  // both edges carried one banding: so does the new arc
  EXPECT_EQ(first_panel(h).edges, (std::vector<Edge>{sample_band(0), sample_band(1), sample_band(2, "PVC 2"), sample_band(3), sample_band(4)}));
  // different bandings on the two edges: the chamfer stays bare
  ASSERT_EQ(test::run_with(h, shape_commands, "panel.corner", R"({"id": 1, "at": [600, 400], "chamfer": 30})"), "null");
  EXPECT_EQ(first_panel(h).segs.at(5), (Seg{SegLine{{600, 370}, {570, 400}}}));
  EXPECT_EQ(first_panel(h).edges.size(), 5u);
}

// The box measures 300 × 500 × 16. The panel's x and z point the negative way, so on those axes
// its origin goes to the high side, 100 + 300 = 400 and 0 + 16 = 16, while on y it stays at lo.
TEST(PanelShape, BoxLaysThePanelIntoWorldCorners) {
  FreePanel panel = test::sample_panel(1);
  panel.frame.x = {-1, 0, 0};  // turned about y: its z runs along -z
  panel.frame.z = {0, 0, -1};
  ProjectHistory h = with_panel(panel);
  ASSERT_EQ(test::run_with(h, shape_commands, "panel.box", R"({"id": 1, "lo": [100, 0, 0], "hi": [400, 500, 16]})"),
            "null");
  EXPECT_EQ(first_panel(h).frame.origin, (Point{400, 0, 16}));
  EXPECT_EQ(first_panel(h).segs, (std::vector<Seg>{SegLine{{0, 0}, {300, 0}}, SegLine{{300, 0}, {300, 500}},
                                                SegLine{{300, 500}, {0, 500}}, SegLine{{0, 500}, {0, 0}}}));
}

// The resize has to come first: a cut-out adds segments, and a panel with more than four is no
// longer accepted as a rectangle.
TEST(PanelShape, ResizeAndCutouts) {
  ProjectHistory h = with_panel(test::sample_panel(1));
  const std::vector<Step> steps = {
      {"panel.resize", R"({"id": 1, "size": [800, 300]})", "null"},
      {"panel.cutout", R"({"id": 1, "center": [400, 150], "radius": 20})", "null"},
      {"panel.cutout", R"({"id": 1, "center": [200, 150], "size": [40, 60]})", "null"},
  };
  EXPECT_EQ(run_shape_steps(h, steps), std::vector<std::string>{});
  const FreePanel& got = first_panel(h);
  ASSERT_EQ(got.segs.size(), 9u);
  EXPECT_EQ(got.segs[1], (Seg{SegLine{{800, 0}, {800, 300}}}));
  EXPECT_EQ(got.segs[4], (Seg{SegCircle{{400, 150}, 20}}));
  // The 40 × 60 cut-out around (200, 150) spans 180 to 220 and 120 to 180; it starts up its left
  // side and closes along the bottom.
  EXPECT_EQ(got.segs[5], (Seg{SegLine{{180, 120}, {180, 180}}}));
  EXPECT_EQ(got.segs[8], (Seg{SegLine{{220, 120}, {180, 120}}}));
}

TEST(PanelShape, Refusals) {
  Project p = test::sample_project();
  p.objects.push_back(Object{test::sample_panel(1)});
  p.cabinets.push_back(test::sample_cabinet(3));
  ProjectHistory h{p};
  // Rounding the corner at (0, 0) sets up the cases below: the bottom edge now starts at x = 50
  // and is 550 long, an arc meets a line at (50, 0), and the panel no longer counts as a
  // rectangle.
  ASSERT_EQ(test::run_with(h, shape_commands, "panel.corner", R"({"id": 1, "at": [0, 0], "radius": 50})"), "null");
  // Only the missing id carries the command's name, since it fails while the parameters are read;
  // the other errors come from the lookup or the edit. Id 3 belongs to a cabinet, not a free
  // panel, and (300, 0) lies in the middle of an edge, where there is no vertex.
  const std::vector<Step> steps = {
      {"panel.corner", R"({"at": [0, 0]})", "error: panel.corner: missing field `id`"},
      {"panel.corner", R"({"id": 3, "at": [0, 0], "radius": 5})",
       "error: no panel 3: edit the contour of cabinet parts after “Explode”"},
      {"panel.contour", R"({"id": 1})", "error: segs is required"},
      {"panel.corner", R"({"id": 1, "radius": 5})", "error: a vertex at: [x, y] is required"},
      {"panel.corner", R"({"id": 1, "at": [600, 0]})", "error: radius or chamfer is required"},
      {"panel.corner", R"({"id": 1, "at": [600, 0], "radius": 0, "chamfer": 5})",
       "error: the fillet/chamfer size 0 must be greater than zero"},
      {"panel.corner", R"({"id": 1, "at": [300, 0], "radius": 5})", "error: there is no contour vertex at [300.0, 0.0]"},
      {"panel.corner", R"({"id": 1, "at": [50, 0], "chamfer": 5})",
       "error: only a corner between two lines can be filleted or chamfered"},
      {"panel.corner", R"({"id": 1, "at": [600, 0], "chamfer": 400})",
       "error: 400 mm does not fit: the edges at the vertex are 550.0 and 400.0 mm"},
      {"panel.cutout", R"({"id": 1, "radius": 5})", "error: center: [x, y] is required"},
      {"panel.cutout", R"({"id": 1, "center": [300, 200], "radius": 0, "size": [10, 10]})",
       "error: cut-out: radius > 0 or size: [width, height] > 0 is required"},
      {"panel.resize", R"({"id": 1})", "error: size: [a, b] is required"},
      {"panel.resize", R"({"id": 1, "size": [300, 300]})",
       "error: only a rectangular panel can be resized; edit a shaped one by its contour"},
      {"panel.box", R"({"id": 1, "hi": [1, 1, 1]})", "error: lo: [x,y,z] is required"},
      {"panel.box", R"({"id": 1, "lo": [1, 1, 1]})", "error: hi: [x,y,z] is required"},
  };
  EXPECT_EQ(run_shape_steps(h, steps), std::vector<std::string>{});

  // The resize case needs an unchanged rectangle: the rounded panel would be refused for its shape
  // before its size was looked at.
  ProjectHistory plain = with_panel(test::sample_panel(1));
  const std::vector<Step> more = {
      {"panel.corner", R"({"id": 1, "at": [600, 0], "chamfer": 400})",
       "error: 400 mm does not fit: the edges at the vertex are 600.0 and 400.0 mm"},
      {"panel.resize", R"({"id": 1, "size": [0, 100]})", "error: size [0.0, 100.0] must be greater than zero"},
      {"panel.box", R"({"id": 1, "lo": [0, 0, 0], "hi": [600, 400, 15]})",
       "error: across the thickness the box 15 ≠ the thickness 16"},
  };
  EXPECT_EQ(run_shape_steps(plain, more), std::vector<std::string>{});

  // the executor would refuse a project that cannot be built, so the lookup is asked directly
  Project glass = test::sample_project();
  glass.objects.push_back(Object{test::sample_panel(2, "Glass")});
  EXPECT_EQ(panel_thickness(glass, 2).error(), "no material “Glass”");
  // The size is valid, but the thickness lookup runs before the edit, so the unknown material
  // stops the command.
  EXPECT_EQ(resize_panel(glass, "panel.resize", test::j(R"({"id": 2, "size": [1, 1]})")).error(),
            "no material “Glass”");
}

}  // namespace
}  // namespace velk
