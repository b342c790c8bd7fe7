#pragma once
// The "Overlap" entries of the model check: pairs of built parts whose bodies share space, less
// a panel set into a groove of the other and parts whose boxes overlap only outside their bodies.
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "core/io/reply_records.h"

namespace velk {

struct CheckedParts;

// Every pair (i, j), i < j, whose common box is thicker than 0.01 mm on every axis, that no
// groove of either part holds wholly, and, unless both are plain rectangles standing square to
// the world axes, whose common box's centre lies inside both bodies. In pair order; only pairs
// whose plan boxes are near each other are examined, which gives the same list as every pair.
std::vector<Issue> overlap_issues(std::span<const BuiltPart> parts);
std::vector<Issue> overlap_issues(const CheckedParts& parts);

// Whether a world point lies inside the part's body: within its thickness and inside its contour
// by the even-odd rule over all loops (holes count as outside). A part without a frame holds no point.
bool point_in_part(const BuiltPart& part, const Point& point);

}  // namespace velk
