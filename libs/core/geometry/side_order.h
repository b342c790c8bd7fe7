#pragma once
// The fixed order of the four side names of a room, for sorting.
#include <string_view>

namespace velk {

// "back" < "left" < "right" < "front"; any other text has no rank and sorts before every ranked
// one (two unranked texts are equal).
bool side_order_less(std::string_view a, std::string_view b);

}  // namespace velk
