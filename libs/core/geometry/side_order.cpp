#include "core/geometry/side_order.h"

#include <array>

namespace velk {

namespace {
// The rank of a side name, or -1 for a text that is none of them.
int side_rank(std::string_view side) {
  static constexpr std::array<std::string_view, 4> order{"back", "left", "right", "front"};
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == side) return static_cast<int>(i);
  return -1;
}
}  // namespace

bool side_order_less(std::string_view a, std::string_view b) { return side_rank(a) < side_rank(b); }

}  // namespace velk
