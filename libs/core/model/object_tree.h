#pragma once
// The tree of free objects: flat panels, blocks that group objects under a local frame, hardware models.
#include <string>
#include <variant>
#include <vector>

#include "core/model/basic.h"
#include "core/model/panel_geometry.h"

namespace velk {

struct Object;

struct FreePanel {
  Id id = 0;
  std::string name;
  std::string pos;  // position label; empty while still to be numbered
  std::string designation;
  std::string material;   // its thickness is the panel's
  std::vector<Seg> segs;  // closed contour in the panel's axes, bounding box from (0, 0)
  Texture texture = Texture::Default;
  std::vector<Edge> edges;
  std::vector<Hole> holes;
  std::vector<Groove> grooves;
  Kind kind = Kind::Body;
  Frame frame;  // contour in the x/y plane, thickness along z
  std::vector<FreeFacing> facings;
  bool operator==(const FreePanel&) const = default;
};

struct Block {
  Id id = 0;
  std::string name;
  Frame frame;                   // the children's frames are relative to it
  std::vector<Object> children;  // blocks included
  bool operator==(const Block&) const = default;
};

// A hardware model.
struct Furniture {
  Id id = 0;
  std::string name;
  std::string kind;    // hardware kind as the Bazis libraries name it
  std::string source;  // empty for the hardware that cabinets make
  Frame frame;
  std::vector<Hole> holes;  // drilled into the panels they enter
  Point lo{};               // opposite corners of the model's box in its own axes
  Point hi{};
  bool operator==(const Furniture&) const = default;
};

// One node of the tree.
struct Object {
  std::variant<FreePanel, Block, Furniture> v;
  bool operator==(const Object&) const = default;
};

// The id of any node.
inline Id object_id(const Object& o) {
  return std::visit([](const auto& r) { return r.id; }, o.v);
}

}  // namespace velk
