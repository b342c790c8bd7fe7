#pragma once
// Hardware models (.fr3d: hinges, runners, handles, baskets) as library items: the name and type
// from the file's header, the holes and triangles in the item's own coordinates, and its box.
// `furniture.add` places an item so that its box's lower corner lands on the requested point;
// the library browser lists the items of its folders.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bazis/bazis_model.h"
#include "core/model/basic.h"
#include "core/util/result.h"

namespace velk {

struct ModelItem {
  std::string path;       // as passed in
  std::string name;       // the header's name, else the file name without its extension
  std::string furn_type;  // the header's hardware type text; empty without one
  std::vector<ModelHole> holes;
  std::vector<MeshTriangle> triangles;
  std::optional<std::string> thumbnail;  // the header's preview picture, bytes as stored
  Point box_min{0, 0, 0};  // all six zero when the item has no geometry
  Point box_max{0, 0, 0};
  bool operator==(const ModelItem&) const = default;
};

struct FolderScan {
  std::vector<ModelItem> items;     // sorted by name; equal names in the order found
  std::vector<std::string> errors;  // one per file that failed to load, in that order
  bool operator==(const FolderScan&) const = default;
};

// What one hardware model may place: a hinge or a basket holds far less, and every hole travels
// into the project file of each placed copy.
inline constexpr std::uint64_t max_model_item_holes = 100'000;
inline constexpr std::uint64_t max_model_item_triangles = 2'000'000;

// One hardware model file. Fails when the file cannot be read ("{path}: {system message}",
// "{path}: not a regular file"), is no Bazis container ("{path}: b3d: {message} (offset {n})")
// or places more holes or triangles than the limits above; a missing or partial header is no
// error. Safe on any thread.
Result<ModelItem> load_model_item(const std::string& path);

// The triangles a hardware model file is drawn with, in its own coordinates: its triangle data
// where it has any; else its panels as slabs and its bodies of revolution turned about their axes
// (24 sectors), which is how the turned knobs and handles of Bazis' libraries keep their shape.
// Fails as `load_model_item` does. Safe on any thread.
Result<std::vector<MeshTriangle>> load_model_shape(const std::string& path);

// Every .fr3d file (extension compared ignoring ASCII case) in the folder and its sub-folders,
// linked folders not entered. Unreadable folders and entries are passed over; a file that fails
// to load adds its error text and the scan goes on. Never fails.
FolderScan scan_model_folder(const std::string& folder);

}  // namespace velk
