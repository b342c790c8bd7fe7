/*
 * Drives front_view_frame with made-up pointer frames and checks hover lists, picks, paint items
 * and commands. FrontFixture holds four parts and feeds each frame's state into the next, which
 * clicks and drags need, as they span several frames. Most tests convert model positions to screen
 * points with the fixture's own projection, where one point is one millimetre.
 */
#include "view/front_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/json/writer.h"

namespace velk {
namespace {

// A box 16 mm deep whose front starts at the given depth. The carriage return in the material is
// there for the tooltip test. No panel id is set here.
BuiltPart front_part(double x, double y, double w, double h, double z, Kind kind, std::uint32_t object = 1) {
  BuiltPart p;
  p.box_origin = {x, y, z};
  p.box_size = {w, h, 16};
  p.kind = kind;
  p.object = object;
  p.name = "Part";
  p.material = "Oak\r123";
  p.thickness = 16;
  p.size = {w, h};
  return p;
}

// A back, a shelf and a door stacked at (300, 300), and a body 1000 mm to the right.
struct FrontFixture {
  // Indices 0, 1 and 2 are the back, the shelf and the door, in order of depth; index 3 is the
  // separate body, which belongs to object 2.
  std::vector<BuiltPart> parts{front_part(0, 0, 600, 720, 0, Kind::Back), front_part(0, 292, 600, 16, 10, Kind::Body),
                               front_part(0, 0, 600, 720, 560, Kind::Door), front_part(1000, 0, 500, 300, 0, Kind::Body, 2)};
  FrontViewInput in;
  FrontViewState state;
  FrontFixture() {
    in.area = {0, 0, 1560, 780};  // 1500 × 720 mm fit at one point per millimetre
    // A view of the fixture's own vector: replacing an element is seen through it, but a copy of
    // the fixture would still look at the original's parts.
    in.parts = parts;
  }
  FrontProjection projection() {
    // Fitted with fronts shown and nothing hidden. Positions from at() match the frame as long as
    // the shown parts have the same outer bounds.
    return *fit_front_projection(in.area, *bounding_rect(shown_front_rects(in.parts, true, {})));
  }
  ScreenPoint at(double x, double y) { return projection().to_screen(x, y); }
  FrontViewFrame step(std::optional<ScreenPoint> pointer, bool down = false) {
    in.pointer.position = pointer;
    in.pointer.primary_down = down;
    // Time moves on by 0.02 with each frame, so successive frames never share a time.
    in.pointer.time += 0.02;
    FrontViewFrame f = front_view_frame(in, state);
    state = f.state;
    return f;
  }
  // Three frames: arrive, press, release. The click is reported on the release, so that frame is
  // returned.
  FrontViewFrame click(ScreenPoint p) {
    step(p);
    step(p, true);
    return step(p);
  }
};

// Keys come out in alphabetical order, not in the order of insertion, and the expected texts below
// are written that way.
std::string params_text(const ViewCommand& c) { return json::to_compact(c.params); }

TEST(FrontViewFrame, HoverListsThePartsUnderThePointerTopmostFirst) {
  FrontFixture x;
  const FrontViewFrame f = x.step(x.at(300, 300));
  // The shelf spans y 292 to 308, so the point (300, 300) lies on all three stacked parts.
  EXPECT_EQ(f.hover, (std::vector<std::size_t>{2, 1, 0}));
  EXPECT_EQ(f.hits.size(), 4u);
  ASSERT_TRUE(f.tooltip);
  EXPECT_EQ(*f.tooltip, "Part: 720×600×16 mm\nOak123");  // no blank for a missing designation
  // Without the fronts the door is neither drawn nor hovered.
  x.in.fronts_shown = false;
  EXPECT_EQ(x.step(x.at(300, 300)).hover, (std::vector<std::size_t>{1, 0}));
  // Hidden parts are left out; all hidden leaves nothing to draw.
  const std::vector<std::size_t> hidden{0, 1, 2, 3};
  x.in.hidden = hidden;
  const FrontViewFrame none = x.step(x.at(300, 300));
  EXPECT_TRUE(none.paint.empty());
  EXPECT_FALSE(none.notice);
}

TEST(FrontViewFrame, NoticesForABuildErrorAndAnEmptyModel) {
  FrontFixture x;
  x.in.build_error = "bad";
  // The fixture still has its parts here, so the error alone brings up the notice.
  EXPECT_EQ(x.step(std::nullopt).notice->text, "bad");
  x.in.build_error.reset();
  x.in.parts = {};
  const FrontViewFrame empty = x.step(std::nullopt);
  EXPECT_EQ(empty.notice->text, "Empty. Add a material, then a module or a panel.");
  EXPECT_FALSE(empty.notice->error);
}

TEST(FrontViewFrame, AnAreaTooSmallDrawsOnlyTheBackdrop) {
  FrontFixture x;
  x.in.area = {0, 0, 40, 40};
  // The click falls inside the area, yet without a projection there is nothing to pick.
  const FrontViewFrame f = x.click({20, 20});
  ASSERT_EQ(f.paint.size(), 1u);
  EXPECT_EQ(std::get<PaintRect>(f.paint[0]).fill, (PaintColour{34, 40, 47}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(f.pick));
}

TEST(FrontViewFrame, BandsOverFourPointsSelect) {
  struct Case { float w, h; bool selects; };
  for (const Case& c : {Case{3, 3, false}, Case{3, 10, true}, Case{10, 3, true}}) {
    FrontFixture x;
    x.in.pointer.shift = true;
    // Empty space between the cabinet, which ends at x 600, and the body, which starts at 1000.
    // The band therefore holds no parts, and the test looks only at whether a band pick is made.
    const ScreenPoint a = x.at(800, 400);
    x.step(a);
    x.step(a, true);
    x.step(ScreenPoint{a.x + c.w, a.y + c.h}, true);
    const FrontViewFrame end = x.step(ScreenPoint{a.x + c.w, a.y + c.h});
    EXPECT_EQ(std::holds_alternative<front_pick::Band>(end.pick), c.selects) << c.w << "×" << c.h;
  }
}

TEST(FrontViewFrame, TheDoorToolSendsThePointRoundedToWholeMillimetres) {
  FrontFixture x;
  const OpeningTool door{.material = "MDF 18", .name = "door"};
  x.in.opening_tool = &door;
  // The point is off the whole millimetres in both directions: 412.6 rounds up to 413 and 700.4
  // down to 700.
  const FrontViewFrame f = x.click(x.at(412.6, 700.4));
  ASSERT_TRUE(f.command);
  EXPECT_EQ(f.command->name, "door.add");
  EXPECT_EQ(params_text(*f.command), R"({"at":[413,700],"double":false,"material":"MDF 18","mount":"overlay"})");
}

TEST(FrontViewFrame, AMoveOfZeroSendsNothingAndTiesGoToX) {
  FrontFixture x;
  const std::vector<std::size_t> selected{3}, object_parts{3};
  const std::vector<std::uint32_t> ids{2};
  x.in.selected = selected;
  x.in.object_parts = object_parts;
  x.in.object_ids = ids;
  const ScreenPoint a = x.at(1200, 150);
  x.step(a);
  x.step(a, true);
  x.step(ScreenPoint{a.x + 30, a.y - 30}, true);  // a tie: X
  // The release makes the command. Screen y is 30 less, so the pointer went 30 mm up as well as 30
  // mm right, and only the X part is sent.
  const FrontViewFrame end = x.step(ScreenPoint{a.x + 30, a.y - 30});
  ASSERT_TRUE(end.command);
  EXPECT_EQ(params_text(*end.command), R"({"d":[30,0,0],"ids":[2]})");

  x.step(a);
  x.step(a, true);
  x.step(ScreenPoint{a.x + 4, a.y}, true);
  x.step(ScreenPoint{a.x, a.y}, true);  // back where it started
  // The travel is measured from the press, so going 4 points out and back leaves zero.
  EXPECT_FALSE(x.step(a).command);
}

TEST(FrontViewFrame, ADoorSelectedAloneHasNoHandles) {
  FrontFixture x;
  const std::vector<std::size_t> selected{2};
  x.in.selected = selected;
  const FrontViewFrame f = x.step(x.at(300, 300));
  // Handles are recognised by their white fill, which no other rectangle of the view uses.
  const auto handles = std::ranges::count_if(f.paint, [](const PaintItem& i) {
    const auto* r = std::get_if<PaintRect>(&i);
    return r && r->fill == PaintColour{255, 255, 255};
  });
  EXPECT_EQ(handles, 0);
}

TEST(FrontViewFrame, TheRulerTakesOnlySnappedPoints) {
  FrontFixture x;
  RulerState ruler;
  x.in.ruler = &ruler;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(x.click(x.at(800, 400)).pick));  // nothing within 10 points
  // The point is 3 mm right of and 2 mm above the body's corner at (1000, 0), and the pick holds
  // the corner itself.
  const FrontViewFrame f = x.click(x.at(1003, 2));
  EXPECT_EQ(f.pick, (FrontPick{front_pick::RulerPoint{{1000, 0, 0}}}));
  EXPECT_FALSE(f.tooltip);
}

// A rectangular free panel 5 inside the block 3, 400 × 300 at (1000, 0), seen along `normal`.
BuiltPart free_panel(Point normal, Point size) {
  BuiltPart p = front_part(1000, 0, size[0], size[1], 0, Kind::Body, 3);
  // The box must agree with the normal: its extent along the normal is the 16 mm thickness. The
  // panel's own size stays 400 × 300 whichever way it is turned.
  p.box_size = size;
  p.panel = 5;
  p.size = {400, 300};
  p.segs = {SegLine{{0, 0}, {400, 0}}, SegLine{{400, 0}, {400, 300}}, SegLine{{400, 300}, {0, 300}},
            SegLine{{0, 300}, {0, 0}}};
  p.frame = Frame{{1000, 0, 0}, {1, 0, 0}, {0, 1, 0}, normal};
  return p;
}

std::size_t handle_count(const PaintList& list) {
  return static_cast<std::size_t>(std::ranges::count_if(list, [](const PaintItem& i) {
    const auto* r = std::get_if<PaintRect>(&i);
    return r && r->fill == PaintColour{255, 255, 255};
  }));
}

TEST(FrontViewFrame, HandlesOfASingleFreePanelFollowItsThickness) {
  struct Case { Point normal, size; std::size_t handles; };
  // Seen from the front, all eight handles remain. With the normal along x only the top and bottom
  // ones are left, with the normal along y only the left and right ones.
  for (const Case& c : {Case{{0, 0, 1}, {400, 300, 16}, 8}, Case{{1, 0, 0}, {16, 300, 400}, 2},
                        Case{{0, 1, 0}, {400, 16, 300}, 2}}) {
    FrontFixture x;
    x.parts[3] = free_panel(c.normal, c.size);
    x.in.parts = x.parts;
    const std::vector<std::size_t> selected{3};
    x.in.selected = selected;
    EXPECT_EQ(handle_count(x.step(x.at(800, 400)).paint), c.handles);
    x.in.own_project = false;  // a read-only model offers none
    EXPECT_EQ(handle_count(x.step(x.at(800, 400)).paint), 0u);
  }
}

TEST(FrontViewFrame, ACornerDragResizesByThePanelsOwnIdAndKeepsAMillimetre) {
  FrontFixture x;
  x.parts[3] = free_panel({0, 0, 1}, {400, 300, 16});
  x.in.parts = x.parts;
  const std::vector<std::size_t> selected{3};
  x.in.selected = selected;
  const ScreenPoint corner = x.at(1400, 300);
  x.step(corner);
  x.step(corner, true);
  // The upper right corner is pulled 1000 mm left and 1000 mm down, which would turn the box
  // inside out. It stops 1 mm from the fixed corner at (1000, 0), giving the upper corner [1001,
  // 1].
  x.step(ScreenPoint{corner.x - 1000, corner.y + 1000}, true);  // far past the lower left corner
  const FrontViewFrame end = x.step(ScreenPoint{corner.x - 1000, corner.y + 1000});
  ASSERT_TRUE(end.command);
  EXPECT_EQ(end.command->name, "panel.box");
  // The id is the panel's own 5, not the 3 of the object it belongs to, and the depth range 0 to
  // 16 is unchanged.
  EXPECT_EQ(params_text(*end.command), R"({"hi":[1001,1,16],"id":5,"lo":[1000,0,0]})");
}

}  // namespace
}  // namespace velk
