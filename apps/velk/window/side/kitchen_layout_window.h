#pragma once
// The kitchen layout window's body: the six rows of unit tokens, checked as they are typed, the
// material and decor choices and "Build the kitchen".
#include <span>
#include <string>

#include "app/kitchen_layout.h"

namespace velk {

// `build` is set when "Build the kitchen" was clicked.
void show_kitchen_layout_window(KitchenLayoutState& layout, std::span<const std::string> materials,
                                std::span<const std::string> edges, bool& build);

}  // namespace velk
