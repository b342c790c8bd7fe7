#pragma once
// The order card's body: the card's ten fields on the working copy, its save row, the state row
// and history, the services and payments with their rows for a new one, and the money figures.
// Each button queues its design command; the frame runs the queue after the window.
#include <vector>

#include "app/app.h"
#include "app/intent.h"

namespace velk {

// Draws the card of `project` (the active document's) and fills the working copy on its first frame.
void show_order_card(App& app, const Project& project, std::vector<intent::RunCommand>& queue);

}  // namespace velk
