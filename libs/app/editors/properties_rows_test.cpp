// The Properties tab's decisions: the title, the inspector's texts, the contour canvas's fit and
// picks, and what the panel, fastener, countertop and hardware rows queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/editors/contour_view.h"
#include "app/hardware_model_rows.h"
#include "app/editors/panel_edge_tools.h"
#include "app/editors/panel_editor_rows.h"
#include "app/editors/panel_fastener_rows.h"
#include "app/editors/part_inspector_rows.h"
#include "app/part_refs.h"
#include "app/parts.h"
#include "app/testing/fake_platform.h"
#include "app/testing/selection_project.h"
#include "app/testing/pending_edit_text.h"
#include "core/json/json.h"
#include "core/parts/panel_measures.h"
#include "core/parts/part_label.h"

namespace velk {
namespace {

using test::text_of;
// Lets a test compare an optional edit with plain text. The inner call picks the PendingEdit
// overload brought in above, so it does not call itself.
std::string text_of(const std::optional<PendingEdit>& e) { return e ? text_of(*e) : "nothing"; }

// Runs counter-clockwise from the origin: segment 0 is the bottom, 1 the right side, 2 the top and
// 3 the left side. The segment numbers expected in the tests below rely on this order.
std::vector<Seg> rectangle(double w, double h) {
  return {SegLine{{0, 0}, {w, 0}}, SegLine{{w, 0}, {w, h}}, SegLine{{w, h}, {0, h}}, SegLine{{0, h}, {0, 0}}};
}

FreePanel panel_600_400() {
  FreePanel p{.id = 7, .name = "Shelf", .material = "Chipboard 16", .segs = rectangle(600, 400)};
  // The stored name has a suffix after a carriage return. The click test chooses plain "PVC 2" and
  // expects it to count as this same banding.
  p.edges = {Edge{.material = "PVC 2\rA1", .thickness = 2, .segment = 0}};
  return p;
}

TEST(PartInspector, RowsSayWhatThePartIs) {
  BuiltPart part;
  // A blank designation and a name with a trailing space check that the label comes out trimmed,
  // as "Side".
  part.designation = " ";
  part.name = "Side ";
  part.material = "Chipboard 16\rA-1";
  part.thickness = 16;
  part.size = {720, 560};
  part.segs = rectangle(720, 560);
  // The values exercise the rounding to one decimal: -0.04 must become 0 without a minus sign, and
  // 20.25 becomes 20.3.
  part.box_origin = {-0.04, 100, 20.25};
  part.box_size = {16, 720, 560};
  part.holes.resize(3);
  const std::vector<InspectorRow> rows = part_inspector_rows(part);
  const std::vector<InspectorRow> want{
      {"Part", "Side"},
      {"Material", "Chipboard 16A-1"},
      {"Cut size", "720 × 560 × 16 mm"},
      {"Size in project", "16 × 720 × 560 mm"},
      {"Bounding box origin", "X 0 Y 100 Z 20.3"},
      {"Edge banding", "none"},
      {"Holes", "3"},
  };
  EXPECT_EQ(rows, want);
}

// The cases reuse one part and swap only its bands, so the contour and with it the side numbering
// stay fixed.
TEST(PartInspector, BandedSidesTakeTheThickestBandOfEachSide) {
  BuiltPart part;
  part.thickness = 16;
  part.size = {600, 400};
  part.segs = rectangle(600, 400);
  struct Case {
    std::vector<Edge> edges;
    std::string want;
  };
  // Both bands lie on the same side with the thinner one listed first, so code that kept the first
  // band it met would report 0.4 instead of 2.
  const Edge thin_first{.thickness = 0.4, .segment = 0}, thick_first{.thickness = 2, .segment = 0};
  for (const Case& c : {
           Case{{}, "none"},
           Case{{Edge{.thickness = 0, .segment = 0}}, "none"},
           Case{{thin_first, thick_first}, "L1 2"},
       }) {
    part.edges = c.edges;
    EXPECT_EQ(banded_sides_text(part), c.want);
  }
  // One band along the grain and one across it, in the sides' order whatever the list's.
  part.edges = {Edge{.thickness = 0.4, .segment = 3}, Edge{.thickness = 2, .segment = 0}};
  const std::string text = banded_sides_text(part);
  // The message prints the side numbers, so a failure shows whether the mapping or the text went
  // wrong. They are cast to int because an 8-bit value would print as a character.
  EXPECT_EQ(text, "L1 2, W1 0.4") << "sides " << int(edge_side(part, part.edges[0])) << ", " << int(edge_side(part, part.edges[1]));
}

// Walks one app through the selection states in sequence; each step builds on what the previous
// one left behind.
TEST(PropertiesTitle, NamesTheSelection) {
  test::FakeApp f;
  active_document(f.app).history->project = test::selection_project();
  // The parts must be built after the project is set and before the reference below is taken,
  // because that reference leads into the built list.
  refresh_parts(f.app);
  const auto& parts = *f.app.built_parts.parts;
  EXPECT_EQ(properties_title(f.app), "Nothing selected");
  const auto select = [&](std::vector<std::size_t> indices) {
    active_document(f.app).selected_parts = part_refs_of_indices(parts, indices);
  };
  select({0});
  EXPECT_EQ(properties_title(f.app), part_label(parts[0]));
  EXPECT_NE(properties_title(f.app).front(), ' ');
  select({0, 1, 2});
  EXPECT_EQ(properties_title(f.app), "Parts selected: 3");
  // The newest key wins: index 2 was selected last, so its part is returned although three are
  // selected.
  ASSERT_EQ(last_selected_part(f.app), &parts[2]);
  // The three parts remain selected here, which shows that a focused object takes precedence over
  // them.
  active_document(f.app).selected_object = test::hardware_id;
  EXPECT_EQ(properties_title(f.app), "Hardware");
  active_document(f.app).selected_object.reset();
  // The built parts and the selection are both still in place; the error alone has to make the
  // title fall back.
  f.app.built_parts.error = "no build";
  EXPECT_EQ(properties_title(f.app), "Nothing selected");
}

TEST(ContourView, FitsTheContourCentredInTheStrip) {
  const std::vector<Seg> segs = rectangle(600, 400);
  const std::optional<ContourFit> fit = fit_contour(segs, {0, 0, 500, 260});
  ASSERT_TRUE(fit);
  // The inner area is the strip less 18 on each side, 464 by 224. The scale is the smaller of 464
  // / 600, about 0.77, and 224 / 400 = 0.56, so the height decides.
  EXPECT_DOUBLE_EQ(fit->scale, 0.56);
  EXPECT_DOUBLE_EQ(fit->inner.width, 464);
  EXPECT_DOUBLE_EQ(fit->inner.height, 224);
  const Pair low_left = fit->to_screen({0, 0}), top_right = fit->to_screen({600, 400});
  // At 0.56 the contour is 336 wide, which leaves 464 - 336 = 128 to share: 64 on either side,
  // from x = 82 to x = 418.
  EXPECT_DOUBLE_EQ(low_left[0] - 18, 500 - 18 - top_right[0]);  // centred across
  EXPECT_DOUBLE_EQ(low_left[1], 242);                            // Y up: the bottom edge at the inner bottom
  EXPECT_DOUBLE_EQ(top_right[1], 18);

  // A click 0.4 mm right of x = 100 is 100, at 0.5 mm it is 101; y likewise.
  const Pair at_100 = fit->to_screen({100, 200});
  // The offsets are in millimetres and are multiplied by the scale to get screen distances. Halves
  // round up on both sides of 100: 100.5 gives 101 and 99.5 gives 100, while 99.4 falls to 99.
  for (const auto& [dx, want] : {std::pair{0.4, 100.0}, std::pair{0.5, 101.0}, std::pair{-0.5, 100.0}, std::pair{-0.6, 99.0}}) {
    const ContourClick click = contour_click(*fit, {at_100[0] + dx * fit->scale, at_100[1]}, {}, {});
    EXPECT_EQ(click.point, (Pair{want, 200})) << dx;
  }
  // A contour without segments has no extent to fit, so there is no result at all.
  EXPECT_FALSE(fit_contour({}, {0, 0, 500, 260}));
  // One horizontal line has no height: the extent counts as 1 mm and the scale stays finite.
  const std::vector<Seg> line{SegLine{{0, 0}, {100, 0}}};
  const std::optional<ContourFit> flat = fit_contour(line, {0, 0, 500, 260});
  ASSERT_TRUE(flat);
  // The width decides: 464 / 100 = 4.64, against 224 / 1 for the height.
  EXPECT_DOUBLE_EQ(flat->scale, 4.64);
}

TEST(ContourView, SegmentPointsFollowArcsAndCircles) {
  EXPECT_EQ(segment_points(SegLine{{1, 2}, {3, 4}}), (std::vector<Pair>{{1, 2}, {3, 4}}));
  // Clockwise from (100, 0) to (0, 100): three quarters through (0, -100).
  const std::vector<Pair> arc = segment_points(SegArc{{100, 0}, {0, 100}, {0, 0}, false});
  // An arc is cut into 32 equal steps, which takes 33 points with both ends included.
  ASSERT_EQ(arc.size(), 33u);
  EXPECT_NEAR(arc[32][0], 0, 1e-9);
  EXPECT_NEAR(arc[32][1], 100, 1e-9);
  // Step 11 of 32 over 270 degrees is about 92.8 degrees clockwise, so y is about -99.9. The short
  // way round would never go below zero.
  EXPECT_NEAR(arc[11][1], -100 * std::sin(11 * 1.5 * std::numbers::pi / 32), 1e-9);
  EXPECT_LT(std::ranges::min(arc, {}, [](const Pair& p) { return p[1]; })[1], -99);  // past (0, -100)
  EXPECT_LT(arc[1][1], 0);                                                           // clockwise from the start
  // Ends that meet: a full turn.
  const std::vector<Pair> whole = segment_points(SegArc{{50, 0}, {50, 0}, {0, 0}, true});
  ASSERT_EQ(whole.size(), 33u);
  // Point 16 is halfway through the 32 steps, so a full turn puts it opposite the start. An arc
  // read as having no sweep would stay at (50, 0).
  EXPECT_NEAR(whole[16][0], -50, 1e-9);
  const std::vector<Pair> circle = segment_points(SegCircle{{0, 0}, 10});
  ASSERT_EQ(circle.size(), 49u);
  // The 49 points are 48 steps plus a last point that returns to the first, which closes the drawn
  // line.
  EXPECT_NEAR(circle.back()[0], circle.front()[0], 1e-9);
  // A circle has no corners, so it offers no vertex to pick.
  EXPECT_EQ(contour_vertices(std::vector<Seg>{SegCircle{{0, 0}, 10}}).size(), 0u);
}

TEST(ContourView, PicksTheNearestSegmentAndVertex) {
  // Two lines 4 points either side of the pointer: the lower index wins; 10 points away is too far.
  const std::vector<std::vector<Pair>> lines{{{0, 0}, {100, 0}}, {{0, 8}, {100, 8}}, {{50, 50}}};
  EXPECT_EQ(nearest_segment({50, 4}, lines), 0u);
  // At y = 7 the lines are 7 and 1 away, so the nearer one wins over the lower index.
  EXPECT_EQ(nearest_segment({50, 7}, lines), 1u);
  EXPECT_EQ(nearest_segment({50, -10}, lines), std::nullopt);
  EXPECT_EQ(nearest_segment({50, 50}, lines), std::nullopt);  // one point is no line
  const std::vector<Pair> vertices{{0, 0}, {6, 0}, {100, 100}};
  // The pointer is 3 from both of the first two vertices, and the tie goes to the lower index.
  EXPECT_EQ(nearest_vertex({3, 0}, vertices), 0u);
  EXPECT_EQ(nearest_vertex({5, 0}, vertices), 1u);
  // A distance of exactly 9 is still a hit and 9.5 is not.
  EXPECT_EQ(nearest_vertex({0, 9}, vertices), 0u);
  EXPECT_EQ(nearest_vertex({0, 9.5}, vertices), std::nullopt);

  // The vertex is described even when an edge is under the pointer too.
  const std::vector<Seg> segs = rectangle(600, 400);
  EXPECT_EQ(contour_hover_text(segs, Pair{600, 0}, 0), "Vertex (600, 0)");
  // Segment 1 is the right side of the rectangle, hence its length of 400.
  EXPECT_EQ(contour_hover_text(segs, std::nullopt, 1), "Edge 1: 400.0 mm");
  EXPECT_EQ(contour_hover_text(segs, std::nullopt, std::nullopt), std::nullopt);
}

// The list starts with a band of zero thickness on segment 2, which must count as no band.
TEST(ContourView, OnlyABandWithThicknessMarksItsSegment) {
  std::vector<Edge> edges{Edge{.thickness = 0, .segment = 2}};
  EXPECT_EQ(segment_banding(edges, 2), nullptr);
  EXPECT_EQ(segment_label(2, edges), "2");
  edges.push_back(Edge{.thickness = 0.4, .segment = 2});
  // The search has to pass over the zero-thickness entry for the same segment instead of stopping
  // there. The address is taken after push_back, so it is valid even if the vector moved.
  EXPECT_EQ(segment_banding(edges, 2), &edges[1]);
  EXPECT_EQ(segment_label(2, edges), "2 · 0.4");
  // With two points the label sits at the midpoint between them; with five it sits on the middle
  // point itself.
  EXPECT_EQ(label_position(std::vector<Pair>{{0, 0}, {10, 20}}), (Pair{5, 10}));
  EXPECT_EQ(label_position(std::vector<Pair>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), (Pair{2, 2}));
}

// The edits are compared as text with the JSON keys in alphabetical order. The radius of 50 and
// the groove's width, depth and offset are not set here, so they come from the defaults of
// EditToolSettings, and changing those defaults changes the expected texts.
TEST(PanelEdgeTools, AClickQueuesTheOperationsCommand) {
  FreePanel panel = panel_600_400();
  EditToolSettings tools;
  tools.edging = "PVC 2";
  // The last click carries neither a segment nor a vertex, only a point, and that point lies
  // outside the 600 by 400 panel.
  const ContourClick on_edge{0, std::nullopt, {300, 0}}, on_vertex{0, Pair{600, 0}, {600, 0}}, inside{{}, {}, {-50, 900}};
  struct Case {
    ContourOperation operation;
    ContourClick click;
    std::string want;
  };
  for (const Case& c : {
           // The edge already carries the chosen banding: the click takes it off.
           Case{ContourOperation::EdgeBanding, on_edge, R"(panel.edge {"allowance":0.0,"clip":true,"edge":null,"id":7,"segments":[0]})"},
           Case{ContourOperation::EdgeBanding, {1, {}, {600, 200}},
                R"(panel.edge {"allowance":0.0,"clip":true,"edge":"PVC 2","id":7,"segments":[1]})"},
           Case{ContourOperation::EdgeBanding, inside, "nothing"},
           Case{ContourOperation::Fillet, on_vertex, R"(panel.corner {"at":[600.0,0.0],"id":7,"radius":50.0})"},
           Case{ContourOperation::Chamfer, on_vertex, R"(panel.corner {"at":[600.0,0.0],"chamfer":50.0,"id":7})"},
           Case{ContourOperation::Fillet, on_edge, "nothing"},
           // Outside the panel still goes: the interpreter decides.
           Case{ContourOperation::Cutout, inside, R"(panel.cutout {"center":[-50.0,900.0],"id":7,"radius":50.0})"},
           Case{ContourOperation::Groove, on_edge,
                R"(panel.groove {"depth":8.0,"face":"back","id":7,"offset":16.0,"segment":0,"width":4.0})"},
           Case{ContourOperation::Groove, inside, "nothing"},
       }) {
    // The settings object is shared by all the cases; only the operation changes between them.
    tools.operation = c.operation;
    EXPECT_EQ(text_of(contour_click_edit(panel, tools, c.click)), c.want) << static_cast<int>(c.operation);
  }
  // No banding chosen: the click clears the edge.
  tools.operation = ContourOperation::EdgeBanding;
  // Segment 2 has no banding to begin with, so the null edge here comes from the missing choice
  // and not from the toggle that takes off a matching band.
  tools.edging.reset();
  EXPECT_EQ(text_of(contour_click_edit(panel, tools, {2, {}, {0, 0}})),
            R"(panel.edge {"allowance":0.0,"clip":true,"edge":null,"id":7,"segments":[2]})");
}

TEST(PanelEdgeTools, ButtonsSizeAndGrooveRows) {
  FreePanel panel = panel_600_400();
  // The extra segment has zero length but must still be counted, which shows that the index list
  // follows the contour and is not fixed at four.
  panel.segs.push_back(SegLine{{0, 0}, {0, 0}});  // five segments
  EditToolSettings tools;
  tools.trim = false;
  tools.allowance = 1.5;
  EXPECT_EQ(text_of(all_edges_edit(panel, tools)),
            R"(panel.edge {"allowance":1.5,"clip":false,"edge":null,"id":7,"segments":[0,1,2,3,4]})");
  // Removing leaves out the allowance and the clipping, while the button for all edges sends both
  // even when no banding is chosen.
  EXPECT_EQ(text_of(remove_all_edges_edit(panel)), R"(panel.edge {"edge":null,"id":7,"segments":[0,1,2,3,4]})");

  // The first size is the built one and the second the typed one; an equal pair must not queue a
  // resize.
  EXPECT_EQ(resize_edit(7, {600, 400}, {600, 400}), std::nullopt);
  EXPECT_EQ(text_of(resize_edit(7, {600, 400}, {650, 400})), R"(panel.resize {"id":7,"size":[650.0,400.0]})");
  EXPECT_EQ(text_of(groove_remove_edit(7, 1)), R"(panel.groove_remove {"id":7,"index":1})");

  const std::vector<std::string> names{"PVC 0.4", "PVC 2"};
  EXPECT_EQ(corrected_edging(names, std::string("PVC 2")), "PVC 2");
  EXPECT_EQ(corrected_edging(names, std::string("gone")), "PVC 0.4");
  EXPECT_EQ(corrected_edging(names, std::nullopt), "PVC 0.4");
  EXPECT_EQ(corrected_edging({}, std::string("gone")), std::nullopt);

  for (const auto& [width, want] : {std::pair{4.0, "Groove 1 4×8"}, std::pair{4.25, "Groove 1 4.3×8"}}) {
    // The width is the length of the across range and the depth that of the z range, here 16 - 8 =
    // 8. A width of 4.25 is shown as 4.3.
    const Groove g{.name = "Groove 1", .across = {16, 16 + width}, .z = {8, 16}};
    EXPECT_EQ(groove_label(g), want);
  }
}

TEST(PanelFasteners, JoinsAndInstancesOfTheSelection) {
  test::FakeApp f;
  Project project = test::selection_project();
  // The first fastener joins ids that are used only for the listing checks at the end; the second
  // joins the two panels of the selection project.
  project.fasteners = {FastenerInst{.id = 30, .kind = "Confirmat 7x50", .a = 12, .b = 40},
                       FastenerInst{.id = 31, .kind = "Dowel 8x30", .a = test::panel_id, .b = test::nested_panel_id}};
  active_document(f.app).history->project = project;
  refresh_parts(f.app);
  const auto& parts = *f.app.built_parts.parts;
  const auto index_of = [&](Id object) {
    // A part of a free panel is found by its panel id, and any other part, whose panel id is 0, by
    // its object id. The object must have a part: if none matches, the result is one past the last
    // index.
    return static_cast<std::size_t>(std::ranges::find_if(parts, [&](const BuiltPart& p) { return p.panel == object || (p.panel == 0 && p.object == object); }) -
                                    parts.begin());
  };
  const auto select = [&](std::vector<Id> objects) {
    std::vector<std::size_t> indices;
    for (Id o : objects) indices.push_back(index_of(o));
    active_document(f.app).selected_parts = part_refs_of_indices(parts, indices);
    return selected_panel_ids(f.app, project);
  };
  const std::string kind = "Confirmat";
  std::vector<std::uint32_t> panels = select({test::panel_id});
  EXPECT_FALSE(can_join_between(panels));
  EXPECT_EQ(join_between_edit(kind, panels), std::nullopt);
  // One panel is too few for a join between two but enough for the automatic one, which has no
  // minimum.
  EXPECT_EQ(text_of(join_all_edit(kind, panels)), R"(fastener.auto {"ids":[2],"kind":"Confirmat"})");
  // A cabinet in the selection is left out; the panel inside blocks counts.
  panels = select({test::nested_panel_id, test::cabinet_id, test::panel_id});
  EXPECT_EQ(panels, (std::vector<std::uint32_t>{test::nested_panel_id, test::panel_id}));
  // The nested panel was selected first, so it becomes a, although its id, 5, is the larger.
  EXPECT_EQ(text_of(join_between_edit(kind, panels)), R"(fastener.add {"a":5,"b":2,"kind":"Confirmat"})");
  EXPECT_EQ(text_of(join_all_edit(kind, {})), R"(fastener.auto {"ids":[],"kind":"Confirmat"})");
  EXPECT_EQ(text_of(fastener_remove_edit(30)), R"(fastener.remove {"id":30})");

  // The same fastener must be listed from either end, with its two panels in stored order both
  // times.
  for (Id panel : {Id{12}, Id{40}})
    EXPECT_EQ(panel_fastener_rows(project, panel), (std::vector<PanelFastenerRow>{{30, "Confirmat 7x50 — panels 12 and 40"}}));
  EXPECT_TRUE(panel_fastener_rows(project, 99).empty());
}

TEST(FreePanelRows, ChoosersQueueTheStoredTexts) {
  Project project = test::selection_project();
  // The material is deliberately one the project does not have; the row must still show it instead
  // of replacing it.
  FreePanel panel = test::selection_panel(test::panel_id, "Unknown board", 0);
  panel.kind = Kind::Drawer;
  std::vector<EditorRow> rows = free_panel_grid_rows(project, panel, {600, 399.5, 16});
  // Runs a row's callback against an empty queue and returns the first edit as text, or "nothing"
  // when the callback queued none.
  const auto commit = [&](std::string_view label, RowInput input) {
    PendingEdits pending;
    find_row(rows, label)->commit(input, pending);
    return pending.empty() ? std::string("nothing") : text_of(pending.front());
  };
  const auto& purpose = std::get<NameRow>(find_row(rows, "Purpose")->widget);
  EXPECT_EQ(purpose.current, "drawer");
  EXPECT_EQ(purpose.shown, (std::vector<std::string>{"Carcass", "Back panel", "Door", "Drawer front"}));
  EXPECT_EQ(commit("Purpose", NameInput{"drawer"}), "nothing");
  EXPECT_EQ(commit("Purpose", NameInput{"door"}), R"(panel.set {"id":2,"kind":"door"})");
  const auto& grain = std::get<NameRow>(find_row(rows, "Texture")->widget);
  EXPECT_EQ(grain.shown, (std::vector<std::string>{"along contour X", "along contour Y", "no direction"}));
  EXPECT_EQ(commit("Texture", NameInput{"Vertical"}), R"(panel.set {"id":2,"texture":"Vertical"})");
  EXPECT_EQ(std::get<LabelRow>(find_row(rows, "Dimensions")->widget).text, "600 × 399.5 × 16 mm");
  EXPECT_EQ(std::get<NameRow>(find_row(rows, "Material")->widget).current, "Unknown board");
  // Only the origin is entered, yet the edit must carry the whole frame with its axes unchanged.
  EXPECT_EQ(commit("Panel origin", Point{5, 0, 0}),
            R"(panel.set {"frame":{"origin":[5.0,0.0,0.0],"x":[1.0,0.0,0.0],"y":[0.0,1.0,0.0],"z":[0.0,0.0,1.0]},"id":2})");
}

TEST(CountertopRows, EdgeBandingMayBeNoneAndMaterialMayNot) {
  Project project;
  project.materials = {Material{.name = "Oak 38", .thickness = 38}};
  project.edges = {EdgeMaterial{.name = "ABS 2", .thickness = 2}};
  // The countertop is never added to the project: the rows need the project only for the lists of
  // names.
  const Countertop top{.id = 9, .name = "Top", .material = "Oak 38", .length = 2400, .depth = 600};
  const std::vector<EditorRow> rows = countertop_grid_rows(project, top);
  EXPECT_FALSE(std::get<NameRow>(find_row(rows, "Material")->widget).allow_none);
  EXPECT_TRUE(std::get<NameRow>(find_row(rows, "Edge banding")->widget).allow_none);
  const auto commit = [&](std::string_view label, RowInput input) {
    PendingEdits pending;
    find_row(rows, label)->commit(input, pending);
    return pending.empty() ? std::string("nothing") : text_of(pending.front());
  };
  EXPECT_EQ(commit("Edge banding", NameInput{"ABS 2"}), R"(countertop.set {"edge":"ABS 2","id":9})");
  // An input without a name must be queued as null; dropping it would make the banding impossible
  // to remove.
  EXPECT_EQ(commit("Edge banding", NameInput{}), R"(countertop.set {"edge":null,"id":9})");
  // This is the depth the countertop already has, so no edit is expected.
  EXPECT_EQ(commit("Depth", 600.0), "nothing");
  EXPECT_EQ(commit("Depth", 650.0), R"(countertop.set {"depth":650.0,"id":9})");
}

TEST(HardwareModelRows, TextsAndCommands) {
  Project project = test::selection_project();
  // A reference into the project, so the changes below reach the later lookups. The last object
  // has to be the hardware item, or std::get throws.
  Furniture& hinge = std::get<Furniture>(project.objects.back().v);
  hinge.frame.origin = {40, 0, 0};
  hinge.lo = {0, 0, 0};
  hinge.hi = {120.4, 40, 8};
  hinge.holes.resize(4);
  const std::optional<HardwareItem> item = focused_hardware_item(project, test::hardware_id);
  ASSERT_TRUE(item);
  EXPECT_EQ(focused_hardware_item(project, test::panel_id), std::nullopt);
  const std::vector<StrayRow> strays{{"Hinge", 2}};
  EXPECT_EQ(missed_holes(strays, "Hinge"), 2u);
  // A name absent from the list counts as no missed holes.
  EXPECT_EQ(missed_holes(strays, "Other"), 0u);
  // The size comes from the two box corners and is rounded to whole millimetres here, so 120.4 is
  // shown as 120.
  EXPECT_EQ(hardware_model_texts(*item, 0), (HardwareModelTexts{"hinge", "", "120 × 40 × 8 mm", "4 (missed panels: 0)"}));
  // An empty kind must show a dash in place of a blank value.
  hinge.kind.clear();
  EXPECT_EQ(hardware_model_texts(*focused_hardware_item(project, test::hardware_id), 0).type, "—");

  // The command carries a shift and not a position: from x = 40 to x = 100 is 60.
  EXPECT_EQ(text_of(hardware_move_edit(6, item->world.origin, {100, 0, 0})), R"(object.move {"d":[60.0,0.0,0.0],"ids":[6]})");
  EXPECT_EQ(hardware_move_edit(6, item->world.origin, item->world.origin), std::nullopt);
  // The item turns about its own origin, so the edit passes (40, 0, 0) as the centre.
  EXPECT_EQ(text_of(hardware_rotate_edit(6, 'z', 90, item->world.origin)),
            R"(object.rotate {"angle":90.0,"axis":"z","center":[40.0,0.0,0.0],"ids":[6]})");
  EXPECT_EQ(text_of(hardware_remove_edit(6)), R"(object.remove {"ids":[6]})");
}

}  // namespace
}  // namespace velk
