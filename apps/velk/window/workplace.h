#pragma once
// The frame's panels: the strips at the top and bottom and the central area between them, which
// holds the start page (with the assistant beside it) or the dock.
#include "app/any_intent.h"
#include "ui/panels.h"
#include "view/scene_renderer.h"

namespace velk {

struct App;

// Points: the panels grow with the interface scale.
inline constexpr float toolbar_height = 34;
inline constexpr float menu_height = 24;  // at least 20: the menu bar and its margins
inline constexpr float tab_strip_height = 26;
inline constexpr float status_height = 24;
inline constexpr float start_chat_width = 420;

struct WindowPanels {
  ui::Rect toolbar, menu, doc_tabs, status, central;
};
// The panels of a display of that size (pixels) at an interface scale.
WindowPanels window_panels(float width, float height, float scale = 1);

// Each draws its panel into the current ImGui frame over the whole display.
void draw_toolbar(const App& app, Outbox& out);
// The menu panel; its content is `draw_menu_bar`.
void draw_menu_panel(const App& app, Outbox& out);
void draw_document_tabs(const App& app, Outbox& out);
void draw_status_bar(const App& app, Outbox& out);
// The start page or the dock; the views draw with the renderer.
void draw_workplace(const App& app, SceneRenderer& renderer, Outbox& out);

}  // namespace velk
