#include "app/settings_changes.h"

#include "app/app.h"
#include "app/parts.h"
#include "app/platform/platform.h"
#include "app/settings_file.h"
#include "core/i18n/language.h"

namespace velk {

void sync_view_grids(App& app) {
  const ViewGrid grid{app.settings.grid.step, app.settings.grid.major, app.settings.grid.on};
  app.grid = grid;
  app.three_d_view.grid = grid;
}

Settings stored_settings(const App& app) {
  Settings stored = app.settings;
  stored.language = app.stored_language;
  return stored;
}

void save_app_settings(App& app) {
  sync_view_grids(app);
  save_settings(*app.platform, stored_settings(app), app.settings_unreadable);
}

void change_settings(App& app, const Settings& settings) {
  if (settings == app.settings) return;
  const bool new_language = settings.language != app.settings.language;
  if (new_language) {
    set_language(settings.language);
    app.stored_language = settings.language;
  }
  app.settings = settings;
  save_app_settings(app);
  // Built-in part names are made in the language of the build: the parts are built again so that
  // the tree, the views and the tables name them in the new one.
  if (new_language) refresh_parts(app);
}

}  // namespace velk
