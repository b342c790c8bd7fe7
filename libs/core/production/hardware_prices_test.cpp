#include "core/production/hardware_prices.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n/language.h"
#include "core/i18n/translate.h"

namespace velk {
namespace {

// Keeps the process-wide language English outside the test that changes it.
class HardwarePrices : public ::testing::Test {
 protected:
  void TearDown() override { set_language("en"); }
};

TEST_F(HardwarePrices, LookupTakesTheExactKeyElseATranslatedOne) {
  set_language("ru");
  ASSERT_EQ(translate("Shelf"), "Полка");
  struct Case {
    PriceMap hardware;
    std::string name;
    bool hit;
    std::optional<double> price;
  };
  const std::vector<Case> cases = {
      {{{"Shelf", 2.5}}, "Shelf", true, 2.5},              // exact key
      {{{"Shelf", 2.5}}, "Полка", true, 2.5},              // its translation
      {{{"Shelf", 2.5}, {"Полка", 7}}, "Полка", true, 7},  // exact before translated
      {{{"Shelf", 2.5}}, "Drawer", false, std::nullopt},
      {{{"Knob", std::nullopt}}, "Knob", true, std::nullopt},  // an entry without a price is a hit
      {{}, "", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double>* got = lookup_hardware_price(c.hardware, c.name);
    ASSERT_EQ(got != nullptr, c.hit) << c.name;
    if (got) {
      EXPECT_EQ(*got, c.price) << c.name;
    }
  }
  set_language("en");
  EXPECT_EQ(lookup_hardware_price({{"Shelf", 2.5}}, "Полка"), nullptr);  // translated in today's language
}

TEST_F(HardwarePrices, PriceListThenFastenerDefinitionThenNothing) {
  Project own;
  own.fastener_defs = {Def{.name = "Cam\rART-15", .price = 0.35}, Def{.name = "Dowel", .price = 0.05}};
  Project builtin;
  struct Case {
    const Project* project;
    PriceMap hardware;
    std::string name;
    double want;
  };
  const std::vector<Case> cases = {
      {&own, {{"Hinge", 1.2}}, "Hinge", 1.2},
      {&own, {}, "Cam", 0.35},                        // the definition's name proper
      {&own, {{"Dowel", 0.07}}, "Dowel", 0.07},       // the list wins over the definition
      {&own, {{"Dowel", std::nullopt}}, "Dowel", 0},  // a priceless entry still wins
      {&own, {}, "Confirmat 7x50", 0},                // the project's own definitions hide the built-in ones
      {&builtin, {}, "Confirmat 7x50", 0},
      {&builtin, {}, "Rail 1000", 0},
  };
  for (const Case& c : cases) {
    const Pricing pricing{.hardware = c.hardware};
    EXPECT_EQ(hardware_price(pricing, *c.project, c.name), c.want) << c.name;
  }
  Project priced = builtin;
  priced.fastener_defs = {Def{.name = "Confirmat 7x50", .price = 0.12}};
  EXPECT_EQ(hardware_price(Pricing{}, priced, "Confirmat 7x50"), 0.12);
}

TEST_F(HardwarePrices, ItemMarkupBeforeGroupMarkup) {
  const std::string hinge = "Overlay hinge with soft close";
  struct Case {
    std::string language;
    std::vector<Markup> markups;
    std::string_view group;
    std::string item;
    double want;  // for a price of 10
  };
  const std::vector<Case> cases = {
      {"en", {}, markup_group_hardware, hinge, 10},
      {"en", {{"hardware", 1.1, 0}, {hinge, 1, 5}}, markup_group_hardware, hinge, 15},  // later but for the item
      {"en", {{"hardware", 1.1, 0}, {hinge, 1, 5}}, markup_group_hardware, "Knob", 11},
      {"en", {{"", 2, 0}, {"work", 1.5, 0}}, markup_group_work, "", 20},  // the empty item takes the empty `of`
      {"en", {{"work", 1.5, 0}, {"", 2, 0}}, markup_group_work, "", 20},
      {"en", {{"work", 1.5, 0}}, markup_group_work, "", 15},
      {"en", {{"boards", 1.2, 0}}, markup_group_edges, "PVC 2", 10},
      {"en", {{"boards", 1.2, 1}}, markup_group_boards, "Board 16", 13},
      {"ru", {{"Shelf", 3, 0}}, markup_group_boards, "Полка", 30},
      // Both tests are made on each markup in turn: the translated first one wins over a later exact one.
      {"ru", {{"Shelf", 3, 0}, {"Полка", 2, 0}}, markup_group_boards, "Полка", 30},
      {"ru", {{"Shelf", 3, 0}}, markup_group_boards, "", 10},  // no translation for an empty item
  };
  for (const Case& c : cases) {
    set_language(c.language);
    const Pricing pricing{.markups = c.markups};
    EXPECT_DOUBLE_EQ(apply_markup(pricing, c.group, c.item, 10), c.want) << c.language << " " << c.item;
  }
}

TEST_F(HardwarePrices, GroupIsMatchedWithoutTranslation) {
  set_language("ru");
  // "Shelf" translates to the group's name here, but groups are compared as typed.
  const Pricing pricing{.markups = {{"Shelf", 2, 0}}};
  EXPECT_EQ(apply_markup(pricing, "Полка", "Board 16", 10), 10);
  EXPECT_EQ(apply_markup(pricing, "Shelf", "Board 16", 10), 20);
}

}  // namespace
}  // namespace velk
