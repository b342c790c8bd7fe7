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
#include <thread>
#include <vector>

#include "core/model/object_tree.h"
#include "core/util/channel.h"
#include "core/util/result.h"
#include "core/parts/joints/leg_mesh.h"

namespace velk {

// A hardware model of the object tree with the frame it stands in.
struct PlacedHardware {
  Furniture model;
  Frame world;
};

using HardwareMesh = std::shared_ptr<const std::vector<MeshTriangle>>;

// The meshes of placed hardware, each made once and shared by every model of the same file or
// height: a model file's read on a worker thread, so that a frame never waits for the disk (a
// file that cannot be read is logged once and kept as an empty mesh), the built-in leg's per
// height at once.
class HardwareMeshes {
 public:
  // `wake` is called by the worker after each file it read, so that the window draws again.
  explicit HardwareMeshes(std::function<void(std::string_view)> log, std::function<void()> wake = [] {});
  ~HardwareMeshes();  // ends the worker after the file in progress
  HardwareMeshes(const HardwareMeshes&) = delete;
  HardwareMeshes& operator=(const HardwareMeshes&) = delete;

  // The file's mesh once read; none while the worker reads it (asked for once).
  HardwareMesh furniture(const std::string& path);
  HardwareMesh leg(double height);
  // Takes in the meshes read since the last call (on the interface thread); true when one came.
  bool take_in();
  // Files asked for and not taken in yet.
  std::size_t pending() const { return pending_; }

 private:
  struct Reply {
    std::string path;
    Result<std::vector<MeshTriangle>> mesh;
  };
  std::function<void(std::string_view)> log_;
  std::function<void()> wake_;
  std::map<std::string, HardwareMesh> files_;  // none while being read
  std::map<double, HardwareMesh> legs_;
  std::shared_ptr<Channel<std::string>> requests_;
  std::shared_ptr<Channel<Reply>> replies_;
  std::thread worker_;  // started for the first file
  std::size_t pending_ = 0;
};

struct HardwareDrawRow {
  HardwareMesh mesh;  // empty: the model is not drawn, its row stays
  Frame world;
  Point lo, hi;
  Id id = 0;
  bool selected = false;
  bool pending = false;  // its model file is still being read
};

// One row per model, in order: a model file's mesh (none until it is read), else the leg's for a
// leg (its height the box's upper Y), else none; selected when it is the focused object.
std::vector<HardwareDrawRow> hardware_draw_rows(std::span<const PlacedHardware> models, std::optional<Id> focused,
                                                HardwareMeshes& meshes);

}  // namespace velk
