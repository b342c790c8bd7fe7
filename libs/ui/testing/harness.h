#pragma once
// The headless harness: a Dear ImGui context of its own with the window's DejaVu fonts baked into
// a built atlas, a fixed display size and frame time, synthetic pointer, key and text input, and
// the widgets of each frame read back through the probe. No display and no OpenGL: frames are
// laid out and their draw lists made, never rendered.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/probe.h"
#include "ui/window/keys.h"

struct ImGuiContext;

namespace velk::ui::test {

struct HarnessOptions {
  float width = 1400, height = 900;
  float font_size = 14;
  double frame_seconds = 1.0 / 60;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Input for the next frames: the pointer stays where it was moved and a button stays down until
  // released; typed text and key presses go to the next frame only.
  void move(float x, float y);
  void move_to(const WidgetRecord& widget);  // the widget's centre
  void press(int button = 0);
  void release(int button = 0);
  void type(std::string_view utf8);
  void key(Key key, Modifiers modifiers = {});
  // A click on the widget at `path` of the last frame: the pointer moves to its centre, the button
  // is down for one `step` (a frame of the caller's) and up for the next.
  void click(std::string_view path, const std::function<void()>& step, int button = 0);

  // Runs one frame of `body` (between ImGui's NewFrame and Render) and returns its widgets.
  const WidgetProbe& frame(const std::function<void()>& body);
  const WidgetProbe& frames(int count, const std::function<void()>& body);

  // The widget of that path in the last frame; fails the test when it was not drawn.
  const WidgetRecord& widget(std::string_view path) const;
  // The same, none when it was not drawn.
  const WidgetRecord* find(std::string_view path) const { return probe_.find(path); }
  // Every widget of the last frame, in the order drawn.
  const std::vector<WidgetRecord>& widgets() const { return probe_.widgets(); }
  // This frame's key presses, as the window's shortcuts see them.
  KeyInput& keys() { return keys_; }
  ImGuiContext* context() const { return context_; }

 private:
  HarnessOptions options_;
  ImGuiContext* context_ = nullptr;
  WidgetProbe probe_;
  KeyInput keys_;
  std::string typed_;
  std::vector<int> keys_down_;
};

}  // namespace velk::ui::test
