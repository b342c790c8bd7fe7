#pragma once
// The shapes a hole is drawn as, made from its record where it is drawn: the prism (38 corners, 96
// indices through them) and the two caps (6 corners, 6 indices), triangles of the hole's area. The
// GPU's program makes the same points from the same tables (`view/gl`); here they are for the
// tests and the patterns the renderer uploads once.
#include <cstdint>
#include <span>
#include <vector>

#include "view/scene_mesh.h"

namespace velk {

// A corner of a hole's shape: `along` its axis (0 the start, 1 the end), `c` and `s` of its two
// directions across, and which way it faces: 0 out of the side, −1 back along the axis, +1 on.
struct HoleCorner {
  float along = 0, c = 0, s = 0, facing = 0;
};

// Every hole is drawn in this colour, lit as the faces are.
inline constexpr Float4 hole_colour{0.85f, 0.05f, 0.05f, 1};

inline constexpr std::uint32_t hole_prism_corners = 38, hole_prism_indices = 96;
inline constexpr std::uint32_t hole_cap_corners = 6, hole_cap_indices = 6;

// The prism's corners, then the caps': 44 in all.
std::span<const HoleCorner> hole_corners();
// The prism's triangles through its corners (0..37), then the caps' through theirs (0..5). Each
// triangle turns counter-clockwise seen from outside, so that the faces turned away from the
// viewer may be left out where faces hide what lies behind them.
std::span<const std::uint16_t> hole_prism_pattern();
std::span<const std::uint16_t> hole_cap_pattern();

// A corner's point and normal (not of unit length) as the GPU makes them.
SceneVertex hole_corner_vertex(const HoleRecord& hole, const HoleCorner& corner);

// The pattern of `holes` consecutive holes of one kind in 16-bit indices: hole h's indices name its
// corners from h × the corners of one.
std::vector<std::uint16_t> hole_index_run(std::span<const std::uint16_t> pattern, std::uint32_t corners, std::uint32_t holes);

}  // namespace velk
