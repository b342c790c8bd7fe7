// Every action on a small layout: the layout it leaves, or its error; through the guarded path an
// error leaves the layout exactly as it was.
#include "dock/dock_apply.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dock/dock_guard.h"
#include "dock/testing/dock_text.h"

namespace velk {
namespace {

using T = std::uint8_t;
using B = test::DockBuild<T>;
// As `place` it means the end of the target's group; as `target` it means that the action names
// none.
constexpr T none = no_tab<T>;

// A group of 1, 2, 3 (2 active) beside a stack of 4 (collapsed, fixed 440) and 5, and a floating
// group of 6 and 7.
DockState<T> sample() {
  // Ids 8 and 9 are not in this layout, so the cases use them for a missing tab, a missing target
  // or a tab yet to be opened.
  return B::state(B::hsplit(B::tabs({1, 2, 3}, 1), B::stack({B::fixed(4, 440, false), B::automatic(5)})),
                  {B::floating({6, 7})});
}
// In these texts a split shows its size kind (0 fraction, 1 first fixed, 2 second fixed) and its
// size. The number after `a` is the index of the active tab, counted from 0, so a1:1,2,3 has tab 2
// active. A stack entry shows F or A for a fixed or automatic size, and `shut` when collapsed. A
// floating group ends with its x, y, width and height.
const std::string sample_text = "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)";

// Two stacks side by side, to move entries between them.
DockState<T> two_stacks() {
  // Entry 4 is both fixed and collapsed, so a move that lost either would show: the text must keep
  // `4 F440 shut`, not `4 A0`.
  return B::state(B::hsplit(B::stack({B::fixed(4, 440, false), B::automatic(5)}), B::stack({B::automatic(8)})));
}

struct ActionCase {
  const char* name;
  // Each case brings its own starting layout, so none depends on what an earlier one left behind.
  DockState<T> state;
  DockAction<T> action;
  std::string want;  // the layout's text, or "!" and the error's name
};

// Folds a layout or an error into one string, so a case needs a single comparison. On an error the
// layout is not printed, so a half changed one does not disturb the result here; the state is
// checked separately where that matters.
std::string outcome(DockStatus status, const DockState<T>& state) {
  return status ? test::dock_state_text(state) : "!" + std::string(dock_error_name(status.error()));
}

TEST(DockActions, EachActionGivesItsLayoutOrItsError) {
  // With `beside` set, `place` carries a side written as a tab id, which is why the sides have the
  // type T. The value 9 is no side and gives InvalidPlacement.
  const T left = B::side(DockSide::Left), right = B::side(DockSide::Right), top = B::side(DockSide::Top),
          bottom = B::side(DockSide::Bottom), center = B::side(DockSide::Center);
  // A rectangle with this value is refused, but an automatic entry stores it unchanged. The text
  // spells out its bits, which can be compared, while a NaN never equals itself.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The texts also pin down which tab is active afterwards. Moving 3 before 1 in 1,2,3 first
  // leaves 1,2 and then gives 3,1,2 with index 0, since the moved tab becomes active. Taking 1 out
  // of 1,2,3 lowers the index from 1 to 0 so that 2 stays active; taking out 2 itself leaves 1,3
  // with 3 active. A left or top placement puts the new group first in the split, right or bottom
  // second. A group or stack that loses its last tab goes, and its sibling takes the place of the
  // split.
  const std::vector<ActionCase> cases = {
      // Move
      {"move into a floating group", sample(), DockMove<T>{false, none, 2, 6},
       "hsplit(0 0.5: tabs(a1:1,3) | stack(4 F440 shut,5 A0)) float(a2:6,7,2 @10,20,300,200)"},
      {"move before a tab of its own group", sample(), DockMove<T>{false, 1, 3, 2},
       "hsplit(0 0.5: tabs(a0:3,1,2) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"move left of a group splits it", sample(), DockMove<T>{true, left, 5, 2},
       "hsplit(0 0.5: hsplit(0 0.5: tabs(a0:5) | tabs(a1:1,2,3)) | stack(4 F440 shut)) float(a0:6,7 @10,20,300,200)"},
      {"move below a stack puts the stack on top", sample(), DockMove<T>{true, bottom, 1, 5},
       "hsplit(0 0.5: tabs(a0:2,3) | vsplit(0 0.5: stack(4 F440 shut,5 A0) | tabs(a0:1))) float(a0:6,7 @10,20,300,200)"},
      {"move right of a group, out of a floating one", sample(), DockMove<T>{true, right, 6, 1},
       "hsplit(0 0.5: hsplit(0 0.5: tabs(a1:1,2,3) | tabs(a0:6)) | stack(4 F440 shut,5 A0)) float(a0:7 @10,20,300,200)"},
      {"a moved stack entry keeps its size and its collapse", two_stacks(), DockMove<T>{false, none, 4, 8},
       "hsplit(0 0.5: stack(5 A0) | stack(8 A0,4 F440 shut))"},
      {"move to the centre goes just after the target", sample(), DockMove<T>{true, center, 1, 6},
       "hsplit(0 0.5: tabs(a0:2,3) | stack(4 F440 shut,5 A0)) float(a1:6,1,7 @10,20,300,200)"},
      {"move before itself where it is", sample(), DockMove<T>{false, 2, 2, 3}, sample_text},
      {"move onto itself", sample(), DockMove<T>{false, none, 2, 2}, "!InvalidPlacement"},
      {"move beside a floating group on a side", sample(), DockMove<T>{true, left, 1, 6}, "!InvalidPlacement"},
      {"move beside on no side", sample(), DockMove<T>{true, 9, 1, 5}, "!InvalidPlacement"},
      {"move before itself elsewhere", sample(), DockMove<T>{false, 2, 2, 6}, "!InvalidPlacement"},
      {"move to a target that is not there", sample(), DockMove<T>{false, none, 1, 9}, "!MissingTarget"},
      {"move before a tab of another group", sample(), DockMove<T>{false, 6, 1, 2}, "!MissingTarget"},
      {"move a tab that is not there", sample(), DockMove<T>{false, none, 9, 1}, "!MissingPanel"},
      // Float
      {"float a stack entry", sample(), DockFloat<T>{{5, 5, 100, 80}, 5},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut)) float(a0:6,7 @10,20,300,200) float(a0:5 @5,5,100,80)"},
      {"float the only tab", B::state(B::tabs({1})), DockFloat<T>{{0, 0, 10, 10}, 1}, "none float(a0:1 @0,0,10,10)"},
      {"float with no width", sample(), DockFloat<T>{{5, 5, 0, 80}, 5}, "!InvalidGeometry"},
      {"float far off", sample(), DockFloat<T>{{-2e6f, 5, 10, 80}, 5}, "!InvalidGeometry"},
      {"float a tab that is not there", sample(), DockFloat<T>{{5, 5, 10, 80}, 9}, "!MissingPanel"},
      // Close
      {"close a floating tab", sample(), DockClose<T>{7},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6 @10,20,300,200)"},
      {"close a floating group's last tab", B::floating_only({B::floating({6}), B::floating({7})}), DockClose<T>{6},
       "none float(a0:7 @10,20,300,200)"},
      {"close a stack's last entry", B::state(B::hsplit(B::tabs({1}), B::stack({B::automatic(5)}))), DockClose<T>{5},
       "tabs(a0:1)"},
      {"close a tab that is not there", sample(), DockClose<T>{9}, "!MissingPanel"},
      // Focus
      {"focus opens a stack entry", sample(), DockFocus<T>{4},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"focus a group's tab", sample(), DockFocus<T>{3},
       "hsplit(0 0.5: tabs(a2:1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"focus a floating tab", sample(), DockFocus<T>{7},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0)) float(a1:6,7 @10,20,300,200)"},
      {"focus a tab that is not there", sample(), DockFocus<T>{9}, "!MissingPanel"},
      // Open
      {"open on an empty layout", DockState<T>{}, DockOpen<T>{9, none}, "tabs(a0:9)"},
      {"open with no target", sample(), DockOpen<T>{9, none}, "!MissingTarget"},
      {"open into a group", sample(), DockOpen<T>{9, 2},
       "hsplit(0 0.5: tabs(a3:1,2,3,9) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"open into a floating group", sample(), DockOpen<T>{9, 6},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0)) float(a2:6,7,9 @10,20,300,200)"},
      {"open into a stack", sample(), DockOpen<T>{9, 4},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0,9 A0)) float(a0:6,7 @10,20,300,200)"},
      {"open a tab that is there focuses it", sample(), DockOpen<T>{3, 6},
       "hsplit(0 0.5: tabs(a2:1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"open at a target that is not there", sample(), DockOpen<T>{9, 8}, "!MissingTarget"},
      {"open at a target with no root", B::floating_only({B::floating({6})}), DockOpen<T>{9, 8}, "!MissingTarget"},
      // OpenBeside
      {"open above a stack", sample(), DockOpenBeside<T>{true, top, 9, 5},
       "hsplit(0 0.5: tabs(a1:1,2,3) | vsplit(0 0.5: tabs(a0:9) | stack(4 F440 shut,5 A0))) float(a0:6,7 @10,20,300,200)"},
      {"open before a tab", sample(), DockOpenBeside<T>{false, 1, 9, 3},
       "hsplit(0 0.5: tabs(a0:9,1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"open a tab that is there moves it", sample(), DockOpenBeside<T>{true, center, 1, 6},
       "hsplit(0 0.5: tabs(a0:2,3) | stack(4 F440 shut,5 A0)) float(a1:6,1,7 @10,20,300,200)"},
      {"open before a tab of another group", sample(), DockOpenBeside<T>{false, 6, 9, 3}, "!MissingTarget"},
      {"open beside a floating group on a side", sample(), DockOpenBeside<T>{true, left, 9, 6}, "!InvalidPlacement"},
      {"open beside a tab that is not there", sample(), DockOpenBeside<T>{true, left, 9, 8}, "!MissingTarget"},
      // SetFloatingRect
      {"set a floating rectangle", sample(), DockSetFloatingRect<T>{{0, 0, 50, 60}, 7},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @0,0,50,60)"},
      {"set the rectangle of a docked tab", sample(), DockSetFloatingRect<T>{{0, 0, 50, 60}, 1}, "!MissingPanel"},
      {"set a rectangle that is not a number", sample(), DockSetFloatingRect<T>{{nan, 0, 50, 60}, 7},
       "!InvalidGeometry"},
      // ResizeSplit
      {"resize the root split", sample(), DockResizeSplit{{}, SplitSizeKind::FirstFixed, 300},
       "hsplit(1 300: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"resize an inner split", B::state(B::hsplit(B::tabs({1}), B::vsplit(B::tabs({2}), B::tabs({3})))),
       DockResizeSplit{{1}, SplitSizeKind::SecondFixed, 120},
       "hsplit(0 0.5: tabs(a0:1) | vsplit(2 120: tabs(a0:2) | tabs(a0:3)))"},
      {"resize a group", sample(), DockResizeSplit{{0}, SplitSizeKind::Fraction, 0.3f}, "!MissingTarget"},
      {"resize by a step that is no child", sample(), DockResizeSplit{{2}, SplitSizeKind::Fraction, 0.3f},
       "!MissingTarget"},
      {"resize with 63 steps is looked at", sample(),
       DockResizeSplit{std::vector<std::uint8_t>(63, 0), SplitSizeKind::Fraction, 0.3f}, "!MissingTarget"},
      {"resize with 64 steps", sample(), DockResizeSplit{std::vector<std::uint8_t>(64, 0), SplitSizeKind::Fraction, 0.3f},
       "!LimitExceeded"},
      {"resize past a whole", sample(), DockResizeSplit{{}, SplitSizeKind::Fraction, 1.5f}, "!InvalidGeometry"},
      {"resize to a negative length", sample(), DockResizeSplit{{}, SplitSizeKind::FirstFixed, -1}, "!InvalidGeometry"},
      {"resize with no root", DockState<T>{}, DockResizeSplit{{}, SplitSizeKind::Fraction, 0.3f}, "!MissingTarget"},
      // SetOpen
      {"open a stack entry", sample(), DockSetOpen<T>{true, 4},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"collapse a stack entry", sample(), DockSetOpen<T>{false, 5},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 A0 shut)) float(a0:6,7 @10,20,300,200)"},
      {"open a group's tab", sample(), DockSetOpen<T>{true, 1}, "!MissingPanel"},
      {"open a floating tab", sample(), DockSetOpen<T>{true, 6}, "!MissingPanel"},
      {"open with no root", B::floating_only({B::floating({6})}), DockSetOpen<T>{true, 6}, "!MissingPanel"},
      // SetStackSize
      {"fix a stack entry's size", sample(), DockSetStackSize<T>{EntrySizeKind::Fixed, 120, 5},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 F440 shut,5 F120)) float(a0:6,7 @10,20,300,200)"},
      {"an automatic entry's size is unused", sample(), DockSetStackSize<T>{EntrySizeKind::Auto, nan, 4},
       "hsplit(0 0.5: tabs(a1:1,2,3) | stack(4 Anan:7fc00000 shut,5 A0)) float(a0:6,7 @10,20,300,200)"},
      {"fix a negative size", sample(), DockSetStackSize<T>{EntrySizeKind::Fixed, -1, 5}, "!InvalidGeometry"},
      {"fix a size too large", sample(), DockSetStackSize<T>{EntrySizeKind::Fixed, 2e6f, 5}, "!InvalidGeometry"},
      {"size a group's tab", sample(), DockSetStackSize<T>{EntrySizeKind::Fixed, 120, 1}, "!MissingPanel"},
      {"size with no root", DockState<T>{}, DockSetStackSize<T>{EntrySizeKind::Fixed, 120, 1}, "!MissingPanel"},
  };
  // One flag for each alternative of the variant, so an action type added without a case here
  // fails the test.
  std::vector<bool> seen(std::variant_size_v<DockAction<T>>, false);
  for (const ActionCase& c : cases) {
    seen[c.action.index()] = true;
    // The case is const and its layout is needed again for the guarded run, so the action works on
    // a copy.
    DockState<T> state = c.state;
    // outcome takes the state by reference and reads it only after the action has run, so the
    // order in which the two arguments are evaluated does not matter.
    EXPECT_EQ(outcome(apply_dock_action(state, c.action), state), c.want) << c.name;

    // The guarded path gives the same answer and, on an error, leaves every bit in place.
    DockState<T> live = c.state;
    // Taken before the call, because the guarded path changes `live` itself when it succeeds.
    const auto before = test::dock_state_text(live);
    const auto guarded = dock_apply_from_app(live, c.action);
    EXPECT_EQ(outcome(guarded, live), c.want) << c.name << " (guarded)";
    // Only an error needs this second look: on success the layout was already compared with
    // `want`, but for an error outcome gave just the name.
    if (!guarded) {
      EXPECT_EQ(test::dock_state_text(live), before) << c.name;
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "no case of action " << i;
}

// The table compares only the error of a failed action on the direct path; this test also looks at
// the layout that such a failure leaves there.
TEST(DockActions, AMoveWhoseSecondHalfFailsLeavesTheTabInPlace) {
  // The target is found in the floating group, which cannot be split: the copy lost the tab, the
  // layout did not.
  DockState<T> live = sample();
  DockState<T> copy = live;
  // The move passes the early checks: Left is a side, 6 is in the layout, and `place` is not
  // looked up as a tab when `beside` is set. Tab 1 is then removed, and only the placement after
  // that finds that 6 is in a floating group.
  EXPECT_EQ(apply_dock_action(copy, DockMove<T>{true, B::side(DockSide::Left), 1, 6}),
            std::unexpected(DockError::InvalidPlacement));
  // Tab 1 is now in neither place: the docked group went from a1:1,2,3 to a0:2,3, still with 2
  // active, and the floating group did not gain it.
  EXPECT_EQ(test::dock_state_text(copy), "hsplit(0 0.5: tabs(a0:2,3) | stack(4 F440 shut,5 A0)) float(a0:6,7 @10,20,300,200)");
  EXPECT_EQ(dock_apply_from_app(live, DockMove<T>{true, B::side(DockSide::Left), 1, 6}),
            std::unexpected(DockError::InvalidPlacement));
  // The same action and the same error, yet tab 1 and the active index 1 are still there, so a
  // caller of the guarded path can keep using its layout after a refusal.
  EXPECT_EQ(test::dock_state_text(live), sample_text);
}

}  // namespace
}  // namespace velk
