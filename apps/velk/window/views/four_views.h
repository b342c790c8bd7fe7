#pragma once
// The main 3D area: its toolbar row (the 3D view's options, the four-view toggle, the fronts and
// open-doors toggles) over either the 3D view alone or the four windows "Front", "Left", "Top"
// and the 3D view, each with its maximise button. The views' events and a chosen selection
// action go out as intents, in window order.
#include "app/any_intent.h"
#include "view/scene_renderer.h"

namespace velk {

struct App;

void main_view_toolbar(const App& app, Outbox& out);

// The rectangles of the four-view layout in window order (0 top left "Front", 1 top right
// "Left", 2 bottom left "Top", 3 bottom right the 3D view): quarters, or the maximised window
// alone over the whole area, each shrunk by 1 point on every side; none for a window not shown.
struct WindowRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};
std::array<std::optional<WindowRect>, 4> four_view_rects(const WindowRect& area, bool maximised, std::uint8_t window);

void show_four_views(const App& app, SceneRenderer& gpu, Outbox& out);

}  // namespace velk
