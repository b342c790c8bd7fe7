#pragma once
// What the frame steps ask of the window: pictures, closing, more frames. The window implements
// it over the toolkit; tests give a fake.
#include <chrono>
#include <optional>

#include "ui/picture.h"
#include "ui/window/keys.h"

namespace velk {

class WindowCommands {
 public:
  virtual ~WindowCommands() = default;
  virtual void request_screenshot() = 0;
  // The picture that arrived with this frame, once.
  virtual std::optional<ui::Picture> take_screenshot_event() = 0;
  // The program's own close: nothing is asked of the user (a recorded demo that ends does not stop
  // at the question about unsaved changes).
  virtual void close() = 0;
  // The user asked the window to close; it stays open until close() or cancel_close().
  virtual bool close_requested() const = 0;
  virtual void cancel_close() = 0;
  virtual void request_repaint(std::chrono::steady_clock::duration after) = 0;
  // This frame's key presses, for the shortcuts and the Settings window's capture; none when the
  // window has no keyboard.
  virtual ui::KeyInput* key_input() { return nullptr; }
};

}  // namespace velk
