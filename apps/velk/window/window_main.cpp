#include "velk/window/window_main.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "app/chat/chat_state.h"
#include "app/platform/native_platform.h"
#include "app/platform/platform.h"
#include "app/three_d_view.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/link/link_path.h"
#include "core/link/link_server.h"
#include "ui/window/gl_picture_textures.h"
#include "ui/window/viewport.h"
#include "velk/window/frame.h"
#include "velk/window/icon.h"
#include "velk/window/look.h"
#include "velk/window/start_options.h"
#include "velk/window/texture_picker.h"
#include "velk/window/textures.h"
#include "velk/window/window_commands.h"
#include "view/gl/gl_scene_renderer.h"

namespace velk {

namespace {
using namespace std::chrono_literals;

class ViewportCommands final : public WindowCommands {
 public:
  ViewportCommands(ui::Viewport& viewport, ui::RepaintScheduler& scheduler) : viewport_(viewport), scheduler_(scheduler) {}
  void request_screenshot() override { viewport_.request_screenshot(); }
  std::optional<ui::Picture> take_screenshot_event() override { return viewport_.take_screenshot_event(); }
  void close() override { viewport_.close(); }
  bool close_requested() const override { return viewport_.close_requested(); }
  void cancel_close() override { viewport_.cancel_close(); }
  void request_repaint(std::chrono::steady_clock::duration after) override { scheduler_.request_repaint(after); }
  ui::KeyInput* key_input() override { return &viewport_.keys(); }

 private:
  ui::Viewport& viewport_;
  ui::RepaintScheduler& scheduler_;
};

ui::ViewportOptions window_options(const App& app) {
  ui::ViewportOptions o;
  o.title = "VELK";
  o.app_id = "velk";
  // Pictures of the window are always the same size; a desktop start fills the screen.
  o.maximized = !app.screenshot_path && !app.demo.record_folder;
  o.width = 1400;
  o.height = 900;
  const auto png = window_icon_png();
  o.icon = ui::decode_picture({reinterpret_cast<const char*>(png.data()), png.size()});
  return o;
}
}  // namespace

int run_window(std::span<const std::string> args, std::ostream& err) {
  std::shared_ptr<Platform> platform = make_native_platform();
  // Finding the settings' folder moves the folder of an earlier product name into place.
  (void)platform->config_folder();
  App app = make_app(args, platform);
  // Workers wake the frame once the window is there; one that ends before has its answer taken
  // by the first frames, which run whatever comes.
  auto window_open = std::make_shared<std::atomic<bool>>(false);
  app.wake_frame = [window_open] {
    if (*window_open) ui::Viewport::wake();
  };
  // A large project's 3D view is built on workers while the window opens, not after.
  if (app.main_view == MainView::ThreeD) refresh_three_d_view(app);
  *app.chat = load_chat_state(platform->config_folder(), platform->load_login());
  // The texture folders are the settings'.
  app.texture_library.folders = app.settings.texture_dirs;
  TextureState textures(app.texture_library.folders);
  Result<std::unique_ptr<ui::Viewport>> opened = ui::Viewport::open(window_options(app));
  if (!opened) {
    err << translate(fmt::format(msg("the window cannot open: {}"), opened.error())) << '\n';
    return 1;
  }
  ui::Viewport& viewport = **opened;
  *window_open = true;
  install_look_and_fonts();
  // The stored interface scale, applied between frames; a picture of the window keeps the
  // toolkit's own size.
  const bool keep_toolkit_scale = screenshot_pending(app);
  float shown_scale = 1;
  // `velk mcp` and the user's other programs reach this window; a picture's run serves nobody.
  // The socket goes with the window.
  std::unique_ptr<LinkServer> link;
  if (!screenshot_pending(app))
    link = start_window_link(link_name(), [] { ui::Viewport::wake(); }, app.link_requests.sender());
  ui::RepaintScheduler scheduler(&ui::Viewport::wake);
  ViewportCommands commands(viewport, scheduler);
  const ui::Rgba clear = dark_visuals().window_fill;
  // The views' GPU objects live with the loop; without a usable GPU the views say so.
  Result<std::unique_ptr<GlSceneRenderer>> gpu = GlSceneRenderer::create();
  // Without one the views never take in what their workers build.
  if (!gpu) release_view_scenes(app);
  NoSceneRenderer no_gpu;
  const FrameResources resources{.renderer = gpu ? static_cast<SceneRenderer&>(**gpu) : no_gpu, .textures = textures};
  // Thumbnails go with the loop, before the GL context does.
  ui::GlPictureTextures thumbnails;
  ui::PictureTexturesScope lend_thumbnails(thumbnails);

  // ImGui settles hover and layout a frame or two after the input that changed them.
  int settle_frames = 2;
  while (!viewport.should_close()) {
    if (settle_frames > 0) {
      scheduler.request_repaint(0ms);
      --settle_frames;
    }
    const bool woken_early = viewport.wait_for_events(scheduler);
    if (woken_early) settle_frames = 2;
    if (const float wanted = app.settings.scale; !keep_toolkit_scale && wanted != shown_scale && wanted > 0) {
      install_look_and_fonts(wanted);
      viewport.rebuild_fonts();
      shown_scale = wanted;
    }
    viewport.begin_frame();
    run_frame(app, commands, resources);
    // Pictures still on their way are taken in by the frames that follow.
    if (gpu && (*gpu)->pictures_pending()) scheduler.request_repaint(16ms);
    viewport.end_frame(clear);
  }
  // A running assistant turn is stopped and waited for before the window's state goes.
  end_chat_workers(app);
  wait_for_frame_writers(10s);
  return app.exit_status;
}

}  // namespace velk
