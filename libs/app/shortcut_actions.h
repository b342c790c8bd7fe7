#pragma once
// What each keyboard action does when its combination is pressed.
#include <string_view>

namespace velk {

struct App;

// Runs the action of that id on the App; an unknown id does nothing.
void run_shortcut(App& app, std::string_view action);

}  // namespace velk
