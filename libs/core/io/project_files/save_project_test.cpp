#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/io/project_files/project_file.h"

namespace velk {
namespace {

TEST(SaveProject, NewProjectHasTheTenListKeys) {
  const Project p = new_project("Kitchen “A”");
  EXPECT_EQ(p.format, "velk/2");
  EXPECT_EQ(p, (Project{.format = "velk/2", .name = "Kitchen “A”"}));
  EXPECT_EQ(save_project(p),
            "{\n"
            "  \"format\": \"velk/2\",\n"
            "  \"name\": \"Kitchen “A”\",\n"
            "  \"materials\": [],\n"
            "  \"edges\": [],\n"
            "  \"cabinets\": [],\n"
            "  \"countertops\": [],\n"
            "  \"corners\": [],\n"
            "  \"objects\": [],\n"
            "  \"fasteners\": [],\n"
            "  \"fastener_defs\": []\n"
            "}");
}

// Each optional section is written once it holds anything, in the file's key order.
TEST(SaveProject, OptionalSectionsInOrder) {
  Project p = new_project("K");
  p.guides = {Guide{}};
  p.pricing.hardware["Hinge"] = std::nullopt;
  p.room = Room{};
  p.moldings = {Molding{}};
  p.order.client = "Client";
  p.kitchen_built = {3};
  p.kitchen_decor = KitchenDecor{};
  const std::string text = save_project(p);
  std::size_t at = 0;
  for (const char* key : {"\"fastener_defs\"", "\"guides\"", "\"pricing\"", "\"room\"", "\"moldings\"", "\"order\"",
                          "\"kitchen_built\"", "\"kitchen_decor\""}) {
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in\n" << text;
    at = found;
  }
  EXPECT_NE(text.back(), '\n');
}

// A price given as null is not written, but the pricing it makes non-default keeps its key.
TEST(SaveProject, NullHardwarePriceKeepsThePricing) {
  Project p = new_project("K");
  p.pricing.hardware["Hinge"] = std::nullopt;
  EXPECT_NE(save_project(p).find("\"pricing\": {"), std::string::npos) << save_project(p);
}

TEST(SaveProject, NumbersThatAreNotFiniteAreNull) {
  Project p = new_project("K");
  p.materials = {Material{.name = "Board", .thickness = std::numeric_limits<double>::quiet_NaN()}};
  EXPECT_NE(save_project(p).find("\"thickness\": null"), std::string::npos) << save_project(p);
}

}  // namespace
}  // namespace velk
