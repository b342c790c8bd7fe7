/*
 * Writes small nested records through their schemas and checks which path first_non_finite
 * reports. Together the cases cover a plain field, an array inside a list of records, a map entry,
 * and a record with no bad number.
 */
#include "core/json/finite_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "core/json/schema.h"

namespace velk {
namespace {

struct Inner {
  std::array<double, 3> at{};
  bool operator==(const Inner&) const = default;
};
struct Outer {
  double width = 0;
  std::vector<Inner> items;
  std::map<std::string, double> prices;
  bool operator==(const Outer&) const = default;
};

}  // namespace
}  // namespace velk

VELK_JSON_EXTERN_RECORD(velk::Inner);
VELK_JSON_EXTERN_RECORD(velk::Outer);

// These schemas supply the keys seen in the expected paths, and their field order decides which
// bad number is met first.
VELK_JSON_RECORD(velk::Inner, "Inner",
    field<&Inner::at>("at"));
VELK_JSON_RECORD(velk::Outer, "Outer",
    field<&Outer::width>("width", Req::No, Skip::IfZero),
    field<&Outer::items>("items"),
    field<&Outer::prices>("prices"));

namespace velk {
namespace {

TEST(NonFiniteFinder, NamesThePathOfTheFirstBadNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Outer ok{.width = 1, .items = {Inner{{1, 2, 3}}}, .prices = {{"a", 1}}};
  EXPECT_EQ(json::first_non_finite(ok), std::nullopt);
  struct Case {
    Outer record;
    const char* want;
  };
  // In the second case item 0 is finite but still counted, giving items[1]. The third has two bad
  // numbers, and items is written before prices, so the infinity under b goes unreported.
  for (const Case& c : {Case{{.width = nan}, "width"},
                        Case{{.items = {Inner{}, Inner{{0, -inf, 0}}}}, "items[1].at[1]"},
                        Case{{.items = {Inner{{nan, 0, 0}}}, .prices = {{"b", inf}}}, "items[0].at[0]"},
                        Case{{.prices = {{"a", 1}, {"hinge", nan}}}, "prices.hinge"}})
    EXPECT_EQ(json::first_non_finite(c.record), c.want);
}

}  // namespace
}  // namespace velk
