#include "velk/window/views/context_menus.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/testing/test_platform.h"
#include "ui/probe.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

// A block's menu in a popup of its own, opened in the first frame; what each frame requested.
struct BlockMenuHarness {
  ui::test::Harness h;
  std::optional<std::string> edit;
  std::vector<BlockMenuRequests> frames;
  bool open = false;
  void frame(std::string_view name = "Block: Kitchen") {
    h.frame([&] {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({600, 400});
      ImGui::Begin("tree", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      if (frames.empty()) ImGui::OpenPopup("block");
      BlockMenuRequests requests;
      open = ImGui::BeginPopup("block");
      if (open) {
        ui::ProbeScope scope("Block");
        block_context_menu(name, 9, edit, requests);
        ImGui::EndPopup();
      }
      ImGui::End();
      frames.push_back(requests);
    });
  }
  int renames() {
    int n = 0;
    for (const auto& r : frames) n += r.rename.has_value();
    return n;
  }
};

TEST(BlockContextMenu, RenamesWithoutThePrefixAndUngroupsOnce) {
  BlockMenuHarness x;
  x.frame();
  x.frame();
  const ui::WidgetRecord& field = x.h.widget("Block/");
  EXPECT_EQ(field.value, "Kitchen");
  // Enter without a change sends nothing.
  x.h.move_to(field);
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  x.h.key(ui::Key::Enter);
  x.frame();
  EXPECT_EQ(x.renames(), 0);
  // Typed anew: the name as typed, the menu still open.
  x.h.move_to(x.h.widget("Block/"));
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  x.h.key(ui::Key::A, {.ctrl = true});
  x.frame();
  x.h.type("Upper");
  x.frame();
  x.h.key(ui::Key::Enter);
  x.frame();
  ASSERT_EQ(x.renames(), 1);
  EXPECT_EQ(x.frames.back().rename, (BlockRename{9, "Upper"}));
  EXPECT_TRUE(x.open);
  // Ungroup closes the menu and asks once.
  x.h.move_to(x.h.widget("Block/Ungroup"));
  x.h.press();
  x.frame();
  x.h.release();
  x.frame();
  x.frame();
  int ungroups = 0;
  for (const auto& r : x.frames) ungroups += r.ungroup == std::optional<std::uint32_t>(9);
  EXPECT_EQ(ungroups, 1);
  EXPECT_FALSE(x.open);
}

}  // namespace
}  // namespace velk
