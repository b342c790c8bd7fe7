#pragma once
// What a view draws, as plain data: lines (solid or dashed), rectangles, circles and texts in
// screen points. The window paints a list with the toolkit's painter; tests read it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "view/camera.h"

namespace velk {

// Straight (not premultiplied) colour, 0 to 255.
struct PaintColour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const PaintColour&) const = default;
};

struct PaintLine {
  ScreenPoint a, b;
  PaintColour colour;
  float width = 1;
  float dash = 0, gap = 0;  // a dash of 0 draws a solid line
  bool operator==(const PaintLine&) const = default;
};

struct PaintRect {
  ScreenPoint min, max;
  std::optional<PaintColour> fill;
  std::optional<PaintColour> outline;
  float width = 1;
  float rounding = 0;
  bool operator==(const PaintRect&) const = default;
};

struct PaintCircle {
  ScreenPoint centre;
  float radius = 1;
  PaintColour colour;
  bool filled = true;
  float width = 1;
  bool operator==(const PaintCircle&) const = default;
};

// Where `at` lies on the laid-out text.
enum class TextAnchor : std::uint8_t { TopLeft, Centre, BottomCentre, BottomLeft };

struct PaintText {
  ScreenPoint at;
  std::string text;
  float size = 13;
  PaintColour colour;
  TextAnchor anchor = TextAnchor::TopLeft;
  std::optional<PaintColour> box;  // a rounded box behind the text, 3 points wider and 2 taller on each side
  bool operator==(const PaintText&) const = default;
};

using PaintItem = std::variant<PaintLine, PaintRect, PaintCircle, PaintText>;
using PaintList = std::vector<PaintItem>;

// The dashes of a dashed line from a to b, starting with a dash; the last one is cut at b.
// At most `limit` dashes, so no length can make a frame slow.
std::vector<PaintLine> dash_segments(const PaintLine& line, std::size_t limit = 4096);

}  // namespace velk
