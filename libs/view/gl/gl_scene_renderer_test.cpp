#include "view/gl/gl_scene_renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/util/testing/own_x_server.h"
#include "core/util/testing/test_folder.h"
#include "ui/window/viewport.h"
#include "view/camera.h"
#include "view/scene_refresh.h"

namespace velk {
namespace {

struct Rgb {
  int r, g, b;
};

class GlRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Started by the first test that draws, not when the tests are only listed.
    static const test::OwnXServer display("1280x1024x24");
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", display.name().c_str(), 1);
    auto opened = ui::Viewport::open({.title = "test", .app_id = "velk-test", .width = 64, .height = 64, .vsync = false});
    ASSERT_TRUE(opened) << opened.error();
    window_ = std::move(*opened);
    auto made = GlSceneRenderer::create();
    ASSERT_TRUE(made) << made.error();
    renderer_ = std::move(*made);
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
  }

  // The view's frame drawn, its texture's pixel at (x, y) counted from the bottom left.
  std::uint64_t draw(ViewState& view, std::span<const BuiltPart> parts, float width, float height) {
    const bool camera_set = view.fitted;  // the first mesh asks for a fit
    refresh_view_mesh(view, parts, 1, {}, true);
    view.fitted = camera_set;
    refresh_view_scene(view, parts, {}, {0, 0, 0});
    frame_ = plan_view_frame(view, width, height, 1);
    return renderer_->render({.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision,
                              .frame = &*frame_, .textures = view.textures});
  }
  static std::pair<int, int> texture_size(std::uint64_t texture) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    return {w, h};
  }
  static Rgb pixel(std::uint64_t texture, int x, int y) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
    std::uint8_t rgba[4]{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return {rgba[0], rgba[1], rgba[2]};
  }

  std::unique_ptr<ui::Viewport> window_;
  std::unique_ptr<GlSceneRenderer> renderer_;
  std::optional<ViewFrame> frame_;
};

::testing::AssertionResult near(Rgb g, Rgb w) {
  if (std::abs(g.r - w.r) <= 1 && std::abs(g.g - w.g) <= 1 && std::abs(g.b - w.b) <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << g.r << ", " << g.g << ", " << g.b << ") for (" << w.r << ", " << w.g
                                       << ", " << w.b << ")";
}
#define EXPECT_RGB_NEAR(got, want) EXPECT_TRUE(near(got, want))

// Looking at the front at 1 mm a pixel with the target half a pixel off the origin, millimetre x
// falls on the centre of column x + 199 of a 400 pixel view, and y likewise.
ViewState front_view_at_a_millimetre_a_pixel() {
  ViewState view = new_view_state("Front", 0, 0);
  view.camera.target = {0.5f, 0.5f, 0};
  view.camera.scale = 1;
  view.fitted = true;
  return view;
}

TEST_F(GlRenderer, AnEmptyViewShowsTheBackgroundAndTheGridLines) {
  ViewState view = front_view_at_a_millimetre_a_pixel();
  const std::uint64_t texture = draw(view, {}, 400, 400);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(frame_->grid.grid[2], 2);  // a wall grid seen from the front
  auto at = [&](int x_mm, int y_mm) { return pixel(texture, x_mm + 199, y_mm + 199); };
  EXPECT_RGB_NEAR(at(5, 55), (Rgb{34, 40, 47}));
  EXPECT_RGB_NEAR(at(-35, 25), (Rgb{34, 40, 47}));
  EXPECT_RGB_NEAR(at(10, 55), (Rgb{49, 57, 70}));
  EXPECT_RGB_NEAR(at(35, -20), (Rgb{49, 57, 70}));
  EXPECT_RGB_NEAR(at(100, 55), (Rgb{69, 80, 96}));
  EXPECT_RGB_NEAR(at(35, -100), (Rgb{69, 80, 96}));
  // The toolkit's state is left as it was.
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(GlRenderer, TargetsAreNeverEmptyAndKeepTheirTextureThroughAResize) {
  ViewState view = front_view_at_a_millimetre_a_pixel();
  const std::uint64_t none = draw(view, {}, 0, 0);
  EXPECT_EQ(texture_size(none), std::pair(1, 1));
  const std::uint64_t first = draw(view, {}, 120, 80);
  EXPECT_EQ(texture_size(first), std::pair(120, 80));
  const std::uint64_t resized = draw(view, {}, 300, 200);
  EXPECT_EQ(resized, first);
  EXPECT_EQ(texture_size(resized), std::pair(300, 200));
}

TEST_F(GlRenderer, AFrameLikeTheLastIsNotDrawnAgain) {
  ViewState view = front_view_at_a_millimetre_a_pixel();
  const std::uint64_t texture = draw(view, {}, 100, 100);
  // Paint the texture over: only a frame that is drawn again brings the view back.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  EXPECT_RGB_NEAR(pixel(draw(view, {}, 100, 100), 5, 5), (Rgb{255, 0, 255}));
  view.camera.target.x += 3;
  EXPECT_RGB_NEAR(pixel(draw(view, {}, 100, 100), 5, 5), (Rgb{34, 40, 47}));
}

TEST_F(GlRenderer, AReleasedViewIsDrawnAnewWithItsBuffersAndTargets) {
  ViewState view = front_view_at_a_millimetre_a_pixel();
  view.grid.shown = false;
  draw(view, {}, 100, 100);
  renderer_->release(0);
  renderer_->release(7);  // a view that never drew
  const std::uint64_t texture = draw(view, {}, 100, 100);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(texture_size(texture), std::pair(100, 100));
  EXPECT_RGB_NEAR(pixel(texture, 5, 5), (Rgb{34, 40, 47}));
}

BuiltPart front_board(std::string material) {
  BuiltPart p;
  p.frame = Frame{{-100, -100, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  p.material = std::move(material);
  p.thickness = 16;
  p.segs = {SegLine{{0, 0}, {200, 0}}, SegLine{{200, 0}, {200, 200}}, SegLine{{200, 200}, {0, 200}},
            SegLine{{0, 200}, {0, 0}}};
  return p;
}

TEST_F(GlRenderer, AMaterialPictureColoursItsFacesAndAFailedOneDrawsWhite) {
  test::TestFolder dir;
  const std::string red = (dir / "red.png").string();
  std::vector<std::uint8_t> pixels;
  for (int k = 0; k < 16; ++k) pixels.insert(pixels.end(), {255, 0, 0, 255});
  ASSERT_TRUE(stbi_write_png(red.c_str(), 4, 4, 4, pixels.data(), 16));
  struct Case {
    std::string path;
    Rgb want;
  };
  for (const Case& c : {Case{red, {255, 0, 0}}, Case{(dir / "missing.png").string(), {255, 255, 255}},
                        Case{dir.path().string(), {255, 255, 255}}}) {
    ViewState view = front_view_at_a_millimetre_a_pixel();
    view.mode = DisplayMode::Textured;
    view.grid.shown = false;
    view.textures = {{"Decor", c.path, 1000, 1000}};
    const std::vector<BuiltPart> parts{front_board("Decor")};
    std::uint64_t texture = draw(view, parts, 400, 400);
    // The picture arrives from the worker a few frames later; until then the face is white.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (renderer_->pictures_pending() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      texture = draw(view, parts, 400, 400);
    }
    texture = draw(view, parts, 400, 400);
    EXPECT_RGB_NEAR(pixel(texture, 230, 170), c.want) << c.path;
  }
}

// The GPU keeps the scene once it holds it: the lists may go, and later frames draw the same.
TEST_F(GlRenderer, AViewDrawsFromItsBuffersOnceTheSceneListsAreGone) {
  ViewState view = front_view_at_a_millimetre_a_pixel();
  view.grid.shown = false;
  const std::vector<BuiltPart> parts{front_board("Oak")};
  EXPECT_FALSE(renderer_->holds(0, view.scene_revision + 1));
  const Rgb drawn = pixel(draw(view, parts, 400, 400), 230, 170);
  ASSERT_TRUE(renderer_->holds(0, view.scene_revision));
  release_scene_lists(*view.scene);
  EXPECT_TRUE(view.scene->vertices.empty());
  view.camera.target.x += 1;  // a frame drawn anew
  frame_ = plan_view_frame(view, 400, 400, 1);
  const std::uint64_t texture = renderer_->render({.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision,
                                                   .frame = &*frame_, .textures = view.textures});
  EXPECT_RGB_NEAR(pixel(texture, 229, 170), drawn);
  EXPECT_GT(drawn.r, 150);  // the board, not the backdrop
}

// The picture reads the samples only where the scene can reach: a part an edit moves out of there
// (the GPU taking only the patch) shows at its new place, and its old place is the backdrop again.
TEST_F(GlRenderer, APartAPatchMovesOutOfWhereTheSceneReachedShowsAtItsNewPlace) {
  ViewState view = front_view_at_a_millimetre_a_pixel();
  view.grid.shown = false;
  // The first board moves from millimetres −100…100 to 120…320; four others stay at −190…10, so
  // that the patch is a small share of the scene.
  std::vector<BuiltPart> parts(5, front_board("Oak"));
  for (std::size_t k = 1; k < parts.size(); ++k) parts[k].frame->origin = {-190, -190, 0};
  const auto before = std::make_shared<const std::vector<BuiltPart>>(parts);
  parts[0].frame->origin = {120, 120, 0};
  const auto after = std::make_shared<const std::vector<BuiltPart>>(parts);
  bool patched = false;
  auto render = [&](const std::shared_ptr<const std::vector<BuiltPart>>& parts, std::uint64_t revision) {
    const bool camera_set = view.fitted;
    refresh_shared_view_mesh(view, parts, revision, {}, true);
    view.fitted = camera_set;
    refresh_view_scene(view, *parts, {}, {0, 0, 0});
    patched = view.scene_uploads.has_value();
    frame_ = plan_view_frame(view, 400, 400, 1);
    const std::uint64_t texture =
        renderer_->render({.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision, .frame = &*frame_,
                           .textures = view.textures, .uploads = view.scene_uploads ? &*view.scene_uploads : nullptr});
    view.scene_uploads.reset();
    return texture;
  };
  std::uint64_t texture = render(before, 1);
  const Rgb board = pixel(texture, 249, 249), backdrop = pixel(texture, 349, 349);  // millimetres 50 and 150
  EXPECT_GT(board.r, 150);
  texture = render(after, 2);
  ASSERT_TRUE(patched);
  EXPECT_RGB_NEAR(pixel(texture, 349, 349), board);
  EXPECT_RGB_NEAR(pixel(texture, 249, 249), backdrop);
}

TEST_F(GlRenderer, AHoleShowsItsRedEndOnTheFaceItIsDrilledInFromEveryOpaqueModeAndAngle) {
  // One hole drilled into the front face and one into the back face, 20 mm across, 10 mm deep.
  BuiltPart board = front_board("Oak");
  board.holes = {Hole{{60, 100, 16}, {0, 0, -1}, 20, 10}, Hole{{140, 100, 0}, {0, 0, 1}, 20, 10}};
  const std::vector<BuiltPart> parts{board};
  struct Case { DisplayMode mode; float yaw, pitch; };
  for (const Case& c : {Case{DisplayMode::HiddenLinesRemoved, 0, 0}, Case{DisplayMode::HiddenLinesThin, 0, 0},
                        Case{DisplayMode::Textured, 0, 0}, Case{DisplayMode::HiddenLinesRemoved, 0.5f, 0.3f},
                        Case{DisplayMode::HiddenLinesRemoved, -0.6f, -0.4f}}) {
    ViewState view = front_view_at_a_millimetre_a_pixel();
    view.mode = c.mode;
    view.grid.shown = false;
    view.camera.yaw = c.yaw;
    view.camera.pitch = c.pitch;
    const std::uint64_t texture = draw(view, parts, 400, 400);
    const CameraAxes axes = camera_axes(view.camera);
    // The pixel under a point of the model, counted from the bottom left.
    const auto under = [&](Vec3 p) {
      const Vec3 d{p.x - view.camera.target.x, p.y - view.camera.target.y, p.z - view.camera.target.z};
      const auto along = [&](Vec3 a) { return d.x * a.x + d.y * a.y + d.z * a.z; };
      return pixel(texture, int(std::floor(along(axes.right) + 200)), int(std::floor(along(axes.up) + 200)));
    };
    const Rgb front = under(Vec3{-40, 0, 16.2f}), back = under(Vec3{40, 0, 16});
    EXPECT_GT(front.r, 150) << int(c.mode) << " " << c.yaw;
    EXPECT_LT(front.g, 60) << int(c.mode) << " " << c.yaw;
    // The other hole lies inside the board: its face is the board's grey.
    EXPECT_LT(std::abs(back.r - back.g), 40) << int(c.mode) << " " << c.yaw;
    EXPECT_GT(back.g, 60) << int(c.mode) << " " << c.yaw;
    // Drawn by its caps, as it is when under a pixel across, it shows the same.
    frame_->hole_detail = 30;
    const std::uint64_t capped = renderer_->render({.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision,
                                                    .frame = &*frame_, .textures = view.textures});
    EXPECT_RGB_NEAR(under(Vec3{-40, 0, 16.2f}), front) << int(c.mode) << " " << c.yaw;
    EXPECT_RGB_NEAR(under(Vec3{40, 0, 16}), back) << int(c.mode) << " " << c.yaw;
    EXPECT_EQ(capped, texture);
  }
}

TEST(PictureLoading, ReadsOnlyRegularPictureFilesAndFitsTheGpusLimit) {
  test::TestFolder dir;
  const std::string wide = (dir / "wide.png").string();
  std::vector<std::uint8_t> pixels(std::size_t(64) * 16 * 4, 200);
  ASSERT_TRUE(stbi_write_png(wide.c_str(), 64, 16, 4, pixels.data(), 64 * 4));
  Result<ui::Picture> fitted = load_material_picture(wide, 32);
  ASSERT_TRUE(fitted) << fitted.error();
  EXPECT_EQ(fitted->width, 32u);
  EXPECT_EQ(fitted->height, 8u);
  EXPECT_EQ(load_material_picture(wide, 1024)->width, 64u);
  test::make_file(dir / "text.png", "not a picture");
  EXPECT_FALSE(load_material_picture((dir / "text.png").string(), 1024));
  EXPECT_FALSE(load_material_picture(dir.path().string(), 1024));
  EXPECT_FALSE(load_material_picture((dir / "missing.png").string(), 1024));
}

}  // namespace
}  // namespace velk
