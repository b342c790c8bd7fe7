#pragma once
// The order card's body: the card's ten fields on the working copy, its save row, the state row
// and history, the services and payments with their rows for a new one, and the money figures.
// Each button queues its design command, run when the card's frame is applied.
#include "app/side_window_frames.h"

namespace velk {

struct App;

// Draws the card of `project` (the active document's) on the frame's copies, and makes the
// working copy on the card's first frame.
void show_order_card(const App& app, const Project& project, OrderCardFrame& frame);

}  // namespace velk
