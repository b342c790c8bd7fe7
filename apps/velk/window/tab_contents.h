#pragma once
// What each dock tab of the window draws, into the area the dock gives it. One row per tab: each
// area's drawing library gives the function of its tab; a tab whose content is not built yet
// draws one line with its title.
#include "app/any_intent.h"
#include "dock/window_tabs.h"
#include "view/scene_renderer.h"

namespace velk {

struct App;

// Draws the tab's content into the current ImGui window; an id that is no tab draws nothing. The
// central tabs' views draw with the renderer.
void draw_tab_content(const App& app, TabId tab, SceneRenderer& renderer, Outbox& out);

}  // namespace velk
