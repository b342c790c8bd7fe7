#pragma once
// The settings of the Properties tab's panel tools, the fastener kind and the rotation: window
// state that lasts from frame to frame and from panel to panel, sent only with the next command.
#include <cstdint>
#include <optional>
#include <string>

namespace velk {

// What a click on a free panel's contour does.
enum class ContourOperation : std::uint8_t { EdgeBanding = 0, Fillet = 1, Chamfer = 2, Cutout = 3, Groove = 4 };

struct EditToolSettings {
  std::optional<std::string> edging;  // the chosen edge banding's name
  bool trim = true;
  double allowance = 0;
  ContourOperation operation = ContourOperation::EdgeBanding;
  double operation_size = 50;
  double groove_width = 4, groove_depth = 8, groove_offset = 16;
  bool groove_front = false;  // off: the back face
  // The fastener definition the next join uses; the palette's fastener tool shares it.
  std::string fastener_kind = first_builtin_fastener_name();
  // The rotation of a focused hardware model, shared with the palette's Rotate tool.
  char rotation_axis = 'x';
  double rotation_angle = 90;
  bool operator==(const EditToolSettings&) const = default;

  // The name of the first built-in fastener definition; empty when there is none.
  static std::string first_builtin_fastener_name();
};

}  // namespace velk
