// The tabs' permissions, and the guarded paths that leave a layout as it was on any refusal.
#include "dock/dock_guard.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dock/testing/dock_text.h"

namespace velk {
namespace {

using T = std::uint8_t;
using B = test::DockBuild<T>;
// This is 255 for the one-byte ids used here. As a `place` it names no side, and as the target of
// DockOpen it means that there is no target.
constexpr T at_end = no_tab<T>;

// Tab 1 allows nothing, tab 2 everything, tab 3 only moving, tab 4 moving and floating.
TabFlags sample_flags(T tab) {
  switch (tab) {
    case 1: return {false, false, false, false};
    case 3: return {true, false, false, false};
    case 4: return {true, true, false, false};
    default: return {true, true, true, true};
  }
}

TEST(DockPermissions, EachActionAsksItsFlags) {
  const T left = B::side(DockSide::Left), center = B::side(DockSide::Center);
  struct Case {
    const char* name;
    DockAction<T> action;
    bool allowed;
  };
  // In the moves the last two ids are the moved tab and then the target. A side other than Center
  // makes a new group, so the target's accepts_tabs is not asked: tab 2 may go to the left of tab
  // 1, which allows nothing. DockOpen asks only its target, so tab 1 may be opened itself. Focus
  // and the stack actions name tab 1 and still pass, which shows that they consult no flags.
  const std::vector<Case> cases = {
      {"move a tab that may move into a group that takes tabs", DockMove<T>{false, at_end, 3, 2}, true},
      {"move a tab that may not move", DockMove<T>{false, at_end, 1, 2}, false},
      {"move into a group that takes no tabs", DockMove<T>{false, at_end, 2, 3}, false},
      {"move to the centre of a group that takes no tabs", DockMove<T>{true, center, 2, 3}, false},
      {"move beside a group that takes no tabs", DockMove<T>{true, left, 2, 1}, true},
      {"open beside: the same rule", DockOpenBeside<T>{true, left, 1, 2}, false},
      {"open beside into a group that takes no tabs", DockOpenBeside<T>{false, at_end, 2, 4}, false},
      {"float a tab that may float and move", DockFloat<T>{{0, 0, 1, 1}, 4}, true},
      {"float a tab that may only move", DockFloat<T>{{0, 0, 1, 1}, 3}, false},
      {"close a closable tab", DockClose<T>{2}, true},
      {"close a tab that may not close", DockClose<T>{4}, false},
      {"open with no target", DockOpen<T>{1, at_end}, true},
      {"open into a group that takes tabs", DockOpen<T>{1, 2}, true},
      {"open into a group that takes none", DockOpen<T>{2, 4}, false},
      {"move a floating group of a tab that may move", DockSetFloatingRect<T>{{0, 0, 1, 1}, 3}, true},
      {"move a floating group of a tab that may not", DockSetFloatingRect<T>{{0, 0, 1, 1}, 1}, false},
      {"focus", DockFocus<T>{1}, true},
      {"resize a split", DockResizeSplit{{}, SplitSizeKind::Fraction, 0.5f}, true},
      {"open a stack entry", DockSetOpen<T>{true, 1}, true},
      {"size a stack entry", DockSetStackSize<T>{EntrySizeKind::Auto, 0, 1}, true},
  };
  // The explicit <T> is needed because the tab type cannot be deduced from a plain function passed
  // as a std::function.
  for (const Case& c : cases) EXPECT_EQ(dock_action_allowed<T>(c.action, sample_flags), c.allowed) << c.name;
}

TEST(DockGuard, ARefusalOrAnInvalidLayoutChangesNothing) {
  const auto sample = [] { return B::state(B::hsplit(B::tabs({1}), B::stack({B::automatic(2), B::automatic(3)}))); };
  DockState<T> state = sample();
  const auto before = test::dock_state_text(state);
  // Tab 3 is not closable, so this is refused before any copy is made; the text taken beforehand
  // shows that nothing moved.
  EXPECT_EQ(dock_apply_with_filter<T>(state, DockClose<T>{3}, sample_flags), std::unexpected(DockError::NotAllowed));
  EXPECT_EQ(test::dock_state_text(state), before);
  EXPECT_TRUE(dock_apply_with_filter<T>(state, DockClose<T>{2}, sample_flags));
  // Closing tab 2 removes only its entry: the stack stays with tab 3, and the split keeps its
  // size.
  EXPECT_EQ(test::dock_state_text(state), "hsplit(0 0.5: tabs(a0:1) | stack(3 A0))");

  // A layout that fails its check takes no action at all, not even an allowed one.
  DockState<T> broken = B::state(B::tabs({2, 2}));
  EXPECT_EQ(dock_apply_from_app(broken, DockAction<T>{DockFocus<T>{2}}), std::unexpected(DockError::DuplicatePanel));
  // Tab 1 is not closable either, so NotAllowed would fit as well. Getting DuplicatePanel shows
  // that the layout is checked before the permissions.
  EXPECT_EQ(dock_apply_with_filter<T>(broken, DockClose<T>{1}, sample_flags),
            std::unexpected(DockError::DuplicatePanel));
  EXPECT_EQ(test::dock_state_text(broken), "tabs(a0:2,2)");
}

}  // namespace
}  // namespace velk
