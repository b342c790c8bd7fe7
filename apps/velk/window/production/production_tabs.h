#pragma once
// The "Cutting" and "Parts" tabs: each draws into the area the dock gives it, reads the App and
// writes intents.
#include "app/any_intent.h"
#include "core/production/job.h"

namespace velk {

struct App;

// The cutting maps of the active document: the sheet settings, the store checkbox and button,
// the sheet row, the parts that fit no sheet and a drawing of the chosen sheet.
void draw_cutting_tab(const App& app, Outbox& out);

// Every part of the active document in a table that scrolls both ways.
void draw_parts_tab(const App& app, Outbox& out);

// The header row and one row per part into the current table of ten columns; only the rows on
// screen are made.
void parts_list_rows(const Job& job);

}  // namespace velk
