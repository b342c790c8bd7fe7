#pragma once
// Pictures of the built parts for AI agents: the axonometric view and the front view as PNG bytes.
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/production/job.h"
#include "core/util/result.h"

namespace velk {

// Seen from the front right and from above; fails with "no parts" when nothing is visible.
Result<std::string> render_picture(std::span<const BuiltPart> parts, int width, bool include_fronts);
// Seen from the front; fails with "the project has no parts" when nothing is drawn.
Result<std::string> render_front_picture(std::span<const BuiltPart> parts, int width, bool include_fronts);

}  // namespace velk
