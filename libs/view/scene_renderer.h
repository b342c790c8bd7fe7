#pragma once
// What a view asks of the GPU: draw this frame of its scene into its own targets and give the
// toolkit texture that shows them. The OpenGL renderer is view/gl's; without a GPU the window has
// one that is not available, and tests record what they are asked.
#include <cstdint>
#include <span>
#include <string_view>

#include "view/view_frame.h"

namespace velk {

// The name of the GPU interface shown when there is none.
inline constexpr std::string_view gpu_interface_name = "OpenGL";

struct SceneFrame {
  std::uint32_t view = 0;  // whose targets and buffers: one set per view
  const SceneMesh* scene = nullptr;
  std::uint64_t scene_revision = 0;  // the scene's buffers are uploaded when it changes
  const ViewFrame* frame = nullptr;
  std::span<const MaterialTexture> textures;  // what the batches' texture numbers name
  // What a copy of an earlier revision of the scene takes to become this one; without them, or on
  // a copy older than their base, the lists are uploaded whole.
  const SceneUploads* uploads = nullptr;
};

class SceneRenderer {
 public:
  virtual ~SceneRenderer() = default;
  virtual bool available() const = 0;
  // The toolkit texture of the drawn frame, rows from the bottom; 0 when nothing was drawn.
  virtual std::uint64_t render(const SceneFrame& frame) = 0;
  // Lets go of the view's buffers and targets while it has no scene; its next frame makes them anew.
  virtual void release(std::uint32_t view) { (void)view; }
  // Whether the view's buffers hold the scene of that revision, so that its lists need not stay.
  virtual bool holds(std::uint32_t view, std::uint64_t revision) const {
    (void)view;
    (void)revision;
    return false;
  }
};

// The renderer of a window without a usable GPU.
class NoSceneRenderer final : public SceneRenderer {
 public:
  bool available() const override { return false; }
  std::uint64_t render(const SceneFrame&) override { return 0; }
};

}  // namespace velk
