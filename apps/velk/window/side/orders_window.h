#pragma once
// The Orders window: the folder row, the search and state filter, the table of the folder's orders
// and the footer with what is left to pay. It only reads: its typed filters and its buttons go in
// its frame's intent; the frame's logic took in the folder's scan before it draws.
#include "app/any_intent.h"
#include "app/side_window_frames.h"

namespace velk {

struct App;

// The window's body over the App's rows, with the frame's search and state filter.
void show_orders_window(const App& app, OrdersFrame& frame);

// While the window is open: the window and its `intent::FinishSideWindow`.
void show_orders(const App& app, Outbox& out);

}  // namespace velk
