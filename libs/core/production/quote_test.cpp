// The quote: what each line costs, whole sheets, sets and serial work, markups, hole rates,
// hardware, moldings and fasteners; the totals, their spread over the lines and money texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/queries.h"
#include "core/production/quote.h"
#include "core/model/testing/tree.h"

namespace velk {
namespace {

using testing_tree::rect;

// A free panel of board "Board" lying flat, `dx` along x from the origin so panels do not meet.
Object panel(Id id, std::string name, double length, double width, double dx = 0) {
  return Object{FreePanel{.id = id, .name = std::move(name), .material = "Board", .segs = rect(length, width),
                          .frame = Frame{{dx, 0, 0}}}};
}

// Board at price 10 per m² with the usage factor 1.2; no work rates.
Project priced(std::vector<Object> objects) {
  Project p;
  p.materials = {Material{.name = "Board", .thickness = 16, .price = 10}};
  p.objects = std::move(objects);
  return p;
}

Quote quote_of(const Project& p) {
  auto q = quote_project(p);
  EXPECT_TRUE(q) << q.error();
  return q ? *q : Quote{};
}

std::vector<double> column(const Quote& q, double QuoteLine::*member) {
  std::vector<double> out;
  for (const QuoteLine& l : q.lines) out.push_back(l.*member);
  return out;
}

TEST(QuoteProject, NothingToPrice) {
  const Quote q = quote_of(Project{});
  EXPECT_TRUE(q.lines.empty());
  EXPECT_EQ(quote_totals(q), QuoteTotals{});
  EXPECT_TRUE(spread_quote_totals(q).empty());
}

TEST(QuoteProject, LinesInGroupOrderWithTheirSizes) {
  Project p = priced({panel(40, "Shelf", 600, 400)});
  p.materials.push_back(Material{.name = "Top", .thickness = 38});
  p.cabinets = {Cabinet{.id = 1, .name = "Base", .width = 600, .height = 720, .depth = 560, .material = "Board", .doors = 0}};
  p.countertops = {Countertop{.id = 20, .name = "Worktop", .material = "Top", .length = 1800, .depth = 600}};
  p.moldings = {Molding{.id = 30, .name = "Cornice", .path = {{0, 2000, 0}, {3000, 2100, 0}, {3000, 2100, 400}},
                        .size = {60, 40}}};
  const Quote q = quote_of(p);
  ASSERT_EQ(q.lines.size(), 4u);
  const std::vector<std::pair<std::string, std::array<double, 3>>> want = {
      {"Base", {600, 720, 560}}, {"Worktop", {1800, 38, 600}},
      {"Cornice", {3400, 60, 40}}, {"Shelf", {600, 400, 16}}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(q.lines[i].name, want[i].first);
    EXPECT_EQ(q.lines[i].size, want[i].second) << want[i].first;
  }
}

TEST(QuoteProject, BoardsByAreaOrByWholeSheets) {
  struct Case {
    std::string what;
    std::vector<Object> objects;
    bool by_sheets;
    std::uint32_t sets;
    std::vector<double> want;
  };
  const std::vector<Case> cases = {
      {"by area with the usage factor", {panel(1, "A", 600, 400)}, false, 0, {0.24 * 1.2 * 10}},
      {"one whole sheet", {panel(1, "A", 600, 400)}, true, 0, {57.96}},
      {"one sheet split by area", {panel(1, "A", 600, 400), panel(2, "B", 600, 200, 1000)}, true, 0, {38.64, 19.32}},
      {"a part no sheet takes is priced by area", {panel(1, "A", 3000, 2100)}, true, 0, {3 * 2.1 * 1.2 * 10}},
      // Three sets of a part that fills most of a sheet take three sheets.
      {"every set nested", {panel(1, "A", 2000, 1500)}, true, 3, {3 * 57.96}},
      // Four sets of a small part still share one sheet.
      {"sets share a sheet", {panel(1, "A", 600, 400)}, true, 4, {57.96}},
      // Too many parts to nest every set: one set is nested and counted once per set.
      {"a million sets", {panel(1, "A", 600, 400)}, true, 1000000, {57.96 * 1e6}},
  };
  for (const Case& c : cases) {
    Project p = priced(c.objects);
    p.pricing.by_sheets = c.by_sheets;
    p.pricing.sets = c.sets;
    const auto got = column(quote_of(p), &QuoteLine::materials);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9 * std::abs(c.want[i])) << c.what;
  }
}

TEST(QuoteProject, SetsSerialStepsAndWorkMarkups) {
  Project p = priced({panel(1, "Shelf", 600, 400)});
  p.pricing.cutting = 10;  // 2 m of straight cut: work 20
  p.pricing.serial = {{1, 1.0}, {10, 0.8}, {5, 0.9}};
  struct Case {
    std::uint32_t sets;
    std::string name;
    double materials, work;
  };
  const std::vector<Case> cases = {
      {0, "Shelf", 2.88, 20},          {1, "Shelf", 2.88, 20},           {3, "Shelf × 3", 3 * 2.88, 3 * 20},
      {4, "Shelf × 4", 4 * 2.88, 80},  {5, "Shelf × 5", 5 * 2.88, 90},   {9, "Shelf × 9", 9 * 2.88, 162},
      {12, "Shelf × 12", 12 * 2.88, 192},
  };
  for (const Case& c : cases) {
    p.pricing.sets = c.sets;
    const Quote q = quote_of(p);
    ASSERT_EQ(q.lines.size(), 1u);
    EXPECT_EQ(q.lines[0].name, c.name);
    EXPECT_NEAR(q.lines[0].materials, c.materials, 1e-9) << c.sets;
    EXPECT_NEAR(q.lines[0].work, c.work, 1e-9) << c.sets;
  }
  p.pricing.serial = {{5, 0.9}};
  p.pricing.sets = 4;
  EXPECT_NEAR(quote_of(p).lines[0].work, 80, 1e-9);  // no step at or below 4 sets

  // The empty markup takes the work before the "work" one and leaves boards alone; a markup of the
  // material's name comes before the "boards" one.
  p.pricing.sets = 0;
  p.pricing.markups = {{"work", 3, 0}, {"boards", 5, 0}, {"", 2, 1}, {"Board", 1, 1}};
  const Quote q = quote_of(p);
  EXPECT_NEAR(q.lines[0].work, 41, 1e-9);
  EXPECT_NEAR(q.lines[0].materials, 0.24 * 1.2 * 11, 1e-9);
}

TEST(QuoteProject, HolePrices) {
  const auto hole = [](double diameter, double depth, Point dir = {0, 0, 1}) {
    return Hole{{100, 100, 0}, dir, diameter, depth};
  };
  struct Case {
    std::string what;
    std::vector<HoleRate> rates;
    Hole hole;
    double want;
  };
  const std::vector<HoleRate> three = {{std::nullopt, std::nullopt, 10}, {HoleKind::Through, std::nullopt, 12},
                                       {std::nullopt, 5, 15}};
  std::vector<HoleRate> four = three;
  four.push_back({HoleKind::Through, 5, 20});
  const std::vector<Case> cases = {
      {"blind, diameter 5", three, hole(5, 10), 15},
      {"blind, diameter 8", three, hole(8, 10), 10},
      {"through, diameter 8", three, hole(8, 15.995), 12},
      {"through 5.03: kind and diameter beat either", four, hole(5.03, 16), 20},
      {"equally specific: the first", {{HoleKind::Edge, std::nullopt, 7}, {std::nullopt, 8, 9}}, hole(8, 30, {1, 0, 0}), 7},
      {"an edge hole is not through", {{HoleKind::Through, std::nullopt, 7}, {HoleKind::Edge, std::nullopt, 9}}, hole(8, 30, {0.6, 0, 0.45}), 9},
      {"no rates: drilling", {}, hole(8, 10), 3},
  };
  for (const Case& c : cases) {
    Project p = priced({});
    FreePanel board{.id = 1, .name = "Side", .material = "Board", .segs = rect(600, 400), .holes = {c.hole}};
    p.objects = {Object{board}};
    p.pricing.holes = c.rates;
    p.pricing.drilling = 3;
    EXPECT_NEAR(quote_of(p).lines.at(0).work, c.want, 1e-9) << c.what;
  }
}

TEST(QuoteProject, EdgeBandingAndCutting) {
  Project p = priced({});
  p.edges = {EdgeMaterial{.name = "PVC", .article = "P-2", .thickness = 2, .price = 5}};
  FreePanel board{.id = 1, .name = "Side", .material = "Board", .segs = rect(600, 400)};
  board.edges = {Edge{.material = "PVC\rP-2", .thickness = 2, .segment = 0},
                 Edge{.material = "PVC\rP-2", .thickness = 0, .segment = 1},
                 Edge{.material = "PVC\rP-2", .thickness = 2, .segment = 9}};
  p.objects = {Object{board}};
  p.pricing.edging = 10;
  p.pricing.cutting = 1;
  const Quote q = quote_of(p);
  // Only the first band counts: 0.6 m edged, bought with the fixed factor 1.2.
  EXPECT_NEAR(q.lines[0].materials, 2.88 + 0.6 * 1.2 * 5, 1e-9);
  EXPECT_NEAR(q.lines[0].work, 2 * 1 + 0.6 * 10, 1e-9);
}

TEST(QuoteProject, HardwareAccessoriesMoldingsAndFasteners) {
  Project p = testing_tree::side_and_shelf();
  p.materials[0].price = 0;
  p.objects.push_back(testing_tree::hardware(30, "Handle"));
  p.objects.push_back(Object{Block{.id = 31, .name = "Kit", .frame = Frame{{2000, 0, 0}},
                                   .children = {Object{Block{.id = 32, .children = {testing_tree::hardware(33, "Handle")}}}}}});
  p.moldings = {Molding{.id = 40, .name = "Plinth", .profile = "Plinth 100", .path = {{0, 0, 0}, {3000, 0, 0}, {3000, 50, 1000}},
                        .piece = 2500}};
  p.pricing.hardware = {{"Handle", 4}, {"Screw", 0.5}, {"Plinth 100", 2}, {"Cam", 5}, {"Dowel", 1}};
  p.pricing.install = {{"Handle", 1}, {"Plinth 100", 3}};
  p.pricing.extras = {{"Handle", "Screw", 2}};
  Def cam_and_dowels = *find_fastener_def(Project{}, "Minifix 15 + dowel 8x30");
  cam_and_dowels.name = "Cam and dowels";
  cam_and_dowels.items = {{"Cam", 1}, {"Dowel", 2}};
  p.fastener_defs = {cam_and_dowels};
  p.fasteners = {FastenerInst{.id = 20, .kind = "Cam and dowels", .a = 10, .b = 11, .positions = std::vector<double>{100, 250, 400}}};
  const Quote q = quote_of(p);
  std::map<Id, const QuoteLine*> by_object;
  for (const QuoteLine& l : q.lines) by_object[l.object] = &l;
  ASSERT_EQ(q.lines.size(), 5u);
  // A handle with two screws, fitted for 1; the nested one goes to its top-level block.
  EXPECT_NEAR(by_object[30]->hardware, 4 + 2 * 0.5, 1e-9);
  EXPECT_NEAR(by_object[30]->work, 1, 1e-9);
  EXPECT_NEAR(by_object[31]->hardware, 5, 1e-9);
  // 3 m and 1 m of plinth in 2.5 m pieces: 7.5 m bought, 4 m fitted.
  EXPECT_NEAR(by_object[40]->hardware, 7.5 * 2, 1e-9);
  EXPECT_NEAR(by_object[40]->work, 4 * 3, 1e-9);
  // Three fasteners of one cam and two dowels each, on the line of the panel they lie on.
  EXPECT_NEAR(by_object[10]->hardware + by_object[11]->hardware, 3 * 5 + 6 * 1, 1e-9);
}

TEST(QuoteProject, RefusesAmountsThatAreNotFinite) {
  Project p = priced({panel(1, "Shelf", 600, 400)});
  p.materials[0].coef = 1e300;
  p.materials[0].price = 1e300;
  auto q = quote_project(p);
  ASSERT_FALSE(q);
  EXPECT_EQ(q.error(), "the price of “Shelf” is not a finite number");

  p = priced({panel(1, "Shelf", 60000, 40000)});
  p.pricing.overhead = 1e308;
  p.pricing.profit = 1e308;
  q = quote_project(p);
  ASSERT_FALSE(q);
  EXPECT_EQ(q.error(), "the quote's totals are not finite numbers");
}

TEST(QuoteTotals, OverheadProfitTaxAndTheirSpread) {
  Quote q;
  q.lines = {{"A", {}, 10.4, 0.3, 5, 1}, {"B", {}, 20.4, 0.3, 5, 2}, {"C", {}, 0.4, 0.3, 5, 3}};
  q.pricing.overhead = 10;
  q.pricing.profit = 20;
  q.pricing.tax = 12;
  const QuoteTotals t = quote_totals(q);
  EXPECT_EQ(t, (QuoteTotals{31, 1, 15, 47, 5, 10, 7, 69}));
  const std::vector<SpreadRow> rows = spread_quote_totals(q);
  ASSERT_EQ(rows.size(), 3u);
  SpreadRow sum;
  for (const SpreadRow& r : rows) {
    sum.materials += r.materials, sum.hardware += r.hardware, sum.work += r.work, sum.total += r.total;
    EXPECT_EQ(r.sum, r.materials + r.hardware + r.work);
  }
  EXPECT_EQ(sum.materials, t.materials);
  EXPECT_EQ(sum.hardware, t.hardware);
  EXPECT_EQ(sum.work, t.work);
  EXPECT_EQ(sum.total, t.total);
  EXPECT_EQ(rows[0].hardware + rows[1].hardware + rows[2].hardware, 1);
  EXPECT_EQ(rows[0].hardware, 1);  // equal remainders: the first line
}

TEST(QuoteTotals, ApportionRounded) {
  struct Case {
    std::vector<double> values;
    double amount;
    std::vector<double> want;
  };
  const std::vector<Case> cases = {
      {{1, 1, 1}, 10, {4, 3, 3}},
      {{1, 2}, 0, {0, 0}},
      {{0, 0}, 0, {0, 0}},
      {{0, 0}, 5, {2, 2}},     // nothing to go by: 2 × n additions at most
      {{1, 3}, 10, {3, 7}},    // equal remainders: the earlier line first
      {{1, 1}, -3, {-1, -2}},  // floors -2, -2 leave one unit to hand out
      {{1, 1}, 1e300, {5e299, 5e299}},
      {{}, 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(apportion_rounded(c.values, c.amount), c.want);
}

TEST(QuoteTotals, FormatMoney) {
  struct Case {
    double amount;
    std::string want;
  };
  const std::vector<Case> cases = {
      {1234567.4, "1\u2009234\u2009567"}, {999.5, "1\u2009000"}, {-1500, "-1\u2009500"}, {-0.4, "0"},
      {12, "12"},                         {100, "100"},         {-2.5, "-3"},          {1e15, "1\u2009000\u2009000\u2009000\u2009000\u2009000"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_money(c.amount), c.want) << c.amount;
}

}  // namespace
}  // namespace velk
