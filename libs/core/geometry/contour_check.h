#pragma once
// Validating a panel contour before a part is built from it.
#include <span>

#include "core/model/panel_geometry.h"
#include "core/util/result.h"

namespace velk {

// Passes a contour that is not empty, closes into loops, encloses area in every loop, never
// crosses itself, and whose inner loops (cut-outs) start inside the largest loop (the outline).
Status check_contour(std::span<const Seg> segs);

}  // namespace velk
