#pragma once
// The frame's drawing. For now the workplace is empty: the toolbar and status strips (with the
// window message) and a central area with a line in each of the three languages.
#include "app/app.h"

namespace velk {

inline constexpr float toolbar_height = 34;
inline constexpr float status_height = 24;

// Draws into the current ImGui frame over the whole display.
void draw_workplace(const App& app);

}  // namespace velk
