// How small and large each node may be, from the style and the tabs' own limits.
#include "dock/node_size_limits.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "dock/testing/dock_text.h"

namespace velk {
namespace {

using T = std::uint8_t;
using B = test::DockBuild<T>;

// Tab 1 allows nothing; tab 2 is at least 120 × 70 and at most 500 × 400; tab 3 has a maximum
// that is not a number; the others are free.
SizeLimits limits_of_sample(T tab) {
  switch (tab) {
    case 2: return {120, 70, 500, 400};
    case 3: return {0, 0, std::nanf(""), std::nanf("")};
    default: return {};
  }
}

TabFlags flags_of_sample(T tab) { return tab == 1 ? TabFlags{false, false, false, false} : TabFlags{}; }

TEST(NodeSizeLimits, GroupsStacksAndSplits) {
  const DockStyle style;  // header 26, gap 4, minimum pane 40
  const DockContext<T> context{style, limits_of_sample, flags_of_sample};
  struct Case {
    const char* name;
    DockNode<T> node;
    SizeLimits want;
  };
  const std::vector<Case> cases = {
      {"an empty group", B::tabs({}), {0, 26, 1e6f, 1e6f}},
      {"a free tab with its bar", B::tabs({4}), {40, 66, 1e6f, 1e6f}},
      {"a lone tab that allows nothing has no bar", B::tabs({1}), {40, 40, 1e6f, 1e6f}},
      {"the same tab among others has one", B::tabs({1, 4}), {40, 66, 1e6f, 1e6f}},
      {"the largest minimum and the smallest maximum", B::tabs({2, 4}), {120, 96, 500, 426}},
      {"a maximum that is not a number is passed over", B::tabs({3}), {40, 66, 1e6f, 1e6f}},
      {"an empty stack", B::stack({}), {0, 0, 1e6f, 1e6f}},
      {"a stack adds its headers and open bodies",
       B::stack({B::automatic(2), B::automatic(4, false), B::automatic(5)}), {120, 26 + 70 + 26 + 26 + 40, 500, 1e6f}},
      {"side by side", B::hsplit(B::tabs({2}), B::tabs({4})), {164, 96, 1e6f, 426}},
      {"one above the other", B::vsplit(B::tabs({2}), B::tabs({4})), {120, 166, 500, 1e6f}},
  };
  for (const Case& c : cases) EXPECT_EQ(node_size_limits(context, c.node), c.want) << c.name;
}

}  // namespace
}  // namespace velk
