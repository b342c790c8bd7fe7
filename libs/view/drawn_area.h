#pragma once
// Where a view's scene can leave samples: a box round every point the GPU draws of it (faces,
// lines, and the holes' prisms and caps as they are made from their records) but the world axes,
// which reach far out of the model's box from the origin and are kept as their own lines; and the
// pixels of a frame those reach. The picture's pass reads the samples only there; elsewhere they
// are all the backdrop's.
#include <array>
#include <span>
#include <vector>

#include "view/scene_mesh.h"
#include "view/scene_patch.h"
#include "view/view_frame.h"

namespace velk {

// Pixels [x0, x1) × [y0, y1), rows from the bottom as the targets hold them.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};

struct DrawnArea {
  SceneBounds box;
  std::vector<std::array<Float3, 2>> axes;  // the world axes' lines
};

// Of the scene's lists, while they are held.
DrawnArea drawn_area(const SceneMesh& scene);
// Grown by what a patch of that scene writes: the world axes it writes again replace theirs.
void add_drawn_stretch(const SceneMesh& scene, const SceneStretch& stretch, DrawnArea& area);

// The pixels of a frame of that size and projection the area's points can reach, with a margin
// for the samples of a line's width and the pixels a point's rounding straddles: a few rectangles
// that may overlap; the whole frame where the projection is not an affine one.
std::vector<PixelRect> covered_pixels(const DrawnArea& area, const SceneUniforms& uniforms, PixelSize size);

// The frame cut into rectangles that do not overlap and together cover it: those inside the
// covered ones (`reached`) and the rest.
struct PictureSplit {
  std::vector<PixelRect> reached, rest;
};
PictureSplit split_picture(std::span<const PixelRect> covered, PixelSize size);

}  // namespace velk
