#pragma once
// What the frame does with the order card's working copy (order_edit.h) after the card is drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/order_edit.h"
#include "app/window_intents.h"

namespace velk {

// A copy of the active document's order to edit; none for a read-only model. The first gives the
// document its serial; the second, for the drawing, keeps the serial it has (0 until one is given).
std::optional<OrderEdit> start_order_edit(App& app);
std::optional<OrderEdit> order_edit_copy(const App& app);

// After the card was drawn: a copy of another document is dropped, never applied to the tab now
// active; once closed, an edited copy is queued as "order.set". Then the queue runs front to back.
// A card saved by its "order.set" is read from the project again; a card the command refused keeps
// the user's edits (and the card stays open when it was being closed), the reason in the message.
void finish_order_card(App& app, bool open, std::vector<intent::RunCommand> queue);

}  // namespace velk
