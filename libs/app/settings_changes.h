#pragma once
// The settings' changes that the Settings window, the status bar and the shortcuts make: each is

#include "app/settings.h"
// written at once, and the views and the language follow.

namespace velk {

struct App;

// The views' grids follow the settings' grid.
void sync_view_grids(App& app);
// The settings as settings.json keeps them: the stored language in place of the one in use.
Settings stored_settings(const App& app);
// Writes the App's settings (settings_file.h) and lets the views follow them.
void save_app_settings(App& app);
// Takes the new settings: a new language becomes the current one and the stored one, and the parts
// are built again in it; anything changed is saved once.
void change_settings(App& app, const Settings& settings);

}  // namespace velk
