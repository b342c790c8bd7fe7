/*
 * Checks the countertop's outline, banding, cut-outs, rotation and refusals. Most tests edit a
 * plain 3000×600 top and inspect the single part it gives, through build when it must succeed and
 * refusal when it must not. Several expectations name segments by index, so they also fix the
 * order in which the outline and the cut-outs are written.
 */
#include "core/parts/units/countertop.h"

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "core/parts/testing/unit_project.h"

namespace velk {
namespace {

using test::board_project;

// The position is away from the origin in x and y, so a placement or a turn that ignored it would
// show in the box.
Countertop countertop() {
  return Countertop{.id = 5, .name = "Top", .material = "Top 38", .position = {100, 850, 0}, .length = 3000,
                    .depth = 600};
}

// cx and cy are the centre: the default size covers 250 to each side along the length and 200
// along the depth.
Cutout sink(double cx, double cy, double w = 500, double d = 400) {
  return Cutout{.kind = "sink", .center = {cx, cy}, .size = Pair{w, d}};
}

BuiltPart build(const Countertop& top) {
  auto part = build_countertop(board_project(), top);
  EXPECT_TRUE(part) << part.error();
  // The fallback is an empty part, so a failed build shows up as failed expectations and the
  // missing value is never read.
  return part ? *part : BuiltPart{};
}

// Goes through expand_countertop, not build_countertop, so the texts include the prefix with id
// and name, and the list must stay empty.
std::string refusal(const Countertop& top) {
  std::vector<BuiltPart> parts;
  auto built = expand_countertop(board_project(), top, parts);
  EXPECT_TRUE(parts.empty());
  return built ? std::string("built") : built.error();
}

std::vector<Count> banded(const BuiltPart& part) {
  std::vector<Count> segments;
  for (const Edge& e : part.edges) segments.push_back(e.segment);
  return segments;
}

TEST(Countertop, RectangleLiesFlatWithItsFrontBanded) {
  Countertop top = countertop();
  top.edge = "PVC 2";
  std::vector<BuiltPart> parts;
  ASSERT_TRUE(expand_countertop(board_project(), top, parts));
  ASSERT_EQ(parts.size(), 1u);
  const BuiltPart& part = parts[0];
  EXPECT_EQ(part.name, "Countertop");
  EXPECT_EQ(part.segs.size(), 4u);
  // Segment 2 is the front; the back and both ends stay bare.
  EXPECT_EQ(banded(part), (std::vector<Count>{2}));
  EXPECT_EQ(part.texture, Texture::Horizontal);
  EXPECT_EQ(part.box_origin, (Point{100, 850, 0}));
  EXPECT_EQ(part.box_size, (Point{3000, 38, 600}));
  EXPECT_EQ(part.object, 5u);
  EXPECT_EQ(part.kind, Kind::Body);
  // Without a banding name no edges are attached, even though the outline still marks its front.
  top.edge = std::nullopt;
  EXPECT_TRUE(build(top).edges.empty());
}

TEST(Countertop, WingOutlines) {
  struct Case { End side; double radius; std::size_t segs; std::vector<Count> banded; };
  // A radius adds one segment, the arc, and it is banded with its neighbours. The value 299.5 lies
  // just below the limit of 900 - 600 = 300.
  const Case cases[] = {
      {End::Right, 0, 6, {2, 3, 4}},
      {End::Right, 50, 7, {2, 3, 4, 5}},
      {End::Left, 0, 6, {2, 3, 4}},
      {End::Left, 299.5, 7, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    Countertop top = countertop();
    top.edge = "PVC 2";
    top.wing = Wing{.side = c.side, .length = 900, .width = 600, .radius = c.radius};
    const BuiltPart part = build(top);
    EXPECT_EQ(part.segs.size(), c.segs);
    EXPECT_EQ(banded(part), c.banded);
    // The box is 900 deep, not 600 + 900, because the wing's length starts at the back edge.
    EXPECT_EQ(part.box_size, (Point{3000, 38, 900}));
    // Guards against an arc of zero size when the radius is 0.
    const auto arcs = std::ranges::count_if(part.segs, [](const Seg& s) { return std::holds_alternative<SegArc>(s); });
    EXPECT_EQ(arcs, c.radius > 0 ? 1 : 0);
  }
  Countertop right = countertop();
  right.wing = Wing{.side = End::Right, .length = 900, .width = 600, .radius = 50};
  const BuiltPart part = build(right);
  // The wing starts at x 3000 - 600 = 2400, so the arc begins 50 before it on the front line and
  // ends 50 further out along the wing. Segment 5 is the wing's far end.
  EXPECT_EQ(part.segs[3], (Seg{SegArc{{2350, 600}, {2400, 650}, {2350, 650}, true}}));
  EXPECT_EQ(part.segs[5], (Seg{SegLine{{2400, 900}, {3000, 900}}}));
}

TEST(Countertop, CutOutsBecomeInnerLoops) {
  Countertop top = countertop();
  // Covers the shapes a cut-out can take: plain rectangle, circle and rounded rectangle. The sinks
  // span x 250 to 750 and 750 to 1250.
  top.cutouts = {sink(500, 300), sink(1000, 300), Cutout{.kind = "hob", .center = {2000, 300}, .diameter = 200},
                 Cutout{.kind = "bowl", .center = {2600, 300}, .size = Pair{300, 300}, .radius = 20}};
  const BuiltPart part = build(top);  // the first two only touch
  // Loops follow the outline in input order: 4 + 4 + 4 = 12 segments come before the circle, so it
  // has index 12 and the rounded bowl starts at 13.
  EXPECT_EQ(part.segs.size(), 4u + 4 + 4 + 1 + 8);
  EXPECT_EQ(part.segs[12], (Seg{SegCircle{{2000, 300}, 100}}));
  // The bowl's left edge is 2600 - 150 = 2450, and its line starts one radius further on, at 2470.
  EXPECT_EQ(part.segs[13], (Seg{SegLine{{2470, 150}, {2730, 150}}}));
  EXPECT_EQ(part.segs[14], (Seg{SegArc{{2730, 150}, {2750, 170}, {2730, 170}, true}}));
}

TEST(Countertop, TurnsAboutItsPositionByQuarterTurns) {
  Countertop top = countertop();
  top.rotation = 180;
  const BuiltPart part = build(top);
  // A half turn about (100, 850, 0) maps x 100 to 3100 onto -2900 to 100 and z 0 to 600 onto -600
  // to 0; the height does not change.
  EXPECT_EQ(part.box_origin, (Point{-2900, 850, -600}));
  EXPECT_EQ(part.box_size, (Point{3000, 38, 600}));
  EXPECT_EQ(part.object, 5u);
  top.rotation = 30;
  EXPECT_EQ(refusal(top), "countertop 5 “Top”: rotation 30° — only multiples of 90");
}

TEST(Countertop, Refusals) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { Countertop top; std::string want; };
  // Takes any callable, so the edits that capture nan work too; each call starts from a fresh
  // countertop.
  auto with = [](auto edit) {
    Countertop top = countertop();
    edit(top);
    return top;
  };
  // Several cases sit right on a limit: a wing as wide as the top is long, a wing no longer than
  // the depth, and a radius of exactly 300. The hob at 999.9 starts at 749.9, just inside the
  // sink's edge at 750. The 500.4 wide sink ends at 3050.2 and is reported as 500 because the
  // message rounds. The 1001 equal sinks would also overlap, but the count is checked first.
  const Case cases[] = {
      {with([](Countertop& t) { t.material = "Oak"; }), "no material “Oak”"},
      {with([](Countertop& t) { t.length = 0; }), "size 0×600 must be greater than zero"},
      {with([&](Countertop& t) { t.depth = nan; }), "size 3000×NaN must be greater than zero"},
      {with([](Countertop& t) { t.wing = Wing{.side = End::Right, .length = 900, .width = 600, .radius = 300}; }),
       "a 300 mm corner radius does not fit the countertop wing"},
      {with([](Countertop& t) { t.wing = Wing{.side = End::Left, .length = 900, .width = 600, .radius = -1}; }),
       "a -1 mm corner radius does not fit the countertop wing"},
      {with([](Countertop& t) { t.wing = Wing{.length = 900, .width = 3000}; }),
       "countertop wing 3000×900 mm: it must be narrower than the 3000 mm countertop and longer than its 600 mm depth"},
      {with([](Countertop& t) { t.wing = Wing{.length = 600, .width = 600}; }),
       "countertop wing 600×600 mm: it must be narrower than the 3000 mm countertop and longer than its 600 mm depth"},
      {with([&](Countertop& t) { t.wing = Wing{.length = 900, .width = 600, .radius = nan}; }),
       "a NaN mm corner radius does not fit the countertop wing"},
      {with([](Countertop& t) { t.cutouts = {Cutout{.kind = "sink", .center = {500, 300}}}; }),
       "cut-out “sink”: give size [width, depth] (and radius less than half of it) or a diameter"},
      {with([](Countertop& t) { t.cutouts = {Cutout{.kind = "sink", .center = {500, 300}, .size = Pair{200, 200}, .radius = 100}}; }),
       "cut-out “sink”: give size [width, depth] (and radius less than half of it) or a diameter"},
      {with([](Countertop& t) { t.cutouts = {sink(2800, 300, 500.4)}; }),
       "the 500×400 mm cut-out “sink” does not fit the 3000×600 mm countertop"},
      {with([](Countertop& t) { t.cutouts = {sink(300, 150)}; }),
       "the 500×400 mm cut-out “sink” does not fit the 3000×600 mm countertop"},
      {with([](Countertop& t) { t.cutouts = {sink(500, 300), Cutout{.kind = "hob", .center = {999.9, 300}, .size = Pair{500, 400}}}; }),
       "cut-outs “sink” and “hob” overlap"},
      {with([&](Countertop& t) { t.cutouts = {sink(nan, 300)}; }), "cut-out “sink”: a size or position is not a finite number"},
      {with([](Countertop& t) { t.length = std::numeric_limits<double>::infinity(); }),
       "length is not a finite number: inf"},
      {with([](Countertop& t) { t.wing = Wing{.length = std::numeric_limits<double>::infinity(), .width = 600}; }),
       "wing length is not a finite number: inf"},
      {with([&](Countertop& t) { t.position[0] = nan; }), "position x is not a finite number: NaN"},
      {with([&](Countertop& t) { t.rotation = nan; }), "rotation is not a finite number: NaN"},
      {with([](Countertop& t) { t.edge = "ABS"; }), "no edge banding “ABS”"},
      {with([](Countertop& t) { t.cutouts.assign(1001, sink(500, 300)); }), "too many cut-outs: 1001 (at most 1000)"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.top), "countertop 5 “Top”: " + c.want);
}

TEST(Countertop, WingCutOutsFitTheWholeOutline) {
  Countertop top = countertop();
  top.wing = Wing{.side = End::Right, .length = 900, .width = 600};
  // The sink covers y 400 to 800, past the 600 depth but within the wing's 900, and x 2450 to
  // 2950, inside the wing's 2400 to 3000.
  top.cutouts = {sink(2700, 600)};  // in the wing, below the main depth
  EXPECT_EQ(build(top).segs.size(), 6u + 4);
}

}  // namespace
}  // namespace velk
