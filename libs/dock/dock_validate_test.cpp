// The check of a whole layout: its order, and its limits reached with two-byte tab ids.
#include "dock/dock_validate.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dock/dock_guard.h"
#include "dock/dock_tree.h"
#include "dock/testing/dock_text.h"

namespace velk {
namespace {

using T = std::uint8_t;
using B = test::DockBuild<T>;
using W = std::uint16_t;
using BW = test::DockBuild<W>;

// Turns a status into one word, so a failed expectation prints the error's name. The error is read
// only when the status holds one.
std::string check_text(DockStatus status) { return status ? "valid" : std::string(dock_error_name(status.error())); }

// Several cases carry two faults on purpose, and the wanted name fixes which check runs first. In
// the stack of 1 and 1 with size -1, the second entry is both a repeat and badly sized, and its
// size is looked at before its tab is added.
TEST(DockValidate, AnswersTheFirstFault) {
  // Used both ways: a fault as a split's size, but accepted in an automatic entry, whatever size
  // that entry carries.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    DockState<T> state;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"nothing at all", DockState<T>{}, "valid"},
      {"an empty docked group with active 0", B::state(B::tabs({})), "valid"},
      {"an empty docked group with active 1", B::state(B::tabs({}, 1)), "InvalidSelection"},
      {"an active index past the tabs", B::state(B::tabs({1, 2}, 2)), "InvalidSelection"},
      {"a tab twice", B::state(B::hsplit(B::tabs({1}), B::stack({B::automatic(1)}))), "DuplicatePanel"},
      {"a tab docked and floating", B::state(B::tabs({1}), {B::floating({1})}), "DuplicatePanel"},
      {"a negative zero fraction", B::state(B::hsplit(B::tabs({1}), B::tabs({2}), SplitSizeKind::Fraction, -0.0f)),
       "valid"},
      {"a fraction past 1", B::state(B::hsplit(B::tabs({1}), B::tabs({2}), SplitSizeKind::Fraction, 1.01f)),
       "InvalidGeometry"},
      {"a fixed split of a million", B::state(B::hsplit(B::tabs({1}), B::tabs({2}), SplitSizeKind::SecondFixed, 1e6f)),
       "valid"},
      {"a split size that is not a number", B::state(B::hsplit(B::tabs({1}), B::tabs({2}), SplitSizeKind::FirstFixed, nan)),
       "InvalidGeometry"},
      {"a split of an unknown kind", B::state(B::hsplit(B::tabs({1}), B::tabs({2}), SplitSizeKind{7}, 0.5f)),
       "InvalidGeometry"},
      {"a split size before the duplicate below it",
       B::state(B::hsplit(B::tabs({1}), B::tabs({1}), SplitSizeKind::Fraction, 2)), "InvalidGeometry"},
      {"an automatic entry of any size", B::state(B::stack({{EntrySizeKind::Auto, nan, true, 1}})), "valid"},
      {"a negative fixed entry", B::state(B::stack({B::fixed(1, -1)})), "InvalidGeometry"},
      {"an entry's size before its tab", B::state(B::stack({B::automatic(1), B::fixed(1, -1)})), "InvalidGeometry"},
      {"an empty floating group", B::floating_only({B::floating({})}), "InvalidGeometry"},
      {"a floating group of no height", B::floating_only({B::floating({1}, 0, {0, 0, 10, 0})}), "InvalidGeometry"},
      {"a floating group far off", B::floating_only({B::floating({1}, 0, {0, 1.5e6f, 10, 10})}), "InvalidGeometry"},
      {"a floating active index past the tabs", B::floating_only({B::floating({1}, 1)}), "InvalidSelection"},
      {"the tree before the floating groups",
       B::state(B::tabs({1}, 4), {B::floating({}, 0, {0, 0, 0, 0})}), "InvalidSelection"},
  };
  for (const Case& c : cases) EXPECT_EQ(check_text(validate_dock_state(c.state)), c.want) << c.name;
}

// `count` distinct two-byte tabs from `from` on.
std::vector<W> wide_tabs(std::size_t count, W from = 0) {
  std::vector<W> tabs(count);
  // Counts up from `from`: wide_tabs(2048, 2048) gives 2048 to 4095, so it does not overlap
  // wide_tabs(2048), which ends at 2047.
  std::iota(tabs.begin(), tabs.end(), from);
  return tabs;
}

// A full binary tree of splits `levels` deep whose leaves are empty groups.
DockNode<W> full_tree(int levels) {
  // A tree of n levels has 2^n - 1 nodes: 13 give 8,191, just inside the node limit, and 14 give
  // 16,383. The level must be at least 1, or the recursion never reaches a leaf.
  if (levels == 1) return BW::tabs({});
  return BW::hsplit(full_tree(levels - 1), full_tree(levels - 1));
}

// A chain of splits `levels` deep, each with an empty group beside it.
DockNode<W> chain(std::size_t levels) {
  DockNode<W> node = BW::tabs({});
  // Built from the deepest group upwards, each pass putting the tree so far one level lower as a
  // second child. For 64 levels there are 63 passes, and the deepest group sits at depth 64.
  for (std::size_t i = 1; i < levels; ++i) node = BW::hsplit(BW::tabs({}), std::move(node));
  return node;
}

// Cases at a limit pass and cases just beyond it fail. Some of the failing ones also carry another
// fault, so they show that the limit is what gets answered.
TEST(DockValidate, LimitsAnswerBeforeAnythingElse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    DockState<W> state;
    const char* want;
  };
  std::vector<FloatingGroup<W>> at_most, too_many, broken;
  // One tab in each group, so the limit on floating groups and the limit on tabs are both reached
  // exactly.
  for (W i = 0; i < 4096; ++i) at_most.push_back(BW::floating({i}));
  too_many = at_most;
  too_many.push_back(BW::floating({4096}));
  for (int i = 0; i < 4097; ++i) broken.push_back(BW::floating({}, 3, {nan, 0, 0, 0}));  // every fault but the count

  std::vector<StackEntry<W>> entries;
  for (W tab : wide_tabs(4097)) entries.push_back(BW::automatic(tab));
  auto duplicates = wide_tabs(4097);
  // The last tab was 4096 and now repeats the first. Its case also has active index 9999, yet the
  // length of the list is checked before the index and before any tab is added.
  duplicates.back() = 0;
  auto unsized = entries;
  // The bad size is on the last entry. Without the early check of the stack's length, the first
  // 4,096 entries would pass and this one would answer InvalidGeometry.
  unsized.back().size_kind = EntrySizeKind::Fixed;
  unsized.back().size = -1;

  // Tabs 2048 to 4095 and then 0 again. After the first half, the set already holds 4,096 tabs
  // when the repeated 0 arrives, so being full is answered before being a duplicate.
  auto second_half = wide_tabs(2048, 2048);
  second_half.push_back(0);

  const std::vector<Case> cases = {
      {"4,096 floating groups", BW::floating_only(at_most), "valid"},
      {"4,097 floating groups", BW::floating_only(too_many), "LimitExceeded"},
      {"4,097 broken floating groups", BW::floating_only(broken), "LimitExceeded"},
      {"4,096 tabs in a group", BW::state(BW::tabs(wide_tabs(4096))), "valid"},
      {"4,097 tabs in a group, one of them twice", BW::state(BW::tabs(duplicates, 9999)), "LimitExceeded"},
      {"4,097 entries in a stack, one badly sized", BW::state(BW::stack(unsized)), "LimitExceeded"},
      {"4,097 tabs over two groups",
       BW::state(BW::hsplit(BW::tabs(wide_tabs(2048)), BW::tabs(wide_tabs(2049, 2048)))), "LimitExceeded"},
      {"the 4,097th tab is a repeat", BW::state(BW::hsplit(BW::tabs(wide_tabs(2048)), BW::tabs(second_half))),
       "LimitExceeded"},
      {"4,096 tabs docked and one floating", BW::state(BW::tabs(wide_tabs(4096)), {BW::floating({4096})}),
       "LimitExceeded"},
      {"64 levels", BW::state(chain(64)), "valid"},
      {"65 levels", BW::state(chain(65)), "LimitExceeded"},
      {"8,191 nodes", BW::state(full_tree(13)), "valid"},
      {"more than 8,192 nodes", BW::state(full_tree(14)), "LimitExceeded"},
  };
  for (const Case& c : cases) EXPECT_EQ(check_text(validate_dock_state(c.state)), c.want) << c.name;
}

TEST(DockValidate, ALayoutFarTooDeepIsRefusedWithoutDescendingIt) {
  // Tab 7 ends up under 2,000 splits, at depth 2,001. The tree has 4,001 nodes, which is within
  // the node limit, so its depth is the only limit it breaks.
  DockNode<W> node = BW::tabs({7});
  for (int i = 0; i < 2000; ++i) node = BW::vsplit(BW::tabs({}), std::move(node));
  auto state = BW::state(std::move(node));
  EXPECT_EQ(dock_apply_from_app(state, DockAction<W>{DockClose<W>{7}}), std::unexpected(DockError::LimitExceeded));
  // Listing is bounded by nodes and tabs but not by depth, so it still reaches the tab that the
  // removal below does not.
  EXPECT_EQ(list_dock_tabs(state), std::vector<W>{7});
  // Unguarded, a removal stops at the deepest level a valid layout has.
  EXPECT_FALSE(remove_tab(state, 7).has_value());
}

TEST(DockValidate, ListingStopsAtItsLimits) {
  // The first group gives 3,000 tabs and the second only its first 1,096, which makes 4,096. The
  // floating tab comes after them and is left out.
  auto state = BW::state(BW::hsplit(BW::tabs(wide_tabs(3000)), BW::tabs(wide_tabs(3000, 3000))),
                         {BW::floating({60000})});
  const auto tabs = list_dock_tabs(state);
  ASSERT_EQ(tabs.size(), 4096u);
  // The second group starts at 3000, so its 1,096th tab is 3000 + 1095 = 4095.
  EXPECT_EQ(tabs.back(), 4095);
}

// Closing tab 1 would bring the layout down to 4,096 tabs, within the limit. It is refused all the
// same, so the layout is judged as it stands before the action.
TEST(DockValidate, AGuardedActionOnALayoutOverItsLimitsChangesNothing) {
  auto state = BW::state(BW::tabs(wide_tabs(4097)));
  // The text is taken before the call, as the action works on this same state.
  const auto before = test::dock_state_text(state);
  EXPECT_EQ(dock_apply_from_app(state, DockAction<W>{DockClose<W>{1}}), std::unexpected(DockError::LimitExceeded));
  EXPECT_EQ(test::dock_state_text(state), before);

  // An action that would take a valid layout over a limit is refused by the check of the copy.
  auto full = BW::state(BW::tabs(wide_tabs(4096)));
  // The group holds 0 to 4095, so 5000 is a new tab and would be the 4,097th.
  EXPECT_EQ(dock_apply_from_app(full, DockAction<W>{DockOpen<W>{5000, 7}}), std::unexpected(DockError::LimitExceeded));
  // The caller's own layout must still have its old tabs, not just an error returned.
  EXPECT_EQ(std::get<DockTabs<W>>(full.root->value).tabs.size(), 4096u);
}

}  // namespace
}  // namespace velk
