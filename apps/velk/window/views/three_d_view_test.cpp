/*
 * Checks the 3D view without a real GPU, by running it inside ImGui frames of a test harness. One
 * test has no renderer and expects only the message; the other records what the view asks of a
 * renderer and applies the resulting intent to a fake app, as the program's loop would.
 */
#include "velk/window/views/three_d_view.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/intent.h"
#include "app/testing/fake_platform.h"
#include "core/i18n/language.h"
#include "ui/testing/harness.h"
#include "view/scene_refresh.h"

namespace velk {
namespace {

// Claims to be available, so the view goes through its whole drawing path.
struct RecordingRenderer final : SceneRenderer {
  std::vector<SceneFrame> frames;
  std::vector<PixelSize> sizes;
  bool available() const override { return true; }
  std::uint64_t render(const SceneFrame& frame) override {
    frames.push_back(frame);
    // Copied now because the recorded frame only points to the plan, a local of the drawing
    // function that is gone once it returns.
    sizes.push_back(frame.frame->size);
    // Any value but 0 will do: 0 would mean that there is no image to add.
    return 42;
  }
};

TEST(ThreeDView, WithoutAGpuItSaysSoInTheWindowsLanguage) {
  EXPECT_EQ(three_d_unavailable_text(), "3D is unavailable: the window started without a GPU (OpenGL).");
  set_language("ru");
  EXPECT_EQ(three_d_unavailable_text(), "3D недоступно: окно запущено без GPU (OpenGL).");
  // The language is shared by the whole process, so it is set back for what follows.
  set_language("en");
  test::FakeApp f;
  ui::test::Harness ui;
  NoSceneRenderer none;
  Outbox out;
  ui.frame([&] {
    ImGui::Begin("area");
    draw_three_d_view(f.app, none, out);
    ImGui::End();
  });
  EXPECT_TRUE(out.empty());
}

TEST(ThreeDView, TheFirstFrameFitsAndTheImageFillsTheArea) {
  test::FakeApp f;
  refresh_view_mesh(f.app.three_d_view, {}, 0, {}, true);
  refresh_view_scene(f.app.three_d_view, {}, {}, {0, 0, 0});
  ui::test::Harness ui({.width = 800, .height = 600});
  RecordingRenderer gpu;
  Outbox out;
  auto frame = [&] {
    ui.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({400, 300});
      ImGui::Begin("area", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_three_d_view(f.app, gpu, out);
      ImGui::End();
    });
  };
  frame();
  ASSERT_EQ(gpu.frames.size(), 1u);
  EXPECT_EQ(gpu.frames[0].scene_revision, f.app.three_d_view.scene_revision);
  const ImVec2 padding = ImGui::GetStyle().WindowPadding;
  // The area is the window less its padding on both sides: a padding of 8 would give 384 by 284.
  EXPECT_EQ(gpu.sizes[0], (PixelSize{std::uint32_t(400 - 2 * padding.x), std::uint32_t(300 - 2 * padding.y)}));
  ASSERT_EQ(out.size(), 1u);
  const auto* stored = out[0].get_if<intent::ThreeDViewStep>();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->state.camera, f.app.three_d_view.camera);
  EXPECT_TRUE(stored->state.fitted);
  EXPECT_EQ(stored->window, 3);
  // Until this call the app still has its old camera, which the comparison above relies on.
  apply_all(f.app, out);
  EXPECT_TRUE(f.app.three_d_view.fitted);
  // Fitted: later frames draw with the stored camera and ask nothing.
  frame();
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(gpu.frames.size(), 2u);
}

}  // namespace
}  // namespace velk
