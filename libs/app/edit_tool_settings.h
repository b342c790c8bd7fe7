#pragma once
// The settings of the Properties tab's panel tools: window state that lasts from frame to frame and
// from panel to panel, sent only with the next command. The fastener kind and the rotation it
// shows are the armed tools' (palette_tools.h).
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
  bool operator==(const EditToolSettings&) const = default;
};

}  // namespace velk
