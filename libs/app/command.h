#pragma once
// The one path by which the window runs a design command on the active document: menus,
// shortcuts, the toolbar, panels, views, editors, the window link and the chat all come here, so
// each edit is one undo step of the same history.
#include <string_view>

#include "app/command_params.h"
#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

struct App;

// Runs the command on the active project's history, writes its "[command]" or "[error]" line,
// marks the document changed (unless the command only reads), clears or sets the window message
// and rebuilds the parts. A read-only Bazis model refuses every command with a diagnostic line
// and leaves the window message alone. The lines write the parameters in the order the caller
// put them.
Result<json::Value> run_document_command(App& app, std::string_view name, CommandParams params);

// Whether the toolbar, the menus and the shortcuts offer the command on the active document: an
// own project (not a Bazis model) on whose history it can run now (undo and redo with a step).
bool command_enabled(const App& app, std::string_view name);

}  // namespace velk
