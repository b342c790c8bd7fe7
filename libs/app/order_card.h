#pragma once
// What the frame does with the order card's working copy (order_edit.h) after the card is drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/intent.h"
#include "app/order_edit.h"

namespace velk {

// A copy of the active document's order to edit; none for a read-only model.
std::optional<OrderEdit> start_order_edit(App& app);

// After the card was drawn: while it stays open, a queued "order.set" drops the copy (the card
// reads the project again); once closed, an edited copy of the active document's order is queued
// as "order.set". A copy of another document is dropped, never applied to the tab now active.
// Then the queue runs front to back.
void finish_order_card(App& app, bool open, std::vector<intent::RunCommand> queue);

}  // namespace velk
