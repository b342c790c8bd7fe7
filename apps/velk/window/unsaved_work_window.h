#pragma once
// The "Unsaved work" window: the recovery copies found at start, each to open or delete.
#include <chrono>

#include "app/any_intent.h"

namespace velk {

struct App;

// Drawn while the App holds recovered copies; `now` dates their ages.
void draw_unsaved_work(const App& app, Outbox& out, std::chrono::system_clock::time_point now);

}  // namespace velk
