#pragma once
// The Orders window: the folder row, the search and state filter, the table of the folder's orders
// and the footer with what is left to pay. It only reads: its buttons become requests the frame
// carries out after drawing.
#include <optional>
#include <string>

#include "app/app.h"

namespace velk {

// The window's body over the App's orders state (the search and the state filter are edited in
// place); the buttons fill `requests`.
void show_orders_window(App& app, OrdersRequests& requests);

// While `orders_open`: takes in the scan, draws the window, then carries out its requests.
void orders_window_step(App& app);

}  // namespace velk
