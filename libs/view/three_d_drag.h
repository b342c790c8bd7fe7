#pragma once
// The drags of a 3D view in model terms: an object drag's offset along the one world axis the
// pointer follows best, and a face drag's new box of a panel, its faces snapped onto other parts
// and guides, with the handles that start it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/parts/built_part.h"
#include "view/view_state.h"

namespace velk {

using Box3 = std::array<std::array<double, 3>, 2>;  // lo, hi

// The object drag's offset in whole millimetres along one world axis; zero without a drag.
std::array<double, 3> choose_drag_axis(const ViewState& view);
std::array<double, 3> choose_drag_axis(const Camera& camera, const ObjectDrag& drag);

// One dragged side of a face drag: the axis (0 X, 1 Y, 2 Z), the side (−1 the minimum face, +1
// the maximum, 0 not dragged) and the pointer's travel along it in millimetres.
struct FaceSide {
  int axis = 0;
  int side = 0;
  double delta = 0;
};

// The part's box with the dragged faces moved, each onto the nearest face of another part or
// guide of its axis under `tolerance` mm, else to a whole millimetre; a face keeps at least 1 mm
// from the opposite one. Horizontal side first.
Box3 drag_face(std::span<const BuiltPart> parts, std::size_t part, std::span<const ViewGuide> guides,
               const FaceSide& horizontal, const FaceSide& vertical, double tolerance);

// The world axes the screen's right and up follow in a view turned square to them (a named
// window's faces can be dragged only then): horizontal and vertical axis.
std::optional<std::array<int, 2>> aligned_screen_axes(const Camera& camera);

struct FaceHandle {
  std::array<std::int8_t, 2> sides{};  // horizontal, vertical
  ScreenPoint at;
};

// The handles of the box in their order (horizontal side −1, 0, +1, each with vertical −1, 0,
// +1, the centre left out); sides along the panel's thickness are left out. Model points on the
// box's minimum of the third axis, moved by `offset`.
std::vector<FaceHandle> face_handles(const BuiltPart& part, const Box3& box, const std::array<int, 2>& axes,
                                     const std::array<double, 3>& offset, const Camera& camera, ScreenPoint centre);

}  // namespace velk
