// The reply records of the model check and the kitchen plan, and the executor's unit signatures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/io/reply_json.h"
#include "core/io/snapshot.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"

namespace velk {
namespace {

// The initialisers name fields in declaration order, while the expected texts list keys in byte
// order: a wall's base_end comes before units and wall.
TEST(ReplyRecords, PrintedInSortedKeyOrder) {
  struct Case {
    json::Value value;
    std::string want;
  };
  // Empty lists are written as [] and not dropped. In the last case the infinite `to` becomes null
  // inside a nested unit, while its neighbours keep their numbers.
  const std::vector<Case> cases = {
      {serialize_issue_value({.kind = "Overlap", .message = "m", .parts = {0}}),
       R"({"kind":"Overlap","message":"m","parts":[0]})"},
      {serialize_issue_value({.kind = "Layout", .message = "no room"}), R"({"kind":"Layout","message":"no room","parts":[]})"},
      {serialize_plan_wall_value({.wall = "back", .base_end = 1200, .wall_end = 600.5}),
       R"({"base_end":1200.0,"units":[],"wall":"back","wall_end":600.5})"},
      {serialize_plan_unit_value({.name = "Sink", .level = "base", .from = 0, .to = 600, .width = 600}),
       R"({"from":0.0,"level":"base","name":"Sink","to":600.0,"width":600.0})"},
      {serialize_plan_wall_value(
           {.wall = "left",
            .units = {{.name = "T", .level = "tall", .to = std::numeric_limits<double>::infinity(), .width = 1}}}),
       R"({"base_end":0.0,"units":[{"from":0.0,"level":"tall","name":"T","to":null,"width":1.0}],"wall":"left","wall_end":0.0})"},
  };
  for (const Case& c : cases) EXPECT_EQ(json::to_compact(c.value), c.want);
}

// Gives the expected signature from the cabinet's own compact writer, so the test does not repeat
// the cabinet's format.
std::string compact_of(const Cabinet& c) {
  json::CompactWriter w;
  serialize_cabinet_compact(w, c);
  return w.take();
}

TEST(UnitSignatures, FollowTheDecorLists) {
  Project p;
  p.cabinets = {Cabinet{.id = 1, .name = "A", .width = 600, .height = 720, .depth = 560, .material = "M"},
                Cabinet{.id = 2, .name = "B", .width = 400, .height = 720, .depth = 560, .material = "M"}};
  p.corners = {Corner{.id = 3, .width_x = 900, .width_z = 900, .height = 720, .depth = 560, .material = "M"}};
  p.countertops = {Countertop{.id = 4, .name = "T", .material = "M", .length = 1200, .depth = 600}};
  // Id 1 is listed twice, 3 is a corner, 9 belongs to no unit, and 4 sits in the countertop list.
  // That makes 4 + 1 = 5 signatures, walls first.
  const KitchenDecor decor{.walls = {{WallBack{}, {1, 3, 1, 9}}}, .countertops = {{WallBack{}, {4}}}};
  const std::vector<std::string> before = unit_signatures(p, decor);
  ASSERT_EQ(before.size(), 5u);
  EXPECT_EQ(before[0], compact_of(p.cabinets[0]));
  EXPECT_EQ(before[0], before[2]);
  EXPECT_TRUE(before[1].starts_with(R"({"id":3,)"));
  // The unknown id 9 keeps its slot as an empty text, so positions still match the decor's lists.
  EXPECT_EQ(before[3], "");
  EXPECT_EQ(before[4], R"({"id":4,"name":"T","material":"M","position":[0.0,0.0,0.0],"length":1200.0,"depth":600.0,"edge":null})");

  // Cabinet 2 is not in the decor, so its new width must leave the signatures unchanged; renaming
  // cabinet 1 must change them.
  Project other = copy_project(p);
  other.cabinets[1].width = 500;  // not under the decor
  EXPECT_EQ(unit_signatures(other, decor), before);
  other.cabinets[0].name = "A2";
  EXPECT_NE(unit_signatures(other, decor), before);
  other = copy_project(p);
  // A countertop that is gone gives the same empty text as an id that never existed.
  other.countertops.clear();
  EXPECT_EQ(unit_signatures(other, decor)[4], "");
  EXPECT_TRUE(unit_signatures(p, KitchenDecor{}).empty());
}

TEST(PricingEq, FieldByField) {
  Pricing a;
  // Zero and negative zero compare equal as doubles, although their bits differ.
  a.hardware["hinge"] = 0.0;
  Pricing b = a;
  b.hardware["hinge"] = -0.0;
  EXPECT_TRUE(pricing_eq(a, b));
  // The same two markups in another order make the pricings differ.
  a.markups = {Markup{}, Markup{.factor = 5}};
  b.markups = {Markup{.factor = 5}, Markup{}};
  EXPECT_FALSE(pricing_eq(a, b));
  Pricing n;
  n.cutting = std::nan("");
  // NaN is unequal to itself, so even one object compared with itself is reported as different; a
  // shortcut on equal addresses would break this.
  EXPECT_FALSE(pricing_eq(n, n));
}

}  // namespace
}  // namespace velk
