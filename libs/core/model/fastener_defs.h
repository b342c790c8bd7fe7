#pragma once
// The fastener definitions built into the system, used while a project has none of its own.
#include <vector>

#include "core/model/fastener.h"

namespace velk {

// Confirmat, cam, dowel, shelf support and cam-with-dowel, in that order; made once.
const std::vector<Def>& builtin_fastener_defs();

}  // namespace velk
