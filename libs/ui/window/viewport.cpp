/*
 * Runs a GLFW window with ImGui drawn on it, one frame at a time. While events are waited for or
 * polled, GLFW calls the static callbacks, which find the object through the window's user pointer
 * and leave key presses, dropped paths and a close request in its members. begin_frame hands the
 * gathered presses and paths to the coming frame, and end_frame draws it. GLFW and the OpenGL
 * context belong to the thread that runs this loop; wake is the call meant for others.
 */
#include "ui/window/viewport.h"
#include "ui/dropped_files.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include <chrono>
#include <cstring>
#include <utility>

namespace velk::ui {

namespace {
// GLFW's functions only return failure and give the reason through the callback, so the last text
// is kept here. open clears it first, so that an older message is not returned for a new failure.
std::string last_glfw_error;

void on_glfw_error(int, const char* description) { last_glfw_error = description ? description : ""; }

std::string glfw_error_or(const char* fallback) {
  return last_glfw_error.empty() ? std::string(fallback) : last_glfw_error;
}
}  // namespace

Result<std::unique_ptr<Viewport>> Viewport::open(const ViewportOptions& options) {
  // GLFW allows this before glfwInit, so a failed start has its reason recorded too.
  glfwSetErrorCallback(on_glfw_error);
  last_glfw_error.clear();
  if (!glfwInit()) return std::unexpected(glfw_error_or("the window system cannot be started"));
  // The hints apply to the next window created, so they have to come before glfwCreateWindow.
  // Version 3.3 matches the "#version 330" given to ImGui's renderer below.
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_MAXIMIZED, options.maximized ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (!window) {
    // Copied before glfwTerminate, which could report an error of its own and replace the text.
    std::string error = glfw_error_or("the window cannot be created");
    glfwTerminate();
    return std::unexpected(std::move(error));
  }
  if (options.icon && options.icon->width > 0) {
    // GLFW copies the pixels during the call and does not write to them; the cast is there because
    // GLFWimage holds a non-const pointer.
    GLFWimage image{int(options.icon->width), int(options.icon->height),
                    const_cast<unsigned char*>(options.icon->rgba.data())};
    glfwSetWindowIcon(window, 1, &image);
  }
  // The swap interval and ImGui's renderer both act on the current context, so this comes before
  // them.
  glfwMakeContextCurrent(window);
  glfwSwapInterval(options.vsync ? 1 : 0);

  auto viewport = std::unique_ptr<Viewport>(new Viewport);
  viewport->window_ = window;
  // Installed before ImGui's own callbacks, which call it after theirs.
  glfwSetWindowUserPointer(window, viewport.get());
  glfwSetKeyCallback(window, &Viewport::on_key);
  glfwSetWindowCloseCallback(window, &Viewport::on_close);
  glfwSetDropCallback(window, &Viewport::on_drop);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 330");
  return viewport;
}

// Undoes open from the end: the back ends still use the ImGui context, and the renderer deletes
// its OpenGL objects while the window's context exists. glfwTerminate ends GLFW for the whole
// process, so no second Viewport may be alive at this point.
Viewport::~Viewport() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void Viewport::wake() { glfwPostEmptyEvent(); }

void Viewport::on_key(GLFWwindow* window, int key, int, int action, int mods) {
  auto* self = static_cast<Viewport*>(glfwGetWindowUserPointer(window));
  // Repeats of a held key count as presses; releases are not recorded.
  if (self && (action == GLFW_PRESS || action == GLFW_REPEAT)) self->keys_.record(key, mods);
}

void Viewport::on_drop(GLFWwindow* window, int count, const char** paths) {
  auto* self = static_cast<Viewport*>(glfwGetWindowUserPointer(window));
  if (!self) return;
  for (int i = 0; i < count; ++i) {
    // GLFW frees the strings after the callback returns, so each one is copied into a path here.
    if (paths[i] != nullptr) self->dropped_.emplace_back(paths[i]);
  }
}

void Viewport::on_close(GLFWwindow* window) {
  auto* self = static_cast<Viewport*>(glfwGetWindowUserPointer(window));
  if (!self) return;
  self->close_requested_ = true;
  // GLFW has already set the flag when it calls this. Clearing it keeps should_close false until
  // close sets it again.
  glfwSetWindowShouldClose(window, GLFW_FALSE);
}

float Viewport::content_scale() const {
  float x = 1, y = 1;
  glfwGetWindowContentScale(window_, &x, &y);
  return x > 0 ? x : 1;
}

void Viewport::rebuild_fonts() {
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

bool Viewport::wait_for_events(RepaintScheduler& scheduler) {
  using Clock = RepaintScheduler::Clock;
  // Waiting first, then the wait time: a request from another thread in between still wakes.
  scheduler.set_waiting(true);
  const Clock::time_point start = Clock::now();
  const auto wait = scheduler.wait_time(start);
  bool early = false;
  // No wait time means that no frame is due, so only an event can end the wait. When a frame is
  // due already, the poll leaves early false even if it found input.
  if (!wait) {
    glfwWaitEvents();
    early = true;
  } else if (*wait > Clock::duration::zero()) {
    glfwWaitEventsTimeout(std::chrono::duration<double>(*wait).count());
    // The timed wait does not tell why it ended, so the clock decides: of a 16 ms wait, coming
    // back after 5 ms is early and after 16 ms is not.
    early = Clock::now() < start + *wait;
  } else {
    glfwPollEvents();
  }
  scheduler.set_waiting(false);
  scheduler.frame_started(Clock::now());
  return early;
}

void Viewport::begin_frame() {
  // A picture nobody took last frame is replaced here. A moved-from optional still holds a value,
  // so read_back_ has to be reset or an emptied picture would be delivered next time.
  event_ = std::move(read_back_);
  read_back_.reset();
  keys_.start_frame();
  // The exchange leaves an empty list behind, so a drop reaches one frame only.
  set_dropped_files(std::exchange(dropped_, {}));
  ImGui_ImplOpenGL3_NewFrame();
  // Once the font texture is on the GPU, the atlas's pixels and its copies of the font files go:
  // a new scale builds the atlas again from the files.
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  if (atlas.TexPixelsAlpha8 || atlas.TexPixelsRGBA32) {
    atlas.ClearTexData();
    atlas.ClearInputData();
  }
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
}

void Viewport::end_frame(Rgba clear) {
  ImGui::Render();
  int width = 0, height = 0;
  // Asked for in pixels, which differ from the window's own units on some HiDPI screens.
  glfwGetFramebufferSize(window_, &width, &height);
  glViewport(0, 0, width, height);
  const ImVec4 c = to_imvec4(clear);
  glClearColor(c.x, c.y, c.z, c.w);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (screenshot_requested_) {
    screenshot_requested_ = false;
    // Read before the swap, after which the back buffer's contents are undefined. With a
    // framebuffer of zero size the picture is empty but is still delivered.
    read_back_ = read_framebuffer(width, height);
  }
  glfwSwapBuffers(window_);
}

std::optional<Picture> Viewport::take_screenshot_event() {
  std::optional<Picture> p = std::move(event_);
  event_.reset();
  return p;
}

void Viewport::close() {
  close_requested_ = false;
  glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

bool Viewport::should_close() const { return glfwWindowShouldClose(window_); }

Picture read_framebuffer(int width, int height) {
  Picture p;
  if (width <= 0 || height <= 0) return p;
  p.width = static_cast<std::uint32_t>(width);
  p.height = static_cast<std::uint32_t>(height);
  const std::size_t row = std::size_t(width) * 4;
  std::vector<std::uint8_t> bottom_up(row * std::size_t(height));
  // Packs the rows with no padding, as the row size computed above assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  p.rgba.resize(bottom_up.size());
  for (int y = 0; y < height; ++y) {
    // OpenGL's first row is the lowest: of 3 rows, row 0 of the picture is copied from row 2.
    std::memcpy(&p.rgba[std::size_t(y) * row], &bottom_up[std::size_t(height - 1 - y) * row], row);
  }
  // The window is opaque on screen; what the framebuffer keeps in alpha is not what is seen.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

}  // namespace velk::ui
