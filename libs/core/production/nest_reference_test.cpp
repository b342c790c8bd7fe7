// The nesting gives exactly the layouts of its first version, kept as the reference: on thousands
// of generated orders (sizes whole and fractional, repeated parts, grain, kerfs and trims, parts
// that fit nowhere, sheets and offcut-sized stock), on furniture orders and on the standard
// bin-packing classes, whose whole sizes tie often and open many sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/production/testing/bin_packing_classes.h"
#include "core/production/testing/furniture_parts.h"
#include "core/production/nest.h"
#include "core/production/testing/nest_reference.h"

namespace velk {
namespace {

struct NestOrder {
  std::vector<NestItem> items;
  SheetSpec sheet;
};

NestOrder random_order(furniture_parts::Lcg& rng) {
  NestOrder o;
  const bool offcut = rng.next() < 0.3;
  o.sheet.length = offcut ? rng.mm(200, 1500) : rng.mm(1800, 3000);
  o.sheet.width = offcut ? rng.mm(100, 900) : rng.mm(1200, 2100);
  const double k = rng.next();
  o.sheet.kerf = k < 0.2 ? 0 : k < 0.3 ? -1 : k < 0.5 ? 4 : rng.next() * 6;
  const double t = rng.next();
  o.sheet.trim = t < 0.3 ? 0 : t < 0.6 ? 10 : t < 0.7 ? std::numeric_limits<double>::quiet_NaN() : rng.next() * 30;
  // Now and then a sheet without an end or of absurd size: scores there may be infinite.
  const double endless = rng.next();
  if (endless < 0.03) o.sheet.length = std::numeric_limits<double>::infinity();
  else if (endless < 0.05) o.sheet.width = 1e200;
  const bool fractional = rng.next() < 0.3;
  const auto count = static_cast<std::size_t>(rng.next() * 60);
  for (std::size_t i = 0; i < count; ++i) {
    NestItem item;
    item.index = 100 + i;
    const double scale = rng.next() < 0.5 ? 0.5 : 1.05;
    item.length = rng.mm(1, std::min(o.sheet.length, 3000.0) * scale);
    item.width = rng.next() < 0.1 ? item.length : rng.mm(1, std::min(o.sheet.width, 2100.0) * scale);
    if (fractional) {
      item.length += rng.next();
      item.width += rng.next();
    }
    const double odd = rng.next();
    if (odd < 0.02) item.length = 0;
    else if (odd < 0.03) item.width = std::numeric_limits<double>::infinity();
    else if (odd < 0.05) item.length = o.sheet.length - 2 * (std::isnan(o.sheet.trim) ? 0 : o.sheet.trim);
    item.fixed = rng.next() < 0.3;
    // A repeated demand: the same part several times over.
    const auto copies = rng.next() < 0.2 ? 1 + static_cast<int>(rng.next() * 6) : 1;
    for (int c = 0; c < copies; ++c) {
      o.items.push_back(item);
      ++item.index;
    }
  }
  return o;
}

TEST(NestSheets, GivesTheReferenceLayouts) {
  furniture_parts::Lcg rng(69);
  for (int n = 0; n < 3000; ++n) {
    const NestOrder o = random_order(rng);
    ASSERT_TRUE(nest_sheets(o.items, o.sheet) == nest_reference::nest_sheets(o.items, o.sheet))
        << "order " << n << ": " << o.items.size() << " parts on " << o.sheet.length << " × " << o.sheet.width;
  }
  for (std::size_t count : {200, 700}) {
    const std::vector<NestItem> items = furniture_parts::make_parts(count, 0.3, count);
    const SheetSpec sheet{2800, 2070, 4, 10};
    EXPECT_TRUE(nest_sheets(items, sheet) == nest_reference::nest_sheets(items, sheet)) << count << " furniture parts";
  }
}

TEST(NestSheets, GivesTheReferenceLayoutsOnTheBinPackingClasses) {
  int n = 0;
  for (bin_packing_classes::Instance& inst : bin_packing_classes::make_instances(2)) {
    EXPECT_TRUE(nest_sheets(inst.items, inst.sheet) == nest_reference::nest_sheets(inst.items, inst.sheet))
        << "instance " << n;
    // The same with every third part grained, so that it may not turn.
    for (std::size_t i = 0; i < inst.items.size(); i += 3) inst.items[i].fixed = true;
    EXPECT_TRUE(nest_sheets(inst.items, inst.sheet) == nest_reference::nest_sheets(inst.items, inst.sheet))
        << "instance " << n << ", partly grained";
    ++n;
  }
}

// An order of many sheets: the index of free rectangles holds those of every open sheet, and of
// equal fits the first sheet wins also far down the list.
TEST(NestSheets, GivesTheReferenceLayoutsOnManySheets) {
  const std::vector<NestItem> items = furniture_parts::make_parts(1000, 0.3, 1000);
  const SheetSpec sheet{2800, 2070, 4, 10};
  const NestResult result = nest_sheets(items, sheet);
  EXPECT_GT(result.sheets.size(), 64u);
  EXPECT_TRUE(result == nest_reference::nest_sheets(items, sheet));
}

}  // namespace
}  // namespace velk
