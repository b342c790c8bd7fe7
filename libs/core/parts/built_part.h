#pragma once
// The flat pieces of board that cabinets, corner units, countertops and tree panels expand into.
#include <optional>
#include <string>
#include <vector>

#include "core/model/basic.h"
#include "core/model/panel_geometry.h"

namespace velk {

// A facing layer with its material resolved: the layer's thickness is its material's.
struct PartFacing {
  std::string material;  // name, or name + '\r' + article
  double thickness = 0;
  Face face = Face::Back;
  Texture texture = Texture::Default;
  bool operator==(const PartFacing&) const = default;
};

// A part drawn flat in its own 2D axes, not yet put into a box of its unit.
struct PartBody {
  std::optional<Frame> frame;  // the contour lies in the frame's x/y plane, thickness along z
  std::string name;
  // The English key a built-in name was translated from; empty when the name is the user's.
  // What the builder decides by a part's name it reads here, never in the shown text.
  std::string name_key;
  std::string pos;
  std::string designation;
  std::string material;  // name, or name + '\r' + article
  std::vector<Seg> segs;  // starts at (0, 0)
  std::vector<Edge> edges;
  std::vector<Hole> holes;
  std::vector<Groove> grooves;
  std::vector<PartFacing> facings;
  double thickness = 0;
  Pair size{0, 0};  // largest x and y of the contour
  Texture texture = Texture::Default;
  bool operator==(const PartBody&) const = default;
};

// A placed part: the body followed by its world box (facings included) and what it belongs to.
struct BuiltPart : PartBody {
  Point box_origin{0, 0, 0};
  Point box_size{0, 0, 0};
  Id object = 0;  // the top-level object: cabinet, corner unit, countertop or tree root
  Id panel = 0;   // the free panel a tree part comes from; 0 for the parts of units
  bool filler = false;
  Kind kind = Kind::Body;
  bool operator==(const BuiltPart&) const = default;
};

}  // namespace velk
