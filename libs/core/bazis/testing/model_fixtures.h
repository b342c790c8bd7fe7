#pragma once
// Bazis model trees for tests and benchmarks, built with the test-only writer: documents, typed
// nodes, panels, groups, hardware placements and the hardware models they name.
#include <array>
#include <string>
#include <vector>

#include "core/bazis/b3d_file.h"
#include "core/bazis/testing/b3d_writer.h"

namespace velk::test {

inline std::vector<WNode> with(std::vector<WNode> first, const std::vector<WNode>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The model tree of a file: Document / Model / the given nodes.
inline WNode document(std::vector<WNode> model) { return obj("Document", {obj("Model", std::move(model))}); }

inline WNode trans(const std::array<double, 3>& at) { return obj("Trans", {f64("X", at[0]), f64("Y", at[1]), f64("Z", at[2])}); }

// A panel node: Type 4002, Thick, Contour (from `segs`), Name, then `more`.
inline WNode panel(const std::string& name, double thickness, const std::vector<Seg>& segs, const std::vector<WNode>& more = {}) {
  return obj("Panel", with({i32("Type", 4002), f64("Thick", thickness), blob("Contour", contour_blob(segs)), str("Name", name)}, more));
}

inline WNode group(const std::string& name, const std::vector<WNode>& more) {
  return obj("Group", with({i32("Type", 1005), str("Name", name)}, more));
}

// A hardware placement of the hardware model `id`.
inline WNode hardware(const std::string& name, int id, const std::vector<WNode>& more) {
  return obj("Furniture", with({i32("Type", 3001), str("Name", name), i32("FastID", id)}, more));
}

inline WNode hole(const std::array<double, 3>& at, const std::array<double, 3>& dir, double radius, double depth) {
  return obj("Hole", {f64("X", at[0]), f64("Y", at[1]), f64("Z", at[2]), f64("DirX", dir[0]), f64("DirY", dir[1]),
                      f64("DirZ", dir[2]), f64("Radius", radius), f64("Depth", depth)});
}

// A hardware model of the file's FurnList, with its holes.
inline WNode hardware_entry(int id, const std::vector<WNode>& holes) {
  return obj("Entry", {i32("FastID", id), obj("Holes", holes)});
}

// The container read back; the fixtures are always well formed.
inline B3dFile read_file_of(const std::vector<WNode>& roots) { return read_b3d(b3d_file(roots)).value(); }

}  // namespace velk::test
