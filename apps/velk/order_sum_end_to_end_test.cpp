// `velk design FILE order.sum` on a priced project file: the order card's money, and the file left as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/io/project_files/project_file.h"
#include "core/util/testing/test_folder.h"
#include "velk/testing/run_velk.h"

namespace velk {
namespace {

using velk::test::make_file;
using velk::test::read_file;
using velk::test::run_velk;
using velk::test::TestFolder;

// A 600 × 400 panel at 10 per m² and 2 m of cut at 10 per metre, with a discount, a service
// and a payment: units 23 raised by 10 % overhead, 20 % profit and 12 % tax to 34.
std::string priced_project_text(std::uint32_t sets) {
  Project p = new_project("Shelf");
  p.materials = {Material{.name = "White", .thickness = 16, .price = 10}};
  FreePanel panel{.id = 1, .name = "Shelf", .material = "White"};
  panel.segs = {SegLine{{0, 0}, {600, 0}}, SegLine{{600, 0}, {600, 400}}, SegLine{{600, 400}, {0, 400}},
                SegLine{{0, 400}, {0, 0}}};
  p.objects = {Object{panel}};
  p.pricing.cutting = 10;
  p.pricing.overhead = 10;
  p.pricing.profit = 20;
  p.pricing.tax = 12;
  p.pricing.by_sheets = sets > 0;
  p.pricing.sets = sets;
  p.order.discount = 4;
  p.order.services = {Service{.name = "Delivery", .price = 50}};
  p.order.payments = {Payment{.amount = 20}};
  return save_project(p).value();
}

TEST(VelkOrderSum, AnswersThePricedProject) {
  struct Case {
    std::uint32_t sets;
    std::string out;
  };
  const std::vector<Case> cases = {
      {0,
       "{\n  \"debt\": 60.0,\n  \"discount\": 4.0,\n  \"paid\": 20.0,\n  \"services\": 50.0,\n  \"total\": 80.0,\n"
       "  \"units\": 34.0\n}\n"},
      // A million sets on whole sheets (one set nested, standing for all): 57.96 and 20 a set.
      {1000000,
       "{\n  \"debt\": 115256090.0,\n  \"discount\": 4.0,\n  \"paid\": 20.0,\n  \"services\": 50.0,\n"
       "  \"total\": 115256110.0,\n  \"units\": 115256064.0\n}\n"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    const std::string text = priced_project_text(c.sets);
    make_file(folder / "p.velk", text);
    const auto r = run_velk(folder.path(), {"design", "p.velk", "order.sum"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out) << c.sets;
    EXPECT_EQ(read_file(folder / "p.velk"), text);
  }
}

}  // namespace
}  // namespace velk
