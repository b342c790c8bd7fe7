#pragma once
// The script window: a live run's forms drawn every frame with "Apply" and "Undo", or the outcome
// of a finished run. The user's presses and changes of a frame reach the run when the window's
// intent is applied, after it is drawn, so the forms never change halfway through a frame.
#include <vector>

#include "app/any_intent.h"
#include "app/script_window.h"
#include "core/json/value.h"

namespace velk {

struct App;

// Draws one control description and its children; appends what the user did to `events`.
void show_script_form(const json::Value& control, std::vector<ScriptFormEvent>& events);

// The script window's part of the frame, while it is not closed: the forms the run showed after
// its last step, and an `intent::FinishSideWindow` that advances the run.
void show_script_window(const App& app, Outbox& out);

}  // namespace velk
