/*
 * Feeds typed lines to parse_kitchen_units and compares the compact JSON, or the error text, with
 * what is wanted. One table holds all cases, good lines first and refused ones after.
 */
#include "core/design/kitchen_plan_line.h"

#include <gtest/gtest.h>

#include "core/json/writer.h"

namespace velk {
namespace {

// Folds both outcomes into one string, so that a single comparison serves good and bad lines.
std::string parsed(std::string_view line) {
  auto units = parse_kitchen_units(line);
  if (!units) return "error: " + units.error();
  return json::to_compact(json::Value(*units));
}

TEST(KitchenPlanLine, Lines) {
  struct Case {
    std::string line;
    std::string want;
  };
  // Object keys are expected in alphabetical order, not in the order the parser inserts them. A
  // cut-out is a sink on a sink unit and a hob elsewhere. The no-break space parts tokens like a
  // plain one, and a negative width passes here, while a gap must be above zero. Kinds and the x
  // are case-sensitive, and 1e999 is refused because it overflows a double. In the last case the
  // good first token is lost with the bad second.
  const std::vector<Case> cases = {
      {"base-corner sink:800@480x420 drawers",
       R"([{"kind":"base-corner"},{"cutout":{"kind":"sink","size":[480.0,420.0]},"kind":"sink","width":800.0},{"kind":"drawers"}])"},
      {"base@600\u00D7500", R"([{"cutout":{"kind":"hob","size":[600.0,500.0]},"kind":"base"}])"},
      {"gap:600@1x2", R"([{"gap":600.0}])"},
      {" \t ", "[]"},
      {"", "[]"},
      {"wall\u00A0tall:+2120", R"([{"kind":"wall"},{"kind":"tall","width":2120.0}])"},
      {"wall:-50", R"([{"kind":"wall","width":-50.0}])"},
      {"gap", "error: “gap”: a gap needs its width, gap:600"},
      {"gap:0", "error: “gap:0”: a gap needs its width, gap:600"},
      {"Base", "error: “Base”: unknown unit — base, sink, drawers, oven, base-corner, tall, wall, wall-corner, dryer"},
      {"shelf@1x2", "error: “shelf@1x2”: unknown unit — base, sink, drawers, oven, base-corner, tall, wall, wall-corner, dryer"},
      {"shelf:wide", "error: “shelf:wide”: the width after “:” is not a number"},
      {"base:", "error: “base:”: the width after “:” is not a number"},
      {"base:600:1", "error: “base:600:1”: the width after “:” is not a number"},
      {"base:inf", "error: “base:inf”: the width after “:” is not a number"},
      {"gap:nan", "error: “gap:nan”: the width after “:” is not a number"},
      {"sink@480X420", "error: “sink@480X420”: the cut-out as WxD, @480x420"},
      {"sink@x420", "error: “sink@x420”: the cut-out as WxD, @480x420"},
      {"sink@480x", "error: “sink@480x”: the cut-out as WxD, @480x420"},
      {"sink@", "error: “sink@”: the cut-out as WxD, @480x420"},
      {"sink@1e999x2", "error: “sink@1e999x2”: the cut-out as WxD, @480x420"},
      {"base drawers:x", "error: “drawers:x”: the width after “:” is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.line), c.want) << c.line;
}

}  // namespace
}  // namespace velk
