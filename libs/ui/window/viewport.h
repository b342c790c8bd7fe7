#pragma once
// The native window with its OpenGL 3.3 core context and ImGui on it (GLFW and OpenGL 3 back
// ends), and the commands the window gives its frames: close, and a picture of the window.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.h"
#include "ui/window/keys.h"
#include "ui/picture.h"
#include "ui/repaint.h"
#include "ui/visuals.h"

struct GLFWwindow;

namespace velk::ui {

struct ViewportOptions {
  std::string title;
  std::string app_id;  // the X11 class and instance name
  bool maximized = false;
  int width = 1400, height = 900;  // the inner size when not maximized
  std::optional<Picture> icon;
  bool vsync = true;
};

class Viewport {
 public:
  // Opens the window and makes an ImGui context on it (no ini file: default sizes every start);
  // the GLFW error text when there is no display or no usable OpenGL.
  static Result<std::unique_ptr<Viewport>> open(const ViewportOptions& options);
  ~Viewport();
  Viewport(const Viewport&) = delete;
  Viewport& operator=(const Viewport&) = delete;

  // Waits for input until the scheduler's next frame is due, or polls when one is due already.
  // True when the wait ended before the frame was due: input (or a wake) came.
  bool wait_for_events(RepaintScheduler& scheduler);
  // Starts ImGui's frame; delivers the picture read back at the end of the previous frame.
  void begin_frame();
  // Renders on the fill colour, reads the picture back when one was asked for, and shows the frame.
  void end_frame(Rgba clear);

  // A picture of the window, read after this frame renders and delivered with the next one.
  void request_screenshot() { screenshot_requested_ = true; }
  // This frame's picture, once (the screenshot event).
  std::optional<Picture> take_screenshot_event();

  // This frame's key presses, for shortcuts to consume.
  KeyInput& keys() { return keys_; }
  // The screen's scale for the window (HiDPI), 1 on an ordinary screen.
  float content_scale() const;
  // Bakes the fonts again (after the atlas changed, as a new interface scale does); between frames.
  void rebuild_fonts();

  // The user asked the window to close (its close button): the window stays open until the
  // program agrees with close(), or forgets the request with cancel_close().
  bool close_requested() const { return close_requested_; }
  void cancel_close() { close_requested_ = false; }
  // The program's own close: no request, the loop ends after this frame.
  void close();
  bool should_close() const;
  GLFWwindow* handle() const { return window_; }
  // Wakes the loop from any thread.
  static void wake();

 private:
  Viewport() = default;
  GLFWwindow* window_ = nullptr;
  static void on_key(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void on_close(GLFWwindow* window);
  static void on_drop(GLFWwindow* window, int count, const char** paths);
  bool close_requested_ = false;
  KeyInput keys_;
  bool screenshot_requested_ = false;
  std::optional<Picture> read_back_, event_;
  std::vector<std::filesystem::path> dropped_;  // dropped since the last frame began
};

// The framebuffer's pixels (bottom-up in OpenGL) as a picture from the top, alpha set to 255.
Picture read_framebuffer(int width, int height);

}  // namespace velk::ui
