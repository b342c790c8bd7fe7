#pragma once
// The app harness: the real frame on an App with a fake platform, inside the headless ImGui
// harness, with a window whose close requests and closes the test sees.
#include <chrono>
#include <optional>

#include "app/testing/fake_platform.h"
#include "ui/testing/harness.h"
#include "velk/window/app_libraries.h"
#include "velk/window/frame.h"
#include "velk/window/window_commands.h"

namespace velk::test {

struct ScriptedWindow final : WindowCommands {
  bool close_asked = false;  // the user's close button, until the frame answers it
  int closes = 0, cancelled_closes = 0, screenshots_asked = 0;
  std::optional<std::chrono::steady_clock::duration> repaint_within;
  ui::KeyInput* keys = nullptr;  // the harness's
  ui::KeyInput* key_input() override { return keys; }
  void request_screenshot() override { ++screenshots_asked; }
  std::optional<ui::Picture> take_screenshot_event() override { return std::nullopt; }
  void close() override { ++closes; close_asked = false; }
  bool close_requested() const override { return close_asked; }
  void cancel_close() override { ++cancelled_closes; close_asked = false; }
  void request_repaint(std::chrono::steady_clock::duration after) override {
    if (!repaint_within || after < *repaint_within) repaint_within = after;
  }
};

struct AppHarness {
  FakeApp fake;
  ui::test::Harness ui;
  ScriptedWindow window;
  // What the frame draws with: no GPU and a library without folders, unless a test gives its own.
  NoSceneRenderer no_gpu;
  TextureState no_textures;
  SceneRenderer* renderer = &no_gpu;
  TextureState* textures = &no_textures;

  // The window's App has its account, its chat and its production, as the program's does.
  AppHarness() {
    window.keys = &ui.keys();
    install_app_libraries(fake.app);
  }
  App& app() { return fake.app; }
  // One frame of the window: what it applied; the widgets are in `ui`.
  FrameReport frame() {
    FrameReport report;
    window.repaint_within.reset();
    ui.frame([&] { report = run_frame(fake.app, window, resources(), [](FrameJob) {}); });
    return report;
  }
  FrameResources resources() { return {.renderer = *renderer, .textures = *textures}; }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // A press and a release over the widget of the last frame, in two frames; the second's report.
  FrameReport click(std::string_view path) {
    ui.move_to(ui.widget(path));
    ui.press();
    frame();
    ui.release();
    return frame();
  }
};

}  // namespace velk::test
