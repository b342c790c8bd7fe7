#pragma once
// The frame's own windows around contents that other windows fill: the kitchen layout, the room,
// the order card and the collections. Each draws from the App while its flag is set and puts one
// `intent::FinishSideWindow` with what it did: its open state from its close button, its edits
// and its commands for the active document. A window without an own project asks to close.
#include "app/any_intent.h"

namespace velk {

struct App;

// The choices kept valid for the project (on the frame's copy), the rows, the build.
void show_kitchen_layout(const App& app, Outbox& out);
void show_room(const App& app, Outbox& out);
// The working copy made on the card's first frame; committed or dropped when applied.
void show_order_card_window(const App& app, Outbox& out);
void show_collections(const App& app, Outbox& out);

}  // namespace velk
