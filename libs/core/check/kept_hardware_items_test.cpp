#include "core/check/kept_hardware.h"

#include <gtest/gtest.h>

#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/hardware_drill.h"

namespace velk {
namespace {

Project hinged_cabinets() {
  Project p;
  p.materials = {Material{.name = "Board", .thickness = 16}};
  for (Id id = 1; id <= 4; ++id)
    p.cabinets.push_back(Cabinet{.id = id, .name = "Base", .position = {600.0 * id, 0, 0}, .width = 600, .height = 720,
                                 .depth = 560, .material = "Board", .doors = 2, .handle = Handle{.centres = 128}});
  return p;
}

TEST(KeptHardwareItems, EqualsTheItemsMadeAgainWithOrWithoutAKeptBuild) {
  Project p = hinged_cabinets();
  const std::vector<HardwareItem> made = hardware_items(p);
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(kept_hardware_items(p), made);  // nothing kept: every cabinet made again
  PartsStore store;
  const UsePartsStore use(store);
  ASSERT_TRUE(expand_parts(p).has_value());
  EXPECT_EQ(kept_hardware_items(p), made);
  // A cabinet changed since the build makes its own again, the others come from the build.
  p.cabinets[1].width = 500;
  EXPECT_EQ(kept_hardware_items(p), hardware_items(p));
}

}  // namespace
}  // namespace velk
