#include "core/design/command_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velk {
namespace {

TEST(CommandCatalogue, FixedOrderAndUniqueNames) {
  const auto& c = command_catalogue();
  EXPECT_EQ(c.front().name, "project.get");
  EXPECT_EQ(c[c.size() - 2].name, "undo");
  EXPECT_EQ(c.back().name, "redo");
  std::set<std::string_view> names;
  for (const auto& e : c) {
    EXPECT_FALSE(e.help.empty()) << e.name;
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
  }
  EXPECT_EQ(c[2].help.substr(0, 34), "{axis: x|y|z, at: mm} → {index}.");
}

}  // namespace
}  // namespace velk
