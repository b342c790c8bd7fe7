#pragma once
// Top, bottom and side panels carved out of the window each frame, the rest left to the central
// panel. Each panel is a borderless, fixed ImGui window with the panel's margin and fill.
#include <imgui.h>

#include <optional>

#include "ui/visuals.h"

namespace velk::ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

class PanelLayout {
 public:
  explicit PanelLayout(Rect area) : free_(area) {}
  // Each takes its strip off the free area (never more than is left).
  Rect top(float height);
  Rect bottom(float height);
  Rect left(float width);
  Rect right(float width);
  // What is left.
  Rect central() const { return free_; }

 private:
  Rect free_;
};

// Begins the panel's window on the rectangle; always pair with end_panel. A panel without a fill
// shows what lies under it (the window's clear colour): one full-window fill less to render.
void begin_panel(const char* id, Rect rect, ImVec2 margin, std::optional<Rgba> fill);
void end_panel();

}  // namespace velk::ui
