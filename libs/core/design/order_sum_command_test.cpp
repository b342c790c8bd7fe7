// The executor's `order.sum`: the order card summed over the project's quote.
#include <gtest/gtest.h>

#include <string>

#include "core/design/executor.h"
#include "core/json/writer.h"

namespace velk {
namespace {

// A 600 × 400 panel at 10 per m² (usage factor 1.2) with 2 m of cut at 10 per metre: materials
// 2.88 and work 20 round to 23; 10 % overhead, 20 % profit and 12 % tax make 34.
Project priced_panel() {
  Project p;
  p.format = "velk/2";
  p.materials = {Material{.name = "White", .thickness = 16, .price = 10}};
  FreePanel panel{.id = 4, .name = "Shelf", .material = "White"};
  // A closed outline: 2 × (0.6 + 0.4) m gives the 2 m of cut, and 0.24 m² × 1.2 × 10 gives the
  // 2.88 of materials.
  panel.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
                SegLine{{0, 400}, {0, 0}}};
  p.objects = {Object{panel}};
  p.pricing.cutting = 10;
  p.pricing.overhead = 10;
  p.pricing.profit = 20;
  p.pricing.tax = 12;
  // 34 units less 4 plus 50 for delivery make a total of 80; the 20 paid leaves a debt of 60.
  p.order.discount = 4;
  p.order.services = {Service{.name = "Delivery", .price = 50}};
  p.order.payments = {Payment{.amount = 20}};
  return p;
}

std::string order_sum(const Project& p) {
  ProjectHistory h{p};
  auto reply = run_command(h, "order.sum", json::Object{});
  EXPECT_EQ(h, ProjectHistory{p}) << "reading makes no step";
  // An error comes back in the same string, so a case can expect either a reply or a refusal.
  return reply ? json::to_compact(*reply) : reply.error();
}

TEST(OrderSumCommand, SumsTheOrderOverTheQuote) {
  Project whole_sheets = priced_panel();
  whole_sheets.pricing.by_sheets = true;  // one whole sheet, 57.96: 78, then 86, 103 and 115
  // Copied from the whole-sheet project, so the million sets are priced by sheets too.
  Project many_sets = whole_sheets;
  many_sets.pricing.sets = 1000000;
  Project unbuildable = priced_panel();
  // No material has this name, so the quote's own error must come through.
  std::get<FreePanel>(unbuildable.objects[0].v).material = "Oak";
  Project overflowing = priced_panel();
  // Price and quantity each pass the card's rules, but their product overflows to infinity.
  overflowing.order.services = {Service{.name = "Crane", .price = 1e308, .qty = 1e308}};
  struct Case {
    std::string what;
    Project project;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"by area", priced_panel(),
       R"({"debt":60.0,"discount":4.0,"paid":20.0,"services":50.0,"total":80.0,"units":34.0})"},
      {"by whole sheets", whole_sheets,
       R"({"debt":141.0,"discount":4.0,"paid":20.0,"services":50.0,"total":161.0,"units":115.0})"},
      {"a million sets answers", many_sets, ""},
      {"the builder's refusal", unbuildable, "part 4 “Shelf”: no material “Oak”"},
      {"sums beyond every number", overflowing, "the order's sums are not finite numbers"},
  };
  for (const Case& c : cases) {
    const std::string got = order_sum(c.project);
    // An empty `want` asks just for a reply instead of an error, whatever its figures.
    if (c.want.empty()) EXPECT_TRUE(got.starts_with("{\"debt\":")) << c.what << ": " << got;
    else EXPECT_EQ(got, c.want) << c.what;
  }
}

}  // namespace
}  // namespace velk
