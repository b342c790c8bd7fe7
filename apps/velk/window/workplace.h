#pragma once
// The frame's drawing: the toolbar and status strips (with the window message) and the dock in
// the central area.
#include "app/app.h"
#include "app/intent.h"

namespace velk {

inline constexpr float toolbar_height = 34;
inline constexpr float status_height = 24;

// Draws into the current ImGui frame over the whole display.
void draw_workplace(const App& app, Outbox& out);

}  // namespace velk
