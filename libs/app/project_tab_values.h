#pragma once
// The Project tab's values for a new material and a new edge banding: kept for the whole run of
// the window and shared by every document, never saved.
#include <optional>
#include <string>

namespace velk {

struct NewMaterialValues {
  std::string name = "Chipboard 16";
  std::optional<std::string> texture;  // the picture chosen in the texture picker
  double thickness = 16;
  double sheet_length = 2800;
  double sheet_width = 2070;
  double factor = 1.2;
  bool open = false;  // the New material box
  bool operator==(const NewMaterialValues&) const = default;
};

struct NewEdgeValues {
  std::string name = "PVC 0.4";
  double thickness = 0.4;
  double width = 19;
  bool open = false;  // the New edge banding box
  bool operator==(const NewEdgeValues&) const = default;
};

struct NewItemValues {
  NewMaterialValues material;
  NewEdgeValues edge;
  bool operator==(const NewItemValues&) const = default;
};

// The starting values, their names in the current language.
NewItemValues initial_new_item_values();

}  // namespace velk
