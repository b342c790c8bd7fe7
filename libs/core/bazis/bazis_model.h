#pragma once
// A Bazis model's value tree as the system's own records: placed panels with their contours,
// edge bands, grooves and facings, the group tree, the hardware's holes and triangles, and the
// counted names of the model's items. Reading never fails: what cannot be understood is left out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bazis/b3d_file.h"
#include "core/geometry/frames.h"
#include "core/parts/built_part.h"
#include "core/parts/joints/leg_mesh.h"

namespace velk {

// A group of a Bazis model; a parent always comes before its children.
struct ModelGroup {
  std::optional<std::size_t> parent;
  std::string name;
  bool operator==(const ModelGroup&) const = default;
};

struct BazisModel {
  std::vector<PartBody> parts;  // in walk order, each with a frame
  std::vector<std::string> skipped;  // names of panels whose contour could not be read
  std::vector<ModelGroup> groups;
  std::vector<std::optional<std::size_t>> part_groups;  // one per part: its innermost group
  std::uint64_t stray_holes = 0;  // hardware holes that entered no panel
  bool operator==(const BazisModel&) const = default;
};

// A model's hole (position and direction in model coordinates, the direction as stored) uses the
// fields of a panel's hole.
using ModelHole = Hole;

// Where the walk stands: a point p of a node lies at m·p + t in the model.
struct Placement {
  std::array<Point, 3> m{Point{1, 0, 0}, Point{0, 1, 0}, Point{0, 0, 1}};  // rows
  Point t{0, 0, 0};
};

// An item name with how often the model holds it.
struct NameCount {
  std::string name;
  std::uint64_t count = 0;
  bool operator==(const NameCount&) const = default;
};

// The panels, groups and drilled holes of the file's first "Document"'s "Model".
BazisModel read_bazis_model(const B3dFile& file);

// The holes of every hardware placement and hole node, in walk order.
std::vector<ModelHole> model_holes(const B3dFile& file);

// The triangles of every hardware placement, in model coordinates, in walk order.
std::vector<MeshTriangle> model_hardware_triangles(const B3dFile& file);

// How many holes and triangles `model_holes` and `model_hardware_triangles` would place, counted
// without placing them: a small file can place one model's holes or triangles millions of times.
struct PlacedCounts {
  std::uint64_t holes = 0;
  std::uint64_t triangles = 0;
  bool operator==(const PlacedCounts&) const = default;
};
PlacedCounts count_placed_hardware(const B3dFile& file);

// The most holes a Bazis model may place (its hole nodes and each hardware placement's holes):
// many times what a real model drills, and a few hundred megabytes once placed. A model that
// places more is refused before `read_bazis_model` places them.
inline constexpr std::uint64_t max_bazis_model_holes = 2'000'000;

// The counted items (hardware placements and the 4001 and 4004 nodes), sorted by name.
std::vector<NameCount> model_group_names(const B3dFile& file);

// The first "Document"'s "Model" node, where every walk starts; none without one.
const B3dNode* model_root(const B3dFile& file);

// A node's own placement: for a node with a "Type" child, its parent's composed with the node's
// "Trans" (its quaternion used as stored); for any other node the parent's.
Placement node_placement(const B3dNode& node, const Placement& parent);

// m·p + t
Point place_point(const Placement& placement, const Point& p);

// Each part's world box with its facings; none for a part without a frame.
std::vector<std::optional<Box>> part_boxes(std::span<const PartBody> parts);

}  // namespace velk
