#pragma once
// The geometry behind turning and mirroring objects of the tree: snapping written coordinates to
// whole millimetres, finding the frame of a tree object, and mirroring a tree object in a plane
// so that it keeps its place in the world with a right-handed frame.
#include <span>
#include <vector>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The nearest whole number (halves away from zero) when v lies within 1e-9 of it, else v.
double snap_whole(double v);
// p + d, each coordinate snapped.
Point add_snapped(const Point& p, const Point& d);

// The frame of the tree object with that id, to be changed in place. Cabinets, corner units,
// countertops and moldings are refused: they are turned by their own parameters.
Result<Frame*> object_frame(Project& project, Id id);

// Every x of the contour (line ends, arc ends and centres, circle centres) becomes m - x, snapped;
// arcs change their turning sense. Segment order and the order of each segment's ends stay, so
// edge bands keep naming the same edges.
std::vector<Seg> mirror_contour(std::span<const Seg> segs, double m);

// Mirrors the object in the plane where coordinate `axis` (0, 1, 2) equals `at`, in the object's
// parent coordinates. A block hands its frame down to its children and is mirrored child by
// child; hardware models are refused. A failure may leave a block half done.
Status mirror_object(Object& object, int axis, double at);

}  // namespace velk
