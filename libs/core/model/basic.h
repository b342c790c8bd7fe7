#pragma once
// Number shapes shared by every record: points, pairs, ids and counts.
#include <array>
#include <cstdint>

namespace velk {

using Point = std::array<double, 3>;  // [x, y, z] in millimetres
using Pair = std::array<double, 2>;
using Id = std::uint32_t;             // one id space for units, fasteners, moldings and tree objects
using Count = std::uint64_t;

}  // namespace velk
