/*
 * Checks the part makers from the flat drawing to the placed box. Bodies are drawn from the shared
 * chipboard and the band material below, then laid into boxes in several orientations, and the
 * tests compare frames, owners, kinds and world boxes. Several refusals are pinned by their full
 * message, which also tells which stage turned the part down. The cabinet helpers for grooves,
 * backs and blind panels run on small hand-made inputs.
 */
#include "core/parts/part_makers.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/parts/testing/boards.h"
#include "core/i18n/language.h"

namespace velk {
namespace {

using testing_boards::chipboard;
// The numbers all differ, so a value copied into the wrong field of a band shows up.
const EdgeMaterial pvc{.name = "PVC 2",
                       .article = "E-2",
                       .thickness = 2,
                       .width = 22,
                       .allowance = 0.5,
                       .clip = true,
                       .overhang = 1,
                       .sign = "=="};

TEST(MaterialText, AddsTheArticleAfterACarriageReturn) {
  EXPECT_EQ(material_text(chipboard), "Chipboard 16");
  EXPECT_EQ(material_text(Material{.name = "Oak", .article = "K-7"}), "Oak\rK-7");
  EXPECT_EQ(material_text(pvc), "PVC 2\rE-2");
}

TEST(MakePart, DrawsABodyWithItsBands) {
  // Listed as 2, 0: the bands keep the order of this list, not that of the contour.
  const std::vector<Count> fronts{2, 0};
  PartBody p = make_cabinet_panel("Shelf", chipboard, 564, 540, Texture::Horizontal, fronts, pvc);
  EXPECT_EQ(p.name, "Shelf");
  EXPECT_FALSE(p.frame);
  EXPECT_EQ(p.material, "Chipboard 16");
  EXPECT_EQ(p.thickness, 16);
  EXPECT_EQ(p.size, (Pair{564, 540}));
  EXPECT_EQ(p.texture, Texture::Horizontal);
  const std::vector<Seg> want_segs{SegLine{{564, 0}, {0, 0}}, SegLine{{0, 0}, {0, 540}},
                                   SegLine{{0, 540}, {564, 540}}, SegLine{{564, 540}, {564, 0}}};
  EXPECT_EQ(p.segs, want_segs);
  ASSERT_EQ(p.edges.size(), 2u);
  EXPECT_EQ(p.edges[0], (Edge{.material = "PVC 2\rE-2",
                              .thickness = 2,
                              .width = 22,
                              .allowance = 0.5,
                              .clip = true,
                              .segment = 2,
                              .overhang = 1,
                              .sign = "=="}));
  EXPECT_EQ(p.edges[1].segment, 0u);
  EXPECT_TRUE(p.holes.empty() && p.grooves.empty() && p.facings.empty() && p.pos.empty() && p.designation.empty());

  // Segments are still listed, but without an edge material no band is laid on them.
  PartBody bare = make_cabinet_panel("Shelf", chipboard, 564, 540, Texture::Horizontal, fronts, std::nullopt);
  EXPECT_TRUE(bare.edges.empty());

  // No contour means no bounds, so the size keeps its default of zero.
  PartBody empty = make_part("Countertop", chipboard, {}, Texture::Horizontal, {}, std::nullopt);
  EXPECT_EQ(empty.size, (Pair{0, 0}));
}

TEST(MakePart, SizesByTheContourBounds) {
  // corner L-shape: X width 900, Z width 800, depth 560; segments 3 and 4 are the inner edges
  std::vector<Seg> segs = polygon_to_lines(corner_l_shape(900, 800, 560));
  ASSERT_EQ(segs.size(), 6u);
  EXPECT_EQ(segs[3], (Seg{SegLine{{560, 800}, {560, 560}}}));
  EXPECT_EQ(segs[4], (Seg{SegLine{{560, 560}, {900, 560}}}));
  // The closing line: point 5 goes back to point 0 through (5 + 1) % 6 = 0.
  EXPECT_EQ(segs[5], (Seg{SegLine{{900, 560}, {900, 0}}}));
  EXPECT_EQ(make_part("Corner bottom", chipboard, segs, Texture::Horizontal, {}, std::nullopt).size, (Pair{900, 800}));

  // a rounded end counts its arc's outermost point
  std::vector<Seg> rounded{SegLine{{0, 0}, {500, 0}}, SegArc{{500, 0}, {500, 200}, {500, 100}, true},
                           SegLine{{500, 200}, {0, 200}}, SegLine{{0, 200}, {0, 0}}};
  // The arc's ends reach only x = 500; its radius of 100 about (500, 100) takes the size to 600.
  EXPECT_EQ(make_part("Shelf", chipboard, rounded, Texture::Default, {}, std::nullopt).size, (Pair{600, 200}));
}

TEST(MakePart, TranslatesTheName) {
  set_language("ru");
  PartBody p = make_cabinet_panel("Shelf", chipboard, 500, 300, Texture::Horizontal, {}, std::nullopt);
  // The language is a setting shared between tests, so it goes back to English before the check;
  // the name was translated when the body was made and stays Russian.
  set_language("en");
  EXPECT_EQ(p.name, "Полка");
}

TEST(PlacePart, FillsTheRequestedBox) {
  struct Case {
    Point origin, size;
    Point want_z_axis;
  };
  // The 16 mm side of the box lies along z, y and x in turn. In the second case the board's z
  // points down, so its zero face is at y = 116 and its thickness runs to y = 100.
  const Case cases[] = {
      {{0, 100, 0}, {600, 400, 16}, {0, 0, 1}},
      {{16, 100, 0}, {600, 16, 400}, {0, -1, 0}},
      {{584, 100, 0}, {16, 400, 600}, {-1, 0, 0}},
  };
  const PartBody body = make_cabinet_panel("Door", chipboard, 600, 400, Texture::Vertical, {}, std::nullopt);
  for (const Case& c : cases) {
    auto part = place_part(7, Kind::Door, body, c.origin, c.size);
    ASSERT_TRUE(part) << part.error();
    ASSERT_TRUE(part->frame);
    EXPECT_EQ(part->frame->z, c.want_z_axis);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(part->box_origin[i], c.origin[i], 1e-9);
      EXPECT_NEAR(part->box_size[i], c.size[i], 1e-9);
    }
    EXPECT_EQ(part->object, 7u);
    EXPECT_EQ(part->panel, 0u);
    EXPECT_FALSE(part->filler);
    EXPECT_EQ(part->kind, Kind::Door);
    EXPECT_EQ(static_cast<const PartBody&>(*part).segs, body.segs);
  }
}

TEST(PlacePart, RefusesBoxesItCannotFill) {
  PartBody body = make_cabinet_panel("X", chipboard, 600, 400, Texture::Vertical, {}, std::nullopt);
  // The box has the sizes swapped: 600 × 400 is not turned within its own plane to fit 400 × 600,
  // and the refusal comes from orient_part_in_box, before a world box is worked out.
  auto misfit = place_part(1, Kind::Body, body, {0, 0, 0}, {400, 600, 16});
  ASSERT_FALSE(misfit);
  EXPECT_EQ(misfit.error(), "part “X” 600×400×16 does not fit the box [400.0, 600.0, 16.0]");

  // a faced body is boxed with its facings, so the bare board's box does not match
  body.facings = {{"Veneer", 1, Face::Back}};
  auto faced = place_part(1, Kind::Body, body, {0, 100, 0}, {600, 400, 16});
  ASSERT_FALSE(faced);
  EXPECT_EQ(faced.error(), "part “X”: the position does not match the box [0.0, 100.0, 0.0] [600.0, 400.0, 16.0]");

  // Without the facing the body would fit again, so the NaN is the only cause of the next refusal.
  body.facings.clear();
  auto nowhere = place_part(1, Kind::Body, body, {std::nan(""), 0, 0}, {600, 400, 16});
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.error(), "part “X”: its position or size is not a finite number");

  // 1e308 is finite, but 600 added to it is lost in rounding, so a box 600 wide cannot be had
  // there.
  auto endless = place_part(1, Kind::Body, body, {1e308, 0, 0}, {600, 400, 16});
  EXPECT_FALSE(endless);
}

TEST(FinishPart, BoxesABodyThatHasAFrame) {
  PartBody body = make_cabinet_panel("Countertop", chipboard, 1200, 600, Texture::Horizontal, {}, std::nullopt);
  auto unplaced = finish_part(3, body);
  ASSERT_FALSE(unplaced);
  EXPECT_EQ(unplaced.error(), "part “Countertop” has no position");

  // The body's y runs along world z and its thickness along world y, so the box measures 1200 × 16
  // × 600 and reaches from y = 850 to 866.
  body.frame = Frame{{100, 850, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};  // lying flat, thickness upwards
  auto part = finish_part(3, body);
  ASSERT_TRUE(part) << part.error();
  EXPECT_EQ(part->box_origin, (Point{100, 850, 0}));
  EXPECT_EQ(part->box_size, (Point{1200, 16, 600}));
  EXPECT_EQ(part->kind, Kind::Body);
  EXPECT_EQ(part->object, 3u);

  body.frame->x = {std::nan(""), 0, 0};
  auto broken = finish_part(3, body);
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), "part “Countertop”: its position or size is not a finite number");
}

TEST(PushUnitPart, PlacesRelativeToTheUnit) {
  std::vector<BuiltPart> parts;
  PartBody side = make_cabinet_panel("Left side", chipboard, 560, 720, Texture::Vertical, {}, std::nullopt);
  ASSERT_TRUE(push_unit_part(parts, 5, {1000, 0, 50}, Kind::Body, side, {0, 0, 0}, {16, 720, 560}));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].box_origin, (Point{1000, 0, 50}));
  EXPECT_EQ(parts[0].object, 5u);

  // 700 does not match the side's 720, and the list must still hold only the first part
  // afterwards.
  auto wrong = push_unit_part(parts, 5, {1000, 0, 50}, Kind::Body, side, {0, 0, 0}, {16, 700, 560});
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error(), "part “Left side” 560×720×16 does not fit the box [16.0, 700.0, 560.0]");
  EXPECT_EQ(parts.size(), 1u);
}

TEST(AddBackGroove, CutsAlongEitherAxisFromEitherFace) {
  const BackGrooveCut cut{.offset = 16, .width = 4, .depth = 8};
  PartBody bottom = make_cabinet_panel("Bottom", chipboard, 568, 560, Texture::Horizontal, {}, std::nullopt);
  add_back_groove(bottom, cut, 16, GrooveRun::AlongX, true);
  add_back_groove(bottom, cut, 16, GrooveRun::AlongX, false);
  ASSERT_EQ(bottom.grooves.size(), 2u);
  EXPECT_EQ(bottom.grooves[0], (Groove{"Back panel groove", {Pair{0, 16}, Pair{568, 16}}, {0, 4}, {0, 8}}));
  // Cut from the far face: from 16 - 8 = 8 up to 16.
  EXPECT_EQ(bottom.grooves[1].z, (Pair{8, 16}));

  PartBody side = make_cabinet_panel("Left side", chipboard, 560, 720, Texture::Vertical, {}, std::nullopt);
  add_back_groove(side, cut, 16, GrooveRun::AlongY, true);
  ASSERT_EQ(side.grooves.size(), 1u);
  // Along y the path lies at offset plus width, 16 + 4 = 20, and runs the full height of 720.
  EXPECT_EQ(side.grooves[0].path, (std::array<Pair, 2>{Pair{20, 0}, Pair{20, 720}}));

  add_back_groove(side, std::nullopt, 16, GrooveRun::AlongY, true);
  EXPECT_EQ(side.grooves.size(), 1u);
}

TEST(BackThickness, OnlyForABackNailedOn) {
  Project project;
  project.materials = {chipboard, {.name = "HDF", .thickness = 3}, {.name = "HDF", .thickness = 4}};
  Cabinet c;
  EXPECT_EQ(back_thickness(project, c), 0);
  c.back = "HDF";
  EXPECT_EQ(back_thickness(project, c), 3);  // the first of two namesakes
  c.back = "Missing";
  EXPECT_EQ(back_thickness(project, c), 0);
  c.back = "HDF";
  // A default groove is enough: its presence alone turns the thickness to 0.
  c.back_groove = BackGroove{};
  EXPECT_EQ(back_thickness(project, c), 0);
}

TEST(BlindDoorSpan, LeavesTheRestOfTheWidthForDoors) {
  struct Case {
    std::optional<Blind> blind;
    bool hangers;
    std::pair<double, double> want;
  };
  // Doors get what the blind leaves: on the right, 1000 - 619 = 381. A set spacer of 10 beats the
  // hangers' 29, giving 20 + 560 + 10 = 590, and a set width of 150 needs no sum at all.
  const Case cases[] = {
      {std::nullopt, false, {0, 1000}},
      {Blind{.side = End::Left}, false, {619, 1000}},  // 20 + 560 + 39
      {Blind{.side = End::Left}, true, {609, 1000}},   // 20 + 560 + 29
      {Blind{.side = End::Right}, false, {0, 381}},
      {Blind{.side = End::Left, .spacer = 10}, true, {590, 1000}},
      {Blind{.side = End::Right, .width = 150}, false, {0, 850}},
      {Blind{.side = End::Left, .width = 150}, false, {150, 1000}},
  };
  for (const Case& c : cases) {
    Cabinet cab;
    cab.width = 1000;
    cab.depth = 560;
    cab.hangers = c.hangers;
    cab.blind = c.blind;
    EXPECT_EQ(blind_door_span(cab, 20), c.want);
  }
}

TEST(CountertopError, NamesTheCountertop) {
  // The message goes in whole, quotes included; the countertop's id and name are put before it.
  Countertop top{.id = 12, .name = "Sink run"};
  EXPECT_EQ(countertop_error(top, "no material “Oak”"), "countertop 12 “Sink run”: no material “Oak”");
}

}  // namespace
}  // namespace velk
