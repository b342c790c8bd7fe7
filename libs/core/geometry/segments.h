#pragma once
// One contour segment at a time: its ends, its sweep, points along it and its length.
#include <vector>

#include "core/model/panel_geometry.h"
#include <span>

namespace velk {

// Chord tolerances: how far a chord may leave the arc it replaces.
inline constexpr double check_chord_tolerance = 0.05;  // validating a contour
inline constexpr double mesh_chord_tolerance = 0.1;    // meshes and point-in-contour tests

inline constexpr double two_pi = 6.283185307179586;

// An angle reduced by the floating remainder into [0, 2*pi).
double reduce_angle(double angle);

// Where a segment starts and ends when contours are chained; a circle at (c.x + r, c.y).
Pair segment_start(const Seg& s);
Pair segment_end(const Seg& s);

// The angle an arc turns through, in (0, 2*pi]: an arc ending at the angle of its start is whole.
double arc_sweep(const SegArc& arc);

// Chords for a curve of radius r and sweep s at tolerance t, between 1 and 512.
int chord_count(double r, double sweep, double tolerance);

// Points along the segment from its start, without its end point (the next segment's start).
std::vector<Pair> tessellate_segment(const Seg& s, double tolerance);

double segment_length(const Seg& s);

// Even-odd rule with a ray towards +x; curves become chords within 0.1 mm. The contour is taken
// as closed; a point exactly on an edge may fall either way.
bool point_in_contour(std::span<const Seg> segs, double x, double y);

}  // namespace velk
