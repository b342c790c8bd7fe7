#pragma once
// How a part is named where a person reads it: its designation and its name.
#include <string>

#include "core/parts/built_part.h"

namespace velk {

// "D1 Door", or the name alone when the part has no designation (never with a blank in front).
std::string part_label(const PartBody& part);

}  // namespace velk
