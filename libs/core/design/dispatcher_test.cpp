/*
 * Checks the command table through the dispatcher's eyes: which entries have a handler or help
 * text, and that near misses of a name are refused.
 */
#include "core/design/dispatcher.h"

#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>


namespace velk {
namespace {

TEST(Dispatcher, RoutesEveryListedCommandButTheExecutorsOwnAndListsAllButTwoExplodes) {
  const std::set<std::string_view> own{"project.get", "order.sum", "parts", "check", "undo", "redo"};
  const std::set<std::string_view> unlisted{"corner.explode", "countertop.explode"};
  std::size_t routed = 0;
  for (const Command& c : command_list()) {
    EXPECT_EQ(c.handler == nullptr, own.contains(c.name)) << c.name;
    EXPECT_EQ(c.help.empty(), unlisted.contains(c.name)) << c.name;
    // Comparing addresses also catches duplicate names, since one lookup result cannot equal two
    // different entries.
    EXPECT_EQ(find_command(c.name), &c);
    if (c.handler != nullptr) ++routed;
  }
  EXPECT_EQ(routed, 86u);
}

TEST(Dispatcher, RefusesNamesThatAreNotExactlyAccepted) {
  // Wrong case and stray spaces are refused because names are not normalised; listed commands
  // without a handler fail in the same way as unknown ones.
  for (const char* name : {"Material.add", " material.add", "material.add ", "undo", "project.get", "parts", "", "x"}) {
    Project p;
    auto r = dispatch_command(p, name, json::Object{});
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error(), fmt::format("unknown command “{}”", name));
  }
}

}  // namespace
}  // namespace velk
