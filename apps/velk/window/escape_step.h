#pragma once
// The frame's Escape: the toolkit's facts handed to `escape_step`, the toolkit's part of the step
// (the held item let go, the topmost popup closed) done here, the App's part sent as an intent.
#include "app/any_intent.h"

namespace velk {

struct App;

// True when an Escape pressed in this frame did something: the frame then shows the outcome at
// once. The key is then hidden from the widgets drawn later.
bool run_escape(const App& app, Outbox& out);

}  // namespace velk
