#pragma once
// What the central area shows: a header of its own, so that the units that only name the view
// do not include the App's.
#include <cstdint>

namespace velk {

enum class MainView : std::uint8_t { ThreeD = 1, Front = 2, Parts = 3, Cutting = 4 };

}  // namespace velk
