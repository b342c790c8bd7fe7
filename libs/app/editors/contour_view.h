#pragma once
// The contour canvas without the toolkit: how a free panel's contour is fitted into its strip,
// the points drawn for each segment, what lies under the pointer, the labels and hover texts, and
// what a click reports in the panel's own millimetres. Screen Y grows downwards, the contour's up.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/geometry/contour_extent.h"
#include "core/model/panel_geometry.h"

namespace velk {

// The strip's margin around the drawing, in points.
inline constexpr double contour_margin = 18;
// How near the pointer must come to a segment or a vertex to pick it, in points.
inline constexpr double segment_pick_distance = 10, vertex_pick_distance = 9;

struct CanvasRect {
  double left = 0, top = 0, width = 0, height = 0;
};

// One frame's view transform: the contour's bounds, the inner rectangle, points per millimetre
// and the offset that centres the drawing.
struct ContourFit {
  ContourExtent bounds;
  CanvasRect inner;
  double scale = 1;
  double offset_x = 0, offset_y = 0;

  Pair to_screen(const Pair& model) const;
  // Unrounded.
  Pair to_model(const Pair& screen) const;
};

// The fit of the contour into the area; none for a contour without bounds (no segments).
std::optional<ContourFit> fit_contour(std::span<const Seg> segs, const CanvasRect& area);

// A line's two ends; an arc's 33 points in 32 equal steps (ends that meet make a full turn); a
// circle's 49 points in 48 steps, the last equal to the first.
std::vector<Pair> segment_points(const Seg& seg);
std::vector<std::vector<Pair>> contour_screen_polylines(std::span<const Seg> segs, const ContourFit& fit);

// The start of every line and arc in contour order; circles add none.
std::vector<Pair> contour_vertices(std::span<const Seg> segs);

// The polyline nearest the pointer within 10 points (the lower index on a tie); polylines of fewer
// than two points are passed over.
std::optional<std::size_t> nearest_segment(const Pair& pointer, std::span<const std::vector<Pair>> polylines);
// The vertex, among screen positions, nearest the pointer within 9 points (the earlier on a tie).
std::optional<std::size_t> nearest_vertex(const Pair& pointer, std::span<const Pair> vertices);

// The first banding on the segment with a thickness above 0; none when the segment carries none.
const Edge* segment_banding(std::span<const Edge> edges, std::size_t segment);
// "2", or with a banding "2 · 0.4".
std::string segment_label(std::size_t segment, std::span<const Edge> edges);
// Where a polyline's label sits: the middle of two points, else the point at half its count.
Pair label_position(std::span<const Pair> polyline);

// "Vertex (x, y)" for a hovered vertex, else "Edge i: length mm", else nothing; translated.
std::optional<std::string> contour_hover_text(std::span<const Seg> segs, const std::optional<Pair>& vertex,
                                              std::optional<std::size_t> segment);

// What a click on the canvas reports: the segment and the vertex under the pointer, and where it
// fell in whole millimetres (halves away from zero).
struct ContourClick {
  std::optional<std::size_t> segment;
  std::optional<Pair> vertex;
  Pair point{0, 0};
  bool operator==(const ContourClick&) const = default;
};

// What the pointer is over, for the drawing and for a click.
struct ContourHover {
  std::optional<std::size_t> segment;
  std::optional<std::size_t> vertex;  // index into contour_vertices
};
ContourHover contour_hover(const Pair& pointer, std::span<const std::vector<Pair>> polylines, std::span<const Pair> screen_vertices);

ContourClick contour_click(const ContourFit& fit, const Pair& pointer, const ContourHover& hover, std::span<const Pair> vertices);

}  // namespace velk
