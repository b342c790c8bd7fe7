#pragma once
// Position numbers for the parts list: identical parts share one number.
#include <vector>

#include "core/parts/built_part.h"

namespace velk {

// Gives every part whose trimmed `pos` is empty a number: parts equal in make-up (lengths
// compared in hundredths of a millimetre) share one, new numbers run 1, 2, 3, ... in order of
// first appearance and skip every label a user has already given.
void assign_positions(std::vector<BuiltPart>& parts);

}  // namespace velk
