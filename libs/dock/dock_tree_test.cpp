// Removing, listing and finding tabs in the tree and the floating groups.
#include "dock/dock_tree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dock/testing/dock_text.h"

namespace velk {
namespace {

using T = std::uint8_t;
using B = test::DockBuild<T>;

// Each case removes a tab that is present and compares the text of the whole state, where the
// number after "a" is the active index. Removing 3 from 1,2,3,4 with active 2 erases index 2, and
// min(2, 4 - 2) keeps the index at 2, which is now tab 4. Active 7 of three tabs counts as not
// staying, so min(0, 1) gives 0.
TEST(DockRemoveTab, TheActiveTabFollowsTheRemoval) {
  struct Case {
    const char* name;
    DockState<T> state;
    T tab;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"the active one at 2 of four: the next takes its place", B::state(B::tabs({1, 2, 3, 4}, 2)), 3, "tabs(a2:1,2,4)"},
      {"the active last of three: the one before", B::state(B::tabs({1, 2, 3}, 2)), 3, "tabs(a1:1,2)"},
      {"one before the active: the same tab stays active", B::state(B::tabs({1, 2, 3}, 2)), 1, "tabs(a1:2,3)"},
      {"one after the active: nothing moves", B::state(B::tabs({1, 2, 3}, 0)), 2, "tabs(a0:1,3)"},
      {"an active index out of range: the removed place", B::state(B::tabs({1, 2, 3}, 7)), 1, "tabs(a0:2,3)"},
      {"the only tab of a first child: the second takes the split's place",
       B::state(B::vsplit(B::tabs({1}), B::stack({B::automatic(2)}), SplitSizeKind::FirstFixed, 30)), 1,
       "stack(2 A0)"},
      {"empty groups elsewhere go too",
       B::state(B::hsplit(B::tabs({1, 2}), B::hsplit(B::tabs({}), B::tabs({3})))), 1, "hsplit(0 0.5: tabs(a0:2) | tabs(a0:3))"},
      {"a floating group left empty goes, and so do other empty ones",
       B::floating_only({B::floating({}), B::floating({5}), B::floating({6, 7}, 1)}), 5, "none float(a1:6,7 @10,20,300,200)"},
      {"the tree first: a floating copy stays",
       B::state(B::tabs({5, 1}), {B::floating({5})}), 5, "tabs(a0:1) float(a0:5 @10,20,300,200)"},
  };
  for (const Case& c : cases) {
    // A copy, because the cases are const and remove_tab edits the state in place.
    DockState<T> state = c.state;
    EXPECT_TRUE(remove_tab(state, c.tab).has_value()) << c.name;
    EXPECT_EQ(test::dock_state_text(state), c.want) << c.name;
  }
}

// The removals build on each other, so their order matters: taking 1 empties its group, and the
// split then becomes the stack that still holds 5.
TEST(DockRemoveTab, GivesTheEntryAsItWas) {
  DockState<T> state = B::state(B::hsplit(B::tabs({1}), B::stack({B::fixed(4, 440, false), B::automatic(5)})));
  EXPECT_EQ(remove_tab(state, 4), (StackEntry<T>{EntrySizeKind::Fixed, 440, false, 4}));
  // A tab in a group has no size of its own, so the entry handed back is made up: automatic, size
  // 0, open.
  EXPECT_EQ(remove_tab(state, 1), (StackEntry<T>{EntrySizeKind::Auto, 0, true, 1}));
  EXPECT_EQ(test::dock_state_text(state), "stack(5 A0)");
  EXPECT_EQ(remove_tab(state, 9), std::nullopt);
  EXPECT_EQ(remove_tab(state, 5)->tab, 5);
  // Taking the last tab leaves no node at all, so the root is empty rather than an empty stack.
  EXPECT_FALSE(state.root.has_value());
}

TEST(DockTree, ListsAndFindsDepthFirst) {
  const DockState<T> state =
      B::state(B::hsplit(B::vsplit(B::tabs({3, 1}), B::stack({B::automatic(7), B::automatic(2)})), B::tabs({}, 0)),
               {B::floating({9, 4}), B::floating({8})});
  // The empty docked group adds nothing, and the floating groups follow the whole tree.
  EXPECT_EQ(list_dock_tabs(state), (std::vector<T>{3, 1, 7, 2, 9, 4, 8}));
  EXPECT_TRUE(layout_holds(state, 8));
  EXPECT_FALSE(layout_holds(state, 5));
  EXPECT_TRUE(tabs_share_group(state, 3, 1));
  EXPECT_TRUE(tabs_share_group(state, 2, 7));
  EXPECT_TRUE(tabs_share_group(state, 4, 9));
  EXPECT_FALSE(tabs_share_group(state, 1, 7));
  EXPECT_FALSE(tabs_share_group(state, 9, 8));
  // A tab that is nowhere shares no group, not even with itself.
  EXPECT_FALSE(tabs_share_group(state, 5, 5));

  // The node functions need a tree they may change, so this is a copy of the root. It leaves out
  // the floating groups, which is why focusing 9 fails below.
  DockNode<T> root = *state.root;
  ASSERT_NE(find_stack_entry(root, 2), nullptr);
  EXPECT_EQ(find_stack_entry(root, 2)->tab, 2);
  EXPECT_EQ(find_stack_entry(root, 1), nullptr);
  EXPECT_FALSE(node_focus_tab(root, 9));
}

TEST(DockTree, DockingAStackEntryBesideStartsAGroupAndKeepsTheEntryInAStack) {
  DockNode<T> beside = B::stack({B::automatic(1)});
  // On a side, only the tab id goes into the new group; the size 440 and the shut state are
  // dropped.
  ASSERT_TRUE(node_dock_tab(beside, B::fixed(4, 440, false), 1, true, B::side(DockSide::Right)));
  EXPECT_EQ(test::dock_node_text(beside), "hsplit(0 0.5: stack(1 A0) | tabs(a0:4))");

  DockNode<T> joined = B::stack({B::automatic(1), B::automatic(2)});
  // Center means just after the target: 1 is at index 0, so the entry goes in at index 1, with its
  // size and shut state kept.
  ASSERT_TRUE(node_dock_tab(joined, B::fixed(4, 440, false), 1, true, B::side(DockSide::Center)));
  EXPECT_EQ(test::dock_node_text(joined), "stack(1 A0,4 F440 shut,2 A0)");
  EXPECT_FALSE(node_dock_tab(joined, B::automatic(5), 9, false, no_tab<T>));
  // The target 1 is there, so this false comes from 200 naming no side.
  EXPECT_FALSE(node_dock_tab(joined, B::automatic(5), 1, true, 200));
}

}  // namespace
}  // namespace velk
