/*
 * Draws two toggle buttons that show the app's current flags. A click changes no flag here: it
 * puts an intent in the outbox, and the button looks different only once that has been applied and
 * the next frame reads the flag again.
 */
#include "velk/window/views/view_toggles.h"

#include "app/app.h"
#include "app/window_intents.h"
#include "core/i18n/message.h"
#include "ui/icon_buttons.h"

namespace velk {

namespace {
constexpr float view_toggle_size = 26;
constexpr ui::IconKind fronts_icon = 36, open_doors_icon = 47;
}  // namespace

void toggle_fronts_button(const App& app, Outbox& out) {
  if (ui::icon_toggle(fronts_icon, view_toggle_size, msg("Doors and fronts: show or hide (hide to look inside)").data(),
                      app.fronts_shown)
          .clicked)
    out.push_back(intent::ToggleFronts{});
}

void toggle_open_doors_button(const App& app, Outbox& out) {
  if (ui::icon_toggle(open_doors_icon, view_toggle_size,
                      msg("Open doors and drawers (O): see that nothing hits — parts that do turn red").data(),
                      app.openings_open)
          .clicked)
    out.push_back(intent::ToggleOpenDoors{});
}

}  // namespace velk
