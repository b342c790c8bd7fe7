#pragma once
// The catalogue of a project: board materials and edge bandings, both looked up by name.
#include <optional>
#include <string>

#include "core/model/basic.h"

namespace velk {

struct Material {
  std::string name;
  std::string article;          // a part's material text is name + '\r' + article when this is not empty
  double thickness = 0;
  Pair sheet{2800, 2070};       // sheet length and width
  double coef = 1.2;            // usage factor when boards are priced by area
  std::optional<double> trim;   // nesting: trim at the sheet edges
  std::optional<double> kerf;   // nesting: saw kerf
  std::optional<std::string> texture;
  std::optional<Pair> texture_size;
  double price = 0;
  double weight = 0;
  std::optional<std::string> edge;  // the edge banding that goes with this board
  bool operator==(const Material&) const = default;
};

struct EdgeMaterial {
  std::string name;
  std::string article;
  double thickness = 0;
  double width = 0;
  double price = 0;
  double allowance = 0;  // copied to the bands made of it
  bool clip = false;     // bands of it shorten the blank
  double overhang = 0;
  std::string sign;
  bool operator==(const EdgeMaterial&) const = default;
};

}  // namespace velk
