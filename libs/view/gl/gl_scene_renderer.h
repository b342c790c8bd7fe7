#pragma once
// The 3D views drawn with OpenGL 3.3: per view its scene's buffers and its own multisampled
// targets resolved into a texture the toolkit shows; shared programs, uniform buffers, the
// picture sampler, the white picture and the material pictures. Lives on the interface thread
// with the GL context current; the toolkit's GL state is put back after every frame it draws.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.h"
#include "view/drawn_area.h"
#include "view/gl/gl_shaders.h"
#include "view/gl/picture_loader.h"
#include "view/scene_renderer.h"

namespace velk {

class GlSceneRenderer final : public SceneRenderer {
 public:
  // Needs the window's GL 3.3 context current; the reason when this GPU cannot draw the views.
  static Result<std::unique_ptr<GlSceneRenderer>> create();
  ~GlSceneRenderer() override;
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool available() const override { return true; }
  std::uint64_t render(const SceneFrame& frame) override;
  void release(std::uint32_t view) override;
  bool holds(std::uint32_t view, std::uint64_t revision) const override;

  // Pictures asked of the worker that have not been taken in yet.
  bool pictures_pending() const { return pending_ > 0; }

 private:
  GlSceneRenderer() = default;

  struct ViewTargets {
    PixelSize size{0, 0};
    GLuint multisampled = 0, colour = 0, depth = 0;  // framebuffer, its texture and its depth renderbuffer
    GLint samples = 1;                                // of the colour as made
    GLuint resolved = 0, picture = 0;                // framebuffer and the texture shown
  };
  struct ViewBuffers {
    GLuint faces_vao = 0, lines_vao = 0;
    GLuint vertices = 0, indices = 0, lines = 0;
    GLuint holes = 0, hole_texture = 0;  // the hole list and the buffer texture the program reads it by
    std::optional<std::uint64_t> uploaded;  // the scene revision in the buffers
    DrawnArea drawn;                        // round every point they draw
  };
  // What the texture holds: a frame asking for the same is not drawn again.
  struct DrawnFrame {
    std::uint64_t scene_revision = 0;
    SceneUniforms scene;
    GridUniforms grid;
    std::vector<DrawStep> plan;
    PixelSize size;
    float hole_detail = 0;
    std::uint64_t pictures = 0;  // the pictures taken in by then
    bool operator==(const DrawnFrame&) const = default;
  };
  struct ViewGpu {
    ViewTargets targets;
    ViewBuffers buffers;
    std::optional<DrawnFrame> drawn;
  };
  // A material picture: on the GPU, being decoded, or failed (drawn white).
  struct MaterialPicture {
    GLuint texture = 0;
    bool pending = true;
  };

  static void delete_view(ViewGpu& gpu);
  void fit_targets(ViewTargets& targets, PixelSize size);
  // Whole, or only the uploads' stretches where the buffers hold the scene of their base or later.
  void upload(ViewBuffers& buffers, const SceneMesh& scene, std::uint64_t revision, const SceneUploads* uploads);
  void take_in_pictures();
  void ask_for_pictures(std::span<const MaterialTexture> textures);
  GLuint batch_picture(const DrawBatch& batch, std::span<const MaterialTexture> textures) const;
  void draw(const SceneFrame& frame, ViewGpu& gpu);
  // Indices [first, end) of the scene's triangles; `hiding` where the faces write depth.
  static void draw_triangles(const SceneMesh& scene, std::uint32_t first, std::uint32_t end, bool hiding);
  // The scene's holes, those narrower than `detail` mm by their caps; `hiding` where the faces
  // write depth.
  void draw_holes(const SceneMesh& scene, const ViewBuffers& buffers, float detail, bool hiding) const;

  gl::ScenePrograms programs_;
  GLuint scene_block_ = 0, grid_block_ = 0, sampler_ = 0, white_ = 0, empty_vao_ = 0;
  // The holes' shapes as 16-bit indices for as many holes as they reach, each with its vertex array:
  // a run of holes is drawn from these by the first corner of its first hole.
  struct HoleShape {
    GLuint vao = 0, indices = 0;
    GLint corner_first = 0, corners = 0, indices_per_hole = 0;
    std::uint32_t holes_per_draw = 0;
  };
  HoleShape prism_, caps_;
  GLint samples_ = 4, max_texture_size_ = 0;
  std::map<std::uint32_t, ViewGpu> views_;
  std::map<std::string, MaterialPicture> pictures_;
  int pending_ = 0;
  std::uint64_t pictures_taken_ = 0;
  std::unique_ptr<PictureLoader> loader_;
};

}  // namespace velk
