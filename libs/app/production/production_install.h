#pragma once
// The production joined to an App: the frame's production steps, the export menu's entries, the
// collections window's price list and a tab's close reach it through the hooks this fills in.
namespace velk {

struct App;

void install_production(App& app);

}  // namespace velk
