#pragma once
// The frame's own windows around contents that other windows fill: the kitchen layout, the room,
// the order card and the model analysis. Each keeps its open flag bound to its close button and
// turns what the window asked for into design commands on the active document.
#include "app/app.h"

namespace velk {

// While `kitchen_layout_open`: the choices kept valid for the project, the window, the build.
void kitchen_layout_step(App& app);
// While `room_open`; closed at once without an own project.
void room_window_step(App& app);
// While `order_open`; closed at once without an own project; the working copy committed or dropped.
void order_card_step(App& app);
// While `collections_open`; closed at once without an own project.
void collections_window_step(App& app);

}  // namespace velk
