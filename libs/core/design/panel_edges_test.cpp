/*
 * Calls the edge and filling commands through test helpers and checks replies, stored bands and
 * built boxes. The edge tests start from a panel whose bands are deliberately out of order and
 * doubled on one segment, which makes dropping, appending and sorting visible in a single
 * comparison. The filling tests work on a ready carcass and look at the finished parts, so they
 * also cover the hand-over to panel.add.
 */
#include "core/design/panel_edges.h"

#include <gtest/gtest.h>

#include "core/design/testing/fronts.h"

namespace velk {
namespace {

using test::sample_band;
using test::Step;

// The panel is added first, since bands_of reads object 0. The cabinet has id 2 and serves as an
// id that exists but is no free panel.
ProjectHistory with_bands(std::vector<Edge> bands) {
  Project p = test::sample_project();
  p.edges[1].clip = true;  // "PVC 2" clips the blank
  FreePanel panel = test::sample_panel(1);
  panel.edges = std::move(bands);
  p.objects.push_back(Object{panel});
  p.cabinets.push_back(test::sample_cabinet(2));
  return ProjectHistory{p};
}

const std::vector<Edge>& bands_of(const ProjectHistory& h) { return std::get<FreePanel>(h.project.objects[0].v).edges; }

// Passes the command function itself to the helper; the name "panel.edge" only goes along with it.
std::string run_panel_edge(ProjectHistory& h, std::string_view params) {
  return test::run_with(h, set_panel_edges, "panel.edge", params);
}

TEST(PanelEdge, ClearsReplacesAndLaysBands) {
  // The allowance is left out here because a call that gives none, or gives it as a string, must
  // end up with the same value as a default Edge.
  const Edge pvc2{.material = "PVC 2\rA-2", .thickness = 2, .width = 22, .clip = true, .segment = 3};
  struct Case {
    std::string params;
    std::vector<Edge> want;
  };
  // The third case overrides the banding's clip and takes the highest allowance permitted, 50. The
  // fourth gives both options in the wrong type, and they are ignored rather than refused. The
  // last names no segments and lays nothing, yet its list still comes back sorted.
  const Case cases[] = {
      {R"({"id": 1, "segments": [0, 2], "edge": null})", {sample_band(1), sample_band(3, "PVC 0.4"), sample_band(3, "Other")}},
      // both old bands of segment 3 go, one new stays; the banding's article joins its name
      {R"({"id": 1, "segments": [3], "edge": "PVC 2"})", {sample_band(0), sample_band(1), sample_band(2), pvc2}},
      {R"({"id": 1, "segments": [3], "edge": "PVC 2", "clip": false, "allowance": 50})",
       {sample_band(0), sample_band(1), sample_band(2), Edge{pvc2.material, 2, 22, 50, false, 3}}},
      {R"({"id": 1, "segments": [3], "edge": "PVC 2", "clip": "yes", "allowance": "1"})", {sample_band(0), sample_band(1), sample_band(2), pvc2}},
      // a repeated segment gets two bands; the list is sorted by segment
      {R"({"id": 1, "segments": [1, 1, 0], "edge": "PVC 0.4"})",
       {sample_band(0), sample_band(1), sample_band(1), sample_band(2), sample_band(3, "PVC 0.4"), sample_band(3, "Other")}},
      {R"({"id": 1, "segments": [], "edge": null})", {sample_band(0), sample_band(1), sample_band(2), sample_band(3, "PVC 0.4"), sample_band(3, "Other")}},
  };
  for (const Case& c : cases) {
    // Each case starts anew from bands on 3, 0, 3, 1 and 2. The two on segment 3 have different
    // materials, so a sort that swapped them would be noticed.
    ProjectHistory h = with_bands({sample_band(3, "PVC 0.4"), sample_band(0), sample_band(3, "Other"), sample_band(1), sample_band(2)});
    const std::string got = run_panel_edge(h, c.params);
    EXPECT_EQ(got, "null") << c.params;
    EXPECT_EQ(bands_of(h), c.want) << c.params;
  }
}

TEST(PanelEdge, Refusals) {
  ProjectHistory h = with_bands({});
  // An allowance out of range is refused even with a null edge. In the last step segment 3 exists
  // and 4 does not, and the message names the one that is missing.
  const std::vector<Step> steps = {
      {"panel.edge", R"({"segments": [0], "edge": null})", "error: the “id” parameter is missing"},
      {"panel.edge", R"({"id": -1, "segments": [0], "edge": null})", "error: “id” must be a whole number ≥ 0"},
      {"panel.edge", R"({"id": 1, "edge": null})", "error: the “segments” parameter is missing"},
      {"panel.edge", R"({"id": 1, "segments": [0]})", "error: the “edge” parameter is missing"},
      {"panel.edge", R"({"id": 1, "segments": [0], "edge": 5})", "error: “edge” is an edge banding name or null"},
      {"panel.edge", R"({"id": 1, "segments": [0], "edge": "ABS"})", "error: no edge banding “ABS”"},
      {"panel.edge", R"({"id": 1, "segments": [0], "edge": null, "allowance": 50.5})",
       "error: allowance 50.5 mm outside 0…50"},
      {"panel.edge", R"({"id": 1, "segments": [0], "edge": null, "allowance": -1})", "error: allowance -1 mm outside 0…50"},
      {"panel.edge", R"({"id": 2, "segments": [0], "edge": null})",
       "error: no panel 2: change cabinet parts' edge banding with the cabinet's “edge” parameter or after “Explode”"},
      {"panel.edge", R"({"id": 1, "segments": [3, 4], "edge": "PVC 0.4"})",
       "error: the panel has 4 edges, there is no edge 4"},
  };
  EXPECT_EQ(test::run_steps_with(h, set_panel_edges, steps), std::vector<std::string>{});
  // Tested apart from the steps because the rest of the text comes from the JSON reader; only the
  // prefix with the key belongs to the command.
  const std::string segments_error = run_panel_edge(h, R"({"id": 1, "segments": [-1], "edge": null})");
  EXPECT_TRUE(segments_error.starts_with("error: segments: ")) << segments_error;
}

// The point (300, 360) lies in an opening that runs from 16 to 584 across and from 16 to 704 up,
// hence a size of 568 × 688. The panel's depth range is 544 to 560.
TEST(PanelFill, FillsTheOpeningBetweenTheCarcassParts) {
  ProjectHistory h = test::carcass_history();
  // a size given is replaced by the opening's; the name is passed on to panel.add
  ASSERT_EQ(test::run_with(h, fill_opening, "panel.fill",
                           R"({"plane": "front", "at": [300, 360], "material": "Chipboard 16", "size": [1, 1],
                               "name": "Filler"})"),
            R"({"id":2})");
  // Checks the built part and not just the stored panel, so a wrong frame would show as a wrong
  // box.
  std::vector<BuiltPart> built = test::parts_of(h.project, 2);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].name, "Filler");
  // its front face at the sides' front, its back one thickness behind it
  EXPECT_EQ(built[0].box_origin, (Point{16, 16, 544}));
  EXPECT_EQ(built[0].box_size, (Point{568, 688, 16}));

  // The plane may also be written as an object with a null value. The height 200 of the point
  // becomes the underside of the shelf, and the last gap of 20 shortens its depth from 560 to 540.
  ASSERT_EQ(test::run_with(h, fill_opening, "panel.fill",
                           R"({"plane": {"horizontal": null}, "at": [300, 200], "material": "MDF 19",
                               "gaps": [0, 0, 0, 20]})"),
            R"({"id":3})");
  built = test::parts_of(h.project, 3);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].box_origin, (Point{16, 200, 0}));
  EXPECT_EQ(built[0].box_size, (Point{568, 19, 540}));
}

TEST(PanelFill, Refusals) {
  // With no parts at all the search already fails on the left side, while in the carcass a point
  // at 900 fails on the right: the two cases cover different sides.
  ProjectHistory empty{test::sample_project()};
  ProjectHistory h = test::carcass_history();
  const std::string m = R"("material": "Chipboard 16")";
  const std::vector<Step> steps = {
      {"panel.fill", R"({"at": [300, 360], "material": "Chipboard 16"})", "error: the “plane” parameter is missing"},
      {"panel.fill", R"({"plane": "front", "material": "Chipboard 16"})", "error: the “at” parameter is missing"},
      {"panel.fill", R"({"plane": "front", "at": [300, 360]})", "error: the “material” parameter is missing"},
      {"panel.fill", R"({"plane": "front", "at": [300, 360], "material": 16})", "error: “material” must be a string"},
      {"panel.fill", R"({"plane": "front", "at": [300, 360], "material": "Glass"})", "error: no material “Glass”"},
      {"panel.fill", R"({"plane": "front", "at": [900, 360], "material": "Chipboard 16"})",
       "error: no opening bound on the right of point [900.0, 360.0]"},
  };
  EXPECT_EQ(test::run_steps_with(h, fill_opening, steps), std::vector<std::string>{});
  EXPECT_EQ(test::run_with(empty, fill_opening, "panel.fill", R"({"plane": "front", "at": [500, 300], )" + m + "}"),
            "error: no opening bound on the left of point [500.0, 300.0]");
  // Each text has one value of the wrong shape: an unknown plane, a point with one coordinate, and
  // two gaps instead of four.
  for (const char* bad : {R"({"plane": "up", "at": [1, 1], "material": "Chipboard 16"})",
                          R"({"plane": "front", "at": [1], "material": "Chipboard 16"})",
                          R"({"plane": "front", "at": [1, 1], "gaps": [1, 2], "material": "Chipboard 16"})"}) {
    const std::string got = test::run_with(h, fill_opening, "panel.fill", bad);
    // Works out the expected key from the text itself. "at" has to be the fallback, because it
    // occurs in all three.
    const std::string key = std::string(bad).find("\"up\"") != std::string::npos ? "plane"
                            : std::string(bad).find("gaps") != std::string::npos ? "gaps"
                                                                                  : "at";
    EXPECT_TRUE(got.starts_with("error: " + key + ": ")) << got;
  }
}

}  // namespace
}  // namespace velk
