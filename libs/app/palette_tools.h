#pragma once
// The window's armed tools, one set for the window and read by the palette, its panels and the
// views: the opening tool the front view places, the transform tool with its parameters, the
// fastener tool and the guide tool. At most one of them (and the ruler, which is the App's own
// field) is armed at a time; the parameters stay while tools come and go.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "view/front_tools.h"

namespace velk {

// The transform tool; None while no transform tool is armed.
enum class ModifyTool : std::uint8_t { Move = 0, Copy = 1, Rotate = 2, Mirror = 3, MirrorCopy = 4, None = 255 };

struct TransformParams {
  std::array<double, 3> d{0, 0, 0};  // offset of Move and Copy, mm
  double angle = 90;                 // degrees, Rotate
  char axis = 'x';                   // Rotate's axis; the axis across the mirror plane
  std::uint32_t count = 1;           // copies of Copy
  bool operator==(const TransformParams&) const = default;
};

// The name of the first built-in fastener definition; empty when there is none.
std::string first_fastener_kind();

struct FastenerTool {
  bool on = false;
  std::string kind = first_fastener_kind();
  bool outside = false;  // the cam cup on the outer face
  bool operator==(const FastenerTool&) const = default;
};

// The guide line the guide panel's "Add" would make: axis 0 = x, 1 = y, 2 = z.
struct GuideTool {
  std::uint8_t axis = 0;
  double at = 0;
  bool operator==(const GuideTool&) const = default;
};

struct ArmedTools {
  std::optional<OpeningTool> opening;
  ModifyTool modify = ModifyTool::None;
  TransformParams transform;
  FastenerTool fastener;
  std::optional<GuideTool> guide;
  bool operator==(const ArmedTools&) const = default;
};

// The English title of a transform tool: "Move", "Copy", "Rotate", "Mirror", "Mirror copy".
std::string_view modify_tool_title(ModifyTool tool);

}  // namespace velk
