#include "velk/window/views/three_d_view.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "view/view_frame.h"

namespace velk {

std::string three_d_unavailable_text() {
  return translate(msg("3D is unavailable: the window started without a GPU")) + " (" + std::string(gpu_interface_name) + ").";
}

void draw_three_d_view(const App& app, SceneRenderer& gpu, Outbox& out) {
  if (!gpu.available()) {
    const std::string text = three_d_unavailable_text();
    ImGui::TextUnformatted(text.c_str());
    return;
  }
  const ViewState& view = app.three_d_view;
  const ImVec2 area = ImGui::GetContentRegionAvail();
  const float width = std::max(area.x, 0.0f), height = std::max(area.y, 0.0f);
  const float pixels_per_point = ImGui::GetIO().DisplayFramebufferScale.x;
  const std::optional<ViewFrame> frame = plan_view_frame(view, width, height, pixels_per_point > 0 ? pixels_per_point : 1);
  if (!frame) return;
  if (frame->fitted_now || frame->grid_plane_axis != view.grid_plane_axis)
    out.push_back(intent::StoreViewFrame{frame->camera, frame->grid_plane_axis});
  // The batches number the pictures of the list the scene was built with.
  const std::uint64_t texture = gpu.render({.view = 0, .scene = &*view.scene, .scene_revision = view.scene_revision,
                                            .frame = &*frame, .textures = view.textures_built});
  if (texture == 0) return;
  // The targets' rows run from the bottom.
  ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), ImVec2(width, height), ImVec2(0, 1),
               ImVec2(1, 0));
}

}  // namespace velk
