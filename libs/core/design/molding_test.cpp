/*
 * Checks the molding geometry and its validation against hand-worked boxes, lengths, runs and
 * messages. Most tests loop over a table of cases, and a shared helper wraps a bare path in an
 * otherwise acceptable molding, so a case states only what matters to it. The results hang on one
 * convention: the direction of a run decides the side its profile lies on, so reversing a path
 * moves the profile across the run. The last test joins the pieces: it orients a path, finds its
 * longest run and checks where that run's box falls.
 */
#include "core/design/molding.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velk {
namespace {

// The name is quoted in the messages the validation table expects, so the two must change
// together.
Molding cornice(std::vector<Point> path, double height = 80, double depth = 60) {
  Molding m;
  m.id = 7;
  m.name = "Cornice";
  m.kind = MoldingKind::Cornice;
  m.profile = "K-80";
  m.path = std::move(path);
  m.size = {height, depth};
  return m;
}

// Whole messages are compared, which also pins the order of the checks. A molding with a blank
// profile, zero sizes and no path must report the profile, and a height of -1 with a single point
// must report the sizes.
TEST(ValidateMolding, RefusesTheFirstBrokenRule) {
  const std::string profile_empty = "“Cornice”: the profile's name is empty";
  const std::string sizes = "“Cornice”: height and depth must be greater than zero, the bought length not negative";
  const std::string two_points = "“Cornice”: a path needs two points or more";
  const std::string runs = "“Cornice”: every run must be level and along X or Z, at least 1 mm long";
  struct Case {
    const char* what;
    std::string profile;
    double height, depth, piece;
    std::vector<Point> path;
    std::string want;  // empty: accepted
  };
  const std::vector<Point> straight = {{0, 2000, 0}, {1000, 2000, 0}};
  // The tolerance for level and straight runs is bracketed, not stated: 0.01 of rise passes and
  // 0.02 fails, while 0.005 of sideways drift passes and 0.02 fails. A repeated point makes a run
  // of length zero, refused even after a good first run.
  const Case cases[] = {
      {"a plain run", "K-80", 80, 60, 0, straight, ""},
      {"an L along the walls", "K-80", 80, 60, 2500, {{0, 0, 600}, {0, 0, 0}, {1200, 0, 0}}, ""},
      {"blank profile", " \t", 80, 60, 0, straight, profile_empty},
      {"profile before sizes", "", 0, 0, -1, {}, profile_empty},
      {"zero depth", "K-80", 80, 0, 0, straight, sizes},
      {"zero height", "K-80", 0, 60, 0, straight, sizes},
      {"negative bought length", "K-80", 80, 60, -1, straight, sizes},
      {"sizes before the path", "K-80", -1, 60, 0, {{0, 0, 0}}, sizes},
      {"one point", "K-80", 80, 60, 0, {{0, 0, 0}}, two_points},
      {"no points", "K-80", 80, 60, 0, {}, two_points},
      {"rise of 0.02", "K-80", 80, 60, 0, {{0, 0, 0}, {1000, 0.02, 0}}, runs},
      {"rise of 0.01", "K-80", 80, 60, 0, {{0, 0, 0}, {1000, 0.01, 0}}, ""},
      {"run of 0.5 mm", "K-80", 80, 60, 0, {{0, 0, 0}, {0.5, 0, 0}}, runs},
      {"run of exactly 1 mm", "K-80", 80, 60, 0, {{0, 0, 0}, {0, 0, -1}}, ""},
      {"small drift is a run along x", "K-80", 80, 60, 0, {{0, 0, 0}, {1000, 0, 0.005}}, ""},
      {"diagonal", "K-80", 80, 60, 0, {{0, 0, 0}, {1000, 0, 0.02}}, runs},
      {"bad second run", "K-80", 80, 60, 0, {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}}, runs},
  };
  for (const Case& c : cases) {
    Molding m = cornice(c.path, c.height, c.depth);
    m.profile = c.profile;
    m.piece = c.piece;
    Status got = validate_molding(m);
    // The streamed text is evaluated only when the expectation fails, so error() is not called on
    // an accepted molding.
    if (c.want.empty())
      EXPECT_TRUE(got.has_value()) << c.what << ": " << got.error();
    else
      EXPECT_EQ(got.has_value() ? std::string("accepted") : got.error(), c.want) << c.what;
  }
}

// For the run from x 0 to x 1000, Δx = 1000 and Δz = 0, so the turned direction (Δz, −Δx) points
// to -z and a depth of 60 fills z -60 to 0. The height of 80 lifts the top from 2000 to 2080.
TEST(MoldingPathSegments, OneBoxPerRunOnTheSideOfTheTurnedDirection) {
  struct Case {
    const char* what;
    std::vector<Point> path;
    std::vector<Box> want;
  };
  const Case cases[] = {
      {"towards +x reaches towards -z", {{0, 2000, 0}, {1000, 2000, 0}}, {{{0, 2000, -60}, {1000, 2080, 0}}}},
      {"reversed reaches towards +z", {{1000, 2000, 0}, {0, 2000, 0}}, {{{0, 2000, 0}, {1000, 2080, 60}}}},
      {"towards +z reaches towards +x", {{0, 0, 0}, {0, 0, 500}}, {{{0, 0, 0}, {60, 80, 500}}}},
      {"each run its own box, in path order",
       {{0, 100, 600}, {0, 100, 0}, {1200, 100, 0}},
       {{{-60, 100, 0}, {0, 180, 600}}, {{0, 100, -60}, {1200, 180, 0}}}},
      {"one point", {{0, 0, 0}}, {}},
      {"no points", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(molding_path_segments(cornice(c.path)), c.want) << c.what;
}

TEST(MoldingRunBox, StandsOnTheStartHeightAndSurvivesAnEmptyRun) {
  // A climbing run keeps the first point's height; a run with no horizontal length stays finite.
  EXPECT_EQ(molding_run_box({0, 100, 0}, {1000, 150, 0}, 80, 60), (Box{{0, 100, -60}, {1000, 180, 0}}));
  // With both points equal there is no direction to turn, so the box has no depth but still rises
  // by the full height.
  EXPECT_EQ(molding_run_box({5, 0, 5}, {5, 0, 5}, 80, 60), (Box{{5, 0, 5}, {5, 80, 5}}));
}

// The third path would fail validation because it climbs, yet it still has a length: 0 for the
// vertical run plus √(300² + 400²) = 500 mm, giving 0.5 m.
TEST(MoldingLength, HorizontalMetres) {
  struct Case {
    std::vector<Point> path;
    double want;
  };
  const Case cases[] = {
      {{{0, 2000, 0}, {1000, 2000, 0}}, 1.0},
      {{{0, 0, 600}, {0, 0, 0}, {1200, 0, 0}}, 1.8},
      {{{0, 0, 0}, {0, 500, 0}, {300, 500, 400}}, 0.5},  // rises do not count
      {{{0, 0, 0}}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(molding_length(cornice(c.path)), c.want);
}

// Five points make runs 0 to 3, so `first` = 4 names the last point, where no run starts, and 9
// lies past the path. Both must give none.
TEST(MoldingRuns, TheLongestFromTheFirstRunOnLaterWinsTies) {
  const std::vector<Point> path = {{0, 0, 0}, {500, 0, 0}, {500, 0, 300}, {500, 0, 800}, {0, 0, 800}};
  struct Case {
    std::size_t first;
    std::optional<std::size_t> want;
  };
  // Runs 0, 2 and 3 are 500 long, run 1 is 300.
  const Case cases[] = {{0, 3}, {1, 3}, {3, 3}, {4, std::nullopt}, {9, std::nullopt}};
  for (const Case& c : cases) {
    std::optional<MoldingRun> got = molding_runs(path, c.first);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << "from run " << c.first;
    if (!got) continue;
    EXPECT_EQ(got->index, *c.want);
    EXPECT_EQ(got->from, path[*c.want]);
    EXPECT_EQ(got->to, path[*c.want + 1]);
  }
  EXPECT_FALSE(molding_runs({{1, 2, 3}}, 0).has_value());
}

// The 1200 run decides, not the 600 one. Going towards +x its profile lies towards -z, so side (0,
// 1) forces a reversal, while side (1, 0) is perpendicular to it and gives no reason to turn.
TEST(OrientMoldingPath, PutsTheLongestRunsProfileTowardsTheSide) {
  const std::vector<Point> along_x = {{0, 0, 600}, {0, 0, 0}, {1200, 0, 0}};
  const std::vector<Point> reversed = {{1200, 0, 0}, {0, 0, 0}, {0, 0, 600}};
  struct Case {
    const char* what;
    std::vector<Point> path;
    Pair side;  // x, z
    std::vector<Point> want;
  };
  const Case cases[] = {
      {"already towards -z", along_x, {0, -1}, along_x},
      {"turned towards +z", along_x, {0, 1}, reversed},
      {"reversed path turned back", reversed, {0, -1}, along_x},
      {"a side across the longest run keeps the order", along_x, {1, 0}, along_x},
      {"one point", {{3, 4, 5}}, {0, 1}, {{3, 4, 5}}},
      {"no points", {}, {0, 1}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Point> got = orient_molding_path(c.path, c.side);
    EXPECT_EQ(got, c.want) << c.what;
    // A path of fewer than two points has no run, and the optional dereferenced below would be
    // empty.
    if (got.size() < 2) continue;
    // The profile of the longest run now lies in the side's half-plane.
    MoldingRun run = *molding_runs(got, 0);
    Box b = molding_run_box(run.from, run.to, 80, 60);
    // The offset from the run's middle to the box's middle points to the profile's side. For
    // along_x it is z -30, and its product with side (0, -1) is 30. A side across the run gives 0,
    // hence "not below zero" in the check.
    double mid_x = (b.lo[0] + b.hi[0]) / 2 - (run.from[0] + run.to[0]) / 2;
    double mid_z = (b.lo[2] + b.hi[2]) / 2 - (run.from[2] + run.to[2]) / 2;
    EXPECT_GE(mid_x * c.side[0] + mid_z * c.side[1], 0) << c.what;
  }
}

}  // namespace
}  // namespace velk
