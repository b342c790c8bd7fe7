#pragma once
// Comparing two screenshots in tests: how many pixels tell them apart.
#include <cstddef>
#include <cstdlib>

#include "ui/picture.h"

namespace velk::ui::test {

// Pixels whose colour differs by more than `tolerance` in some channel; every pixel when the sizes
// differ.
inline std::size_t differing_pixels(const Picture& a, const Picture& b, int tolerance = 0) {
  if (a.width != b.width || a.height != b.height) return std::size_t(a.width) * a.height;
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
        ++n;
        break;
      }
  return n;
}

}  // namespace velk::ui::test
