#include "core/design/dispatcher.h"

#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>

#include "core/design/command_list.h"

namespace velk {
namespace {

TEST(Dispatcher, AcceptsTheCatalogueLessTheExecutorsOwnPlusTwoExplodes) {
  const std::set<std::string_view> own{"project.get", "order.sum", "parts", "check", "undo", "redo"};
  std::set<std::string_view> want{"corner.explode", "countertop.explode"};
  for (const CatalogueEntry& e : command_catalogue())
    if (!own.contains(e.name)) want.insert(e.name);
  std::set<std::string_view> got;
  for (const CommandRoute& r : command_routes()) EXPECT_TRUE(got.insert(r.name).second) << "twice: " << r.name;
  EXPECT_EQ(got, want);
  EXPECT_EQ(got.size(), 86u);
}

TEST(Dispatcher, RefusesNamesThatAreNotExactlyAccepted) {
  for (const char* name : {"Material.add", " material.add", "material.add ", "undo", "project.get", "parts", "", "x"}) {
    Project p;
    auto r = dispatch_command(p, name, json::Object{});
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error(), fmt::format("unknown command “{}”", name));
  }
}

}  // namespace
}  // namespace velk
