// The 200-cabinet kitchen drawn by the window's renderer on an X server of the test's own (Xvfb,
// Mesa llvmpipe) and read back: what shows on its closed doors, and how far a picture with the
// holes under a pixel drawn by their caps lies from the full draw.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/kitchen_project.h"
#include "core/geometry/frames.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/util/testing/own_x_server.h"
#include "ui/window/viewport.h"
#include "view/camera.h"
#include "view/gl/gl_scene_renderer.h"
#include "view/scene_refresh.h"
#include "view/view_frame.h"

namespace velk {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the bottom
  const std::uint8_t* at(int x, int y) const { return &rgba[4 * (std::size_t(y) * width + x)]; }
};

struct Kitchen {
  Project project = test::kitchen_project(200);
  std::vector<BuiltPart> parts = expand_parts(project).value();
  std::vector<SceneFurniture> furniture;
  Kitchen() {
    for (const HardwareItem& item : hardware_items(project))
      furniture.push_back({nullptr, item.world, item.furniture.lo, item.furniture.hi, item.furniture.id, false});
  }
};

const Kitchen& kitchen() {
  static const Kitchen k;
  return k;
}

class KitchenPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    static const test::OwnXServer display("1600x1000x24");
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

  // The view of the kitchen with its camera fitted once; its frame is left in `frame_`.
  void build(ViewState& view) {
    const Kitchen& k = kitchen();
    view.furniture = k.furniture;
    const bool camera_set = view.fitted;
    refresh_view_mesh(view, k.parts, 1, {}, true);
    view.fitted = camera_set;
    refresh_view_scene(view, k.parts, {}, {0, 0, 0});
    frame_ = plan_view_frame(view, width_, height_, 1);
    view.camera = frame_->camera;
    view.fitted = true;
  }
  // The frame drawn as planned, or with every hole whole.
  Picture draw(const ViewState& view, bool every_hole_whole = false) {
    ViewFrame frame = *frame_;
    if (every_hole_whole) frame.hole_detail = 0;
    const std::uint64_t texture = renderer_->render(
        {.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision, .frame = &frame, .textures = view.textures});
    return read_back(texture, frame.size);
  }
  static Picture read_back(std::uint64_t texture, PixelSize size) {
    Picture p{int(size.width), int(size.height), {}};
    p.rgba.resize(4 * std::size_t(p.width) * p.height);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return p;
  }
  // The pixel column and row (from the bottom) under a model point.
  std::pair<float, float> under(const Point& p) const {
    const Camera& c = frame_->camera;
    const CameraAxes axes = camera_axes(c);
    const float d[3] = {float(p[0]) - c.target.x, float(p[1]) - c.target.y, float(p[2]) - c.target.z};
    auto along = [&](Vec3 a) { return d[0] * a.x + d[1] * a.y + d[2] * a.z; };
    return {along(axes.right) / c.scale + float(width_) / 2, along(axes.up) / c.scale + float(height_) / 2};
  }

  float width_ = 1400, height_ = 900;
  std::unique_ptr<ui::Viewport> window_;
  std::unique_ptr<GlSceneRenderer> renderer_;
  std::optional<ViewFrame> frame_;
};

// Kept beside the test program to be looked at, top row first.
void keep(const Picture& p, const std::string& name) {
  std::vector<std::uint8_t> rows(p.rgba.size());
  const std::size_t stride = 4 * std::size_t(p.width);
  for (int y = 0; y < p.height; ++y)
    std::copy_n(&p.rgba[std::size_t(p.height - 1 - y) * stride], stride, &rows[std::size_t(y) * stride]);
  const std::filesystem::path kept = std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
  stbi_write_png(kept.c_str(), p.width, p.height, 4, rows.data(), int(stride));
}

struct PixelBox {
  float x0, y0, x1, y1;
  bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Seen from the front, each closed door shows its own face only: no edge of the carcass or the
// shelves behind it and no hinge box, neither for the whole kitchen nor close up. What stands in
// front of a door (its handle) is left out of the samples.
TEST_F(KitchenPicture, NoLineShowsThroughAClosedDoorFromTheFront) {
  const Kitchen& k = kitchen();
  struct Case {
    const char* name;
    float scale;  // 0: fitted to the whole kitchen
    DisplayMode mode;
  };
  for (const Case& c : {Case{"fitted", 0, DisplayMode::HiddenLinesRemoved}, Case{"fitted, textured", 0, DisplayMode::Textured},
                        Case{"close up", 2, DisplayMode::HiddenLinesRemoved}}) {
    ViewState view = new_view_state("Front", 0, 0);
    view.grid.shown = false;
    view.mode = c.mode;
    if (c.scale > 0) {
      // The middle of the run, a few cabinets wide.
      view.camera.target = {30000, 700, 0};
      view.camera.scale = c.scale;
      view.fitted = true;
    }
    build(view);
    const Picture picture = draw(view);
    if (c.scale > 0) keep(picture, "kitchen_doors_close_up.png");
    // The screen box of each hardware item and how near it reaches to the viewer.
    struct Standing {
      PixelBox box;
      double front;
    };
    std::vector<Standing> hardware;
    for (const SceneFurniture& f : k.furniture) {
      Standing s{{1e9f, 1e9f, -1e9f, -1e9f}, -1e9};
      for (int corner = 0; corner < 8; ++corner) {
        const Point local{corner & 1 ? f.hi[0] : f.lo[0], corner & 2 ? f.hi[1] : f.lo[1], corner & 4 ? f.hi[2] : f.lo[2]};
        const Point world = frame_to_world(f.frame, local);
        s.front = std::max(s.front, world[2]);
        const auto [x, y] = under(world);
        s.box = {std::min(s.box.x0, x - 2), std::min(s.box.y0, y - 2), std::max(s.box.x1, x + 2), std::max(s.box.y1, y + 2)};
      }
      hardware.push_back(s);
    }
    int sampled = 0, wrong = 0;
    std::string first_wrong;
    for (const BuiltPart& part : k.parts) {
      if (part.kind != Kind::Door) continue;
      const double z = part.box_origin[2] + part.box_size[2];
      std::vector<PixelBox> in_front;
      for (const Standing& s : hardware)
        if (s.front > z - 0.5) in_front.push_back(s.box);
      const auto [x0, y0] = under({part.box_origin[0], part.box_origin[1], z});
      const auto [x1, y1] = under({part.box_origin[0] + part.box_size[0], part.box_origin[1] + part.box_size[1], z});
      // Inside its own edges by two pixels.
      for (int y = int(std::ceil(y0 + 2)); y <= int(std::floor(y1 - 3)); ++y)
        for (int x = int(std::ceil(x0 + 2)); x <= int(std::floor(x1 - 3)); ++x) {
          if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
          const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
          if (std::any_of(in_front.begin(), in_front.end(), [&](const PixelBox& b) { return b.holds(cx, cy); })) continue;
          ++sampled;
          // A door's face, lit head on: its kind's colour (0.68, 0.79, 0.90).
          const std::uint8_t* p = picture.at(x, y);
          if (std::abs(p[0] - 173) > 12 || std::abs(p[1] - 201) > 12 || std::abs(p[2] - 230) > 12) {
            if (wrong++ == 0)
              first_wrong = "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
                            ") at " + std::to_string(x) + ", " + std::to_string(y);
          }
        }
    }
    EXPECT_GT(sampled, 1000) << c.name;
    EXPECT_EQ(wrong, 0) << c.name << ": of " << sampled << " door pixels, first " << first_wrong;
  }
}

// Holes under a pixel across are drawn by their caps: the fitted kitchen then shades a fifth of
// the vertices, and its picture stays that of the full draw but for a few pixels. Close up every
// hole is whole again.
TEST_F(KitchenPicture, HolesUnderAPixelKeepThePictureOfTheFullDraw) {
  struct Case {
    const char* name;
    float yaw, pitch, scale;  // scale 0: fitted
    DisplayMode mode;
  };
  for (const Case& c : {Case{"axonometric", -20, 20, 0, DisplayMode::HiddenLinesRemoved},
                        Case{"front", 0, 0, 0, DisplayMode::HiddenLinesRemoved},
                        Case{"from below, x-ray", 30, -30, 0, DisplayMode::XRay},
                        Case{"close up", -20, 20, 1, DisplayMode::HiddenLinesRemoved}}) {
    ViewState view = new_view_state(std::nullopt, c.yaw, c.pitch);
    view.mode = c.mode;
    if (c.scale > 0) {
      view.camera.target = {30000, 700, 300};
      view.camera.scale = c.scale;
      view.fitted = true;
    }
    build(view);
    const Picture simple = draw(view), full = draw(view, true);
    int differing = 0;
    for (std::size_t k = 0; k < simple.rgba.size(); k += 4)
      for (int ch = 0; ch < 3; ++ch)
        if (std::abs(int(simple.rgba[k + ch]) - int(full.rgba[k + ch])) > 8) {
          ++differing;
          break;
        }
    const int pixels = simple.width * simple.height;
    EXPECT_LE(differing, pixels / 200) << c.name;
    const std::size_t drawn = drawn_vertices(*view.scene, frame_->hole_detail);
    if (c.scale == 0) {
      EXPECT_LE(drawn, 250'000u) << c.name;
    } else {
      EXPECT_EQ(drawn, drawn_vertices(*view.scene, 0)) << c.name;
      EXPECT_EQ(differing, 0) << c.name;
    }
  }
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// An edit of a base unit (its parts moved along the run) patches the scene and lays only the
// patched stretches over the buffers the GPU holds, its lists let go of: the picture is the one a
// view built and uploaded whole from the edited parts draws, to the byte.
TEST_F(KitchenPicture, AnEditLaidOverTheUploadedSceneDrawsAsAWholeUpload) {
  const Kitchen& k = kitchen();
  auto parts = std::make_shared<const std::vector<BuiltPart>>(k.parts);
  ViewState view = new_main_view_state();
  view.furniture = k.furniture;
  refresh_shared_view_mesh(view, parts, 1, {}, true);
  refresh_view_scene(view, *parts, {}, {0, 0, 0});
  frame_ = plan_view_frame(view, width_, height_, 1);
  view.camera = frame_->camera;
  view.fitted = true;
  draw(view);
  release_scene_lists(*view.scene);

  std::vector<BuiltPart> edited = *parts;
  std::size_t moved = 0;
  for (BuiltPart& part : edited)
    if (part.frame && part.object == 1) {
      part.frame->origin[0] += 40;
      for (Hole& hole : part.holes) hole.pos[1] += 3;
      ++moved;
    }
  ASSERT_GT(moved, 0u);
  auto next = std::make_shared<const std::vector<BuiltPart>>(edited);
  refresh_shared_view_mesh(view, next, 2, {}, true);
  refresh_view_scene(view, *next, {}, {0, 0, 0});
  ASSERT_TRUE(view.scene_uploads) << "the edit was built whole";
  ViewFrame frame = *plan_view_frame(view, view.camera, width_, height_, 1);
  const std::uint64_t texture = renderer_->render({.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision,
                                                   .frame = &frame, .uploads = &*view.scene_uploads});
  ASSERT_NE(texture, 0u);
  const Picture patched = read_back(texture, frame.size);

  ViewState whole = new_main_view_state();
  whole.furniture = k.furniture;
  refresh_view_mesh(whole, edited, 1, {}, true);
  refresh_view_scene(whole, edited, {}, {0, 0, 0});
  ViewFrame whole_frame = *plan_view_frame(whole, view.camera, width_, height_, 1);
  const Picture want = read_back(renderer_->render({.view = 1, .scene = &*whole.scene, .scene_revision = whole.scene_revision,
                                                    .frame = &whole_frame}),
                                 whole_frame.size);
  EXPECT_TRUE(patched.rgba == want.rgba);
  renderer_->release(1);
}

}  // namespace
}  // namespace velk
