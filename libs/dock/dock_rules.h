#pragma once
// The value rules of a valid layout, shared by the check of a whole layout and the actions that
// set one value.
#include "dock/dock_state.h"

namespace velk {

// Finite, not negative (negative zero passes), at most 1 for a fraction and 1,000,000 otherwise.
bool split_size_ok(SplitSizeKind kind, float size);

// A fixed entry's size is finite, not negative and at most 1,000,000; an automatic one's is unused.
bool entry_size_ok(EntrySizeKind kind, float size);

// All four finite, |x| and |y| at most 1,000,000, width and height above 0 and at most 1,000,000.
bool floating_rect_ok(const DockRect& rect);

}  // namespace velk
