// Material quantities: rows per board, facing, banding, hardware and molding profile, factors,
// rounding up to what can be bought, prices and weights.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/production/material_usage.h"
#include "core/model/testing/tree.h"

namespace velk {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in velk, the namespace of
// UsageRow, and outside the unnamed one. The `:?` format escapes the name, so the "\r" inside a
// label shows up in a failure message.
void PrintTo(const UsageRow& r, std::ostream* os) {
  *os << fmt::format("{{{:?} {} ×{} q {} net {} price {} kg {}}}", r.name, r.unit, r.factor, r.quantity, r.net, r.price,
                     r.weight);
}

namespace {

PartBody board(std::string material, double length, double width) {
  PartBody p;
  p.material = std::move(material);
  p.segs = testing_tree::rect(length, width);
  p.size = {length, width};
  return p;
}

// Setting `project` is what gives a job its own factors, prices and moldings; the tests of Bazis
// models build a Job without it.
Job project_job_of(Project p, std::vector<PartBody> parts, std::vector<HardwareRow> hardware = {}) {
  Job job;
  job.project = std::move(p);
  job.parts = std::move(parts);
  job.hardware = std::move(hardware);
  return job;
}

TEST(MaterialUsage, RowsFactorsAndRounding) {
  Project p;
  p.materials = {Material{.name = "Oak", .article = "O-1", .thickness = 18, .coef = 1.2, .price = 30, .weight = 12},
                 Material{.name = "Birch", .thickness = 16, .coef = 1.0, .price = 20}};
  p.edges = {EdgeMaterial{.name = "PVC", .price = 0.5}};
  PartBody a = board("Oak\rO-1", 1000, 1000);
  PartBody b = board("Birch", 600, 400);
  b.facings = {PartFacing{.material = "Oak\rO-1"}};
  // Only the first band counts: the second has zero thickness and the third names a segment the
  // rectangle does not have. PVC thus nets 0.6 m, and 0.6 × 1.2 = 0.72 is bought as 1 m.
  b.edges = {Edge{.material = "PVC", .thickness = 2, .segment = 0},  // 600 mm
             Edge{.material = "PVC", .thickness = 0, .segment = 1}, Edge{.material = "PVC", .thickness = 1, .segment = 7}};
  PartBody c = board("Oak\rO-1", 500, 400);
  c.edges = {Edge{.material = "Oak", .thickness = 1, .segment = 0}};  // banding named like a board takes its factor
  const std::vector<UsageRow> rows =
      material_usage(project_job_of(p, {a, b, c}, {{"Hinge", 4}, {"Dowel", 10}}), 1.2);
  // Areas round up to tenths: Oak board nets 1.44 m² with Birch's facing included, and 1.44 × 1.2
  // = 1.728 becomes 1.8. Weight follows the net area, not the bought one. Rows compare with exact
  // equality, so the net is spelled as a sum in part order, which can differ from 1.44 in the last
  // bit.
  const std::vector<UsageRow> want = {
      {"Birch", "m²", 1.0, 0.3, 0.24, 20, 0},
      {"Oak", "m", 1.2, 1, 0.5, 0, 0},
      {"Oak\rO-1", "m²", 1.2, 1.8, 1.0 + 0.24 + 0.2, 30, (1.0 + 0.24 + 0.2) * 12},
      {"PVC", "m", 1.2, 1, 0.6, 0.5, 0},
      {"Hinge", "pcs", 1, 4, 4, 0, 0},
      {"Dowel", "pcs", 1, 10, 10, 0, 0},
  };
  EXPECT_EQ(rows, want);
  // The factor's multiplication leaves no noise: 1 m² at 1.2 is 1.2, not 1.2000000000000002.
  EXPECT_EQ(usage_rows(std::vector{a}, project_job_of(p, {}), 1.2).at(0).quantity, 1.2);
}

TEST(MaterialUsage, BandRunsInWholeMetres) {
  struct Case {
    double length;
    double want;
  };
  // 2500 mm gives 2.5 × 1.2 = 3 and must not spill over to 4; 100 mm gives 0.12 and still buys a
  // whole metre. A zero length keeps its row, with quantity 0.
  for (const Case& c : std::vector<Case>{{2500, 3}, {100, 1}, {2499.9999999, 3}, {0, 0}}) {
    PartBody part = board("Board", c.length, 100);
    part.edges = {Edge{.material = "PVC", .thickness = 1, .segment = 0}};
    Job job;  // a Bazis model: the default factor everywhere
    const auto rows = usage_rows(std::vector{part}, job, 1.2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].quantity, c.want) << c.length;
  }
}

TEST(MaterialUsage, MoldingsByProfile) {
  Project p;
  p.pricing.hardware = {{"Cornice 60", 7}};
  // Pieces are counted per straight run: 3000 mm takes two of 2500 and 1000 mm takes one, so 7.5
  // m; the third molding has no piece length and adds its bare 0.5 m, making 8. Runs along y add
  // no net length, yet Plinth still buys one piece.
  p.moldings = {
      Molding{.id = 1, .profile = "Cornice 60", .path = {{0, 0, 0}, {3000, 0, 0}, {3000, 0, 1000}}, .piece = 2500},
      Molding{.id = 2, .profile = "Plinth", .path = {{0, 0, 0}, {0, 500, 0}}, .piece = 2500},
      Molding{.id = 3, .profile = "Cornice 60", .path = {{0, 0, 0}, {500, 0, 0}}},
      Molding{.id = 4, .profile = "Rail", .path = {{0, 0, 0}, {0, 800, 0}}},
  };
  // A molding's factor is bought over net, not the default 1.2, and stays 1 where the net is 0.
  const std::vector<UsageRow> want = {
      {"Cornice 60", "m", 8.0 / 4.5, 8, 4.5, 7, 0},
      {"Plinth", "m", 1, 2.5, 0, 0, 0},
      {"Rail", "m", 1, 0, 0, 0, 0},
  };
  EXPECT_EQ(material_usage(project_job_of(p, {}), 1.2), want);
}

TEST(MaterialUsage, BazisModelsHaveNoPricesOrMoldings) {
  Job model;
  model.parts = {board("Oak", 1000, 500)};
  model.hardware = {{"Hinge", 2}};
  // 0.5 m² × 1.3 = 0.65, rounded up to 0.7; the default factor leaves hardware alone.
  const std::vector<UsageRow> want = {{"Oak", "m²", 1.3, 0.7, 0.5, 0, 0}, {"Hinge", "pcs", 1, 2, 2, 0, 0}};
  EXPECT_EQ(material_usage(model, 1.3), want);
  EXPECT_TRUE(material_usage(Job{}, 1.2).empty());
}

}  // namespace
}  // namespace velk
