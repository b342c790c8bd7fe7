#pragma once
// What the main 3D area does with the events its views report: selection changes, a ruler point,
// or one design command run at once through the command path (one undo step per drag).
#include "view/view_event.h"

namespace velk {

struct App;

void apply_view_event(App& app, const ViewEvent& event);

}  // namespace velk
