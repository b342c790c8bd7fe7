#include "view/front_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velk {
namespace {

TEST(FormatLength, RoundsToATenthWithoutATrailingZeroOrANegativeZero) {
  struct Case { double v; const char* want; };
  for (const Case& c : {Case{1250.04, "1250"}, Case{720.46, "720.5"}, Case{-0.04, "0"}, Case{12.34, "12.3"},
                        Case{-12.35, "-12.4"}, Case{600, "600"}})
    EXPECT_EQ(format_length(c.v), c.want) << c.v;
}

TEST(FitFrontProjection, CentresTheModelAndFillsOneDirection) {
  // A 600 × 720 part in 700 × 900 points: the inner area is 640 × 840.
  const auto p = fit_front_projection({0, 0, 700, 900}, {0, 0, 600, 720});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->scale, 1.0667, 0.0001);
  EXPECT_FLOAT_EQ(p->origin_x, 30);
  const double used = 720 * p->scale;
  EXPECT_NEAR(p->origin_y, 870 - (840 - used) / 2, 0.001);  // centred vertically
  const ScreenPoint top = p->to_screen(600, 720);
  EXPECT_NEAR(top.x, 670, 0.01);
  EXPECT_NEAR(p->model_x(p->to_screen(123, 0).x), 123, 1e-3);
  EXPECT_NEAR(p->model_y(p->to_screen(0, 456).y), 456, 1e-3);

  // A line of parts at one height counts as 1 mm tall.
  const auto flat = fit_front_projection({0, 0, 700, 900}, {0, 100, 600, 100});
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->scale, 640.0 / 600, 1e-9);

  // An area too small for the margins leaves no scale.
  EXPECT_FALSE(fit_front_projection({0, 0, 50, 900}, {0, 0, 600, 720}));
  EXPECT_FALSE(fit_front_projection({0, 0, 700, 900}, {0, 0, NAN, 720}));
}

TEST(FrontGrid, StepGrowsUntilLinesLieEightPointsApart) {
  EXPECT_DOUBLE_EQ(front_grid_step(10, 0.3), 50);  // 3 and 6 points are too close; 15 is enough
  EXPECT_DOUBLE_EQ(front_grid_step(10, 1), 10);
  EXPECT_DOUBLE_EQ(front_grid_step(10, 0.5), 20);
  EXPECT_DOUBLE_EQ(front_grid_step(0, 1e9), 0.000001);
}

std::size_t line_count(const PaintList& list) {
  std::size_t n = 0;
  for (const PaintItem& item : list) n += std::holds_alternative<PaintLine>(item);
  return n;
}

TEST(FrontGrid, MajorLinesAxesAndTheCap) {
  FrontProjection p{100, 500, 0, 0, 1};  // X = 0 at screen x 100, Y = 0 at screen y 500
  PaintList list;
  paint_front_grid(list, {0, 0, 1000, 600}, p, true, 10, 10);
  // X from −100 to 900 and Y from −100 to 500 every 10 mm, then two axes.
  EXPECT_EQ(line_count(list), 101u + 61u + 2u);
  const auto& first = std::get<PaintLine>(list.front());  // X = −100, a major line
  EXPECT_EQ(first.colour, (PaintColour{49, 57, 69}));
  EXPECT_EQ(std::get<PaintLine>(list[1]).colour, (PaintColour{41, 48, 58}));
  EXPECT_EQ(std::get<PaintLine>(list[list.size() - 2]).colour, (PaintColour{86, 40, 41}));  // Y = 0
  EXPECT_EQ(std::get<PaintLine>(list.back()).colour, (PaintColour{40, 74, 46}));            // X = 0

  PaintList off;
  paint_front_grid(off, {0, 0, 1000, 600}, p, false, 10, 10);
  EXPECT_EQ(line_count(off), 2u);  // the axes alone

  // A tiny step at a huge scale far from the origin still ends within the cap.
  PaintList many;
  paint_front_grid(many, {0, 0, 1e7, 1e7}, FrontProjection{0, 0, 1e12, 1e12, 1e-3}, true, 0.000001, 10);
  EXPECT_LE(line_count(many), max_grid_lines + 2);
}

TEST(DashSegments, StartWithADashAndCutTheLastAtTheEnd) {
  const auto dashes = dash_segments(PaintLine{{0, 0}, {25, 0}, {}, 1, 6, 4});
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_FLOAT_EQ(dashes[0].b.x, 6);
  EXPECT_FLOAT_EQ(dashes[1].a.x, 10);
  EXPECT_FLOAT_EQ(dashes[2].a.x, 20);
  EXPECT_FLOAT_EQ(dashes[2].b.x, 25);
  EXPECT_EQ(dash_segments(PaintLine{{0, 0}, {1e9, 0}, {}, 1, 6, 4}, 100).size(), 100u);
}

}  // namespace
}  // namespace velk
