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
  EXPECT_EQ(save_project(p).value(),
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
  p.pricing.hardware["Hinge"] = 12.0;
  p.room = Room{};
  p.moldings = {Molding{}};
  p.order.client = "Client";
  p.kitchen_built = {3};
  p.kitchen_decor = KitchenDecor{};
  const std::string text = save_project(p).value();
  std::size_t at = 0;
  for (const char* key : {"\"fastener_defs\"", "\"guides\"", "\"pricing\"", "\"room\"", "\"moldings\"", "\"order\"",
                          "\"kitchen_built\"", "\"kitchen_decor\""}) {
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in\n" << text;
    at = found;
  }
  EXPECT_NE(text.back(), '\n');
}

// A price given as null is not written; a pricing that then writes no key is left out, and the
// saved text still loads.
TEST(SaveProject, NullHardwarePriceAlone) {
  Project p = new_project("K");
  p.pricing.hardware["Hinge"] = std::nullopt;
  const std::string text = save_project(p).value();
  EXPECT_EQ(text.find("Hinge"), std::string::npos) << text;
  EXPECT_TRUE(read_project_text(text).has_value()) << text;
}

// A file holding null where a number belongs could never be opened again: saving refuses it.
TEST(SaveProject, RefusesNumbersThatAreNotFinite) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Project p = new_project("K");
    p.materials = {Material{.name = "Board", .thickness = bad}};
    const auto text = save_project(p);
    ASSERT_FALSE(text.has_value());
    EXPECT_NE(text.error().find("thickness"), std::string::npos) << text.error();
  }
}

}  // namespace
}  // namespace velk
