#pragma once
// The export menu's work: starting an export of a kind (app/export_kinds.h) on a worker, and
// saving its answer when the frame finds it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/export_kinds.h"
#include "app/frame_logic.h"

namespace velk {

struct App;

// The store file of the configuration folder as store text; an empty store when it is missing or
// cannot be read.
std::string stored_offcuts_text(const App& app);

// Asks for a place, then has the server make the document on a worker; refusals and errors go
// into the message line, progress into the status line. One export at a time.
void start_export(App& app, std::string_view kind);
// The frame's step while an export runs: saves the answer once it has come.
void finish_export(App& app, WindowRequests& requests);
// The tab of that document closes: the word of an export made from it leaves the status line (the
// export still writes its file and reports its end).
void forget_export_status_of(App& app, std::uint64_t document_serial);

}  // namespace velk
