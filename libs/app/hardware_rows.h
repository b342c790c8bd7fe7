#pragma once
// What the views draw for each placed hardware model: its mesh (a model file's, the built-in
// leg's, or none), its world frame and box, and whether it is the focused object.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/object_tree.h"
#include "core/parts/joints/leg_mesh.h"

namespace velk {

// A hardware model of the object tree with the frame it stands in.
struct PlacedHardware {
  Furniture model;
  Frame world;
};

using HardwareMesh = std::shared_ptr<const std::vector<MeshTriangle>>;

// The meshes of placed hardware, each made once: a model file's on first use (a file that cannot
// be read is logged once and kept as an empty mesh), the built-in leg's per height.
class HardwareMeshes {
 public:
  explicit HardwareMeshes(std::function<void(std::string_view)> log) : log_(std::move(log)) {}
  HardwareMesh furniture(const std::string& path);
  HardwareMesh leg(double height);

 private:
  std::function<void(std::string_view)> log_;
  std::map<std::string, HardwareMesh> files_;
  std::map<double, HardwareMesh> legs_;
};

struct HardwareDrawRow {
  HardwareMesh mesh;  // empty: the model is not drawn, its row stays
  Frame world;
  Point lo, hi;
  Id id = 0;
  bool selected = false;
};

// One row per model, in order: a model file's mesh, else the leg's for a leg (its height the
// box's upper Y), else none; selected when it is the focused object.
std::vector<HardwareDrawRow> hardware_draw_rows(std::span<const PlacedHardware> models, std::optional<Id> focused,
                                                HardwareMeshes& meshes);

}  // namespace velk
