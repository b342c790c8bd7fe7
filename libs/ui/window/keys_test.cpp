/*
 * Tests three separate things: the names keys are read and written by, the presses a frame hands
 * out, and the sizes that follow the interface scale. The key tests record presses first and start
 * a frame before asking for them. Tests that need ImGui state create their own context and destroy
 * it at the end, so no scale or key state carries over to the next.
 */
#include "ui/window/keys.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <limits>

#include "ui/ui_scale.h"

namespace velk::ui {
namespace {

TEST(KeyNames, ReadAndWriteTheToolkitsNames) {
  struct Case {
    std::string_view name;
    std::optional<Key> key;
  };
  // A single letter reads in either case, while a whole word has to match exactly, so "escape"
  // gives no key.
  for (const Case& c : {Case{"Questionmark", Key::Questionmark}, Case{"F35", Key::F35}, Case{"0", Key::Num0},
                        Case{"s", Key::S}, Case{"S", Key::S}, Case{"OpenCurlyBracket", Key::OpenCurlyBracket},
                        Case{"IntlBackslash", Key::IntlBackslash}, Case{"escape", std::nullopt},
                        Case{"Ctrl", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
  }
  // Every key's name reads back to the key.
  for (int k = 0; k <= static_cast<int>(Key::IntlBackslash); ++k) {
    EXPECT_EQ(key_from_name(key_name(Key(k))), Key(k)) << key_name(Key(k));
  }
  // GLFW's function keys end at F25, so F26 has a name but no key that could be pressed.
  EXPECT_FALSE(physical_key(Key::F26));
  EXPECT_FALSE(physical_key(Key::Paste));
  EXPECT_EQ(physical_key(Key::Colon)->glfw_key, GLFW_KEY_SEMICOLON);
  EXPECT_TRUE(physical_key(Key::Colon)->shifted);
}

TEST(KeyInput, AConsumedPressIsSeenOnceAndHiddenFromImGui) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  KeyInput keys;
  keys.record(GLFW_KEY_1, GLFW_MOD_ALT);
  keys.record(GLFW_KEY_SEMICOLON, GLFW_MOD_SHIFT);
  keys.start_frame();
  // Sets what ImGui's back end would for a key that has just gone down: held, for a duration of 0.
  io.KeysDown[GLFW_KEY_1] = true;
  io.KeysDownDuration[GLFW_KEY_1] = 0;
  EXPECT_FALSE(keys.consume({Key::Num1, {}}));  // Alt+1 is not 1
  EXPECT_TRUE(keys.consume({Key::Num1, {.alt = true}}));
  EXPECT_FALSE(keys.consume({Key::Num1, {.alt = true}}));  // taken
  EXPECT_FALSE(io.KeysDown[GLFW_KEY_1]);
  // ImGui keeps -1 as the duration of a key that is up, so its own widgets no longer see the
  // press.
  EXPECT_EQ(io.KeysDownDuration[GLFW_KEY_1], -1.0f);
  EXPECT_TRUE(keys.consume({Key::Colon, {}}));  // Shift+; is the colon
  EXPECT_FALSE(keys.consume({Key::F30, {}}));

  keys.start_frame();  // nothing was recorded since
  EXPECT_FALSE(keys.take_pressed_key());
  ImGui::DestroyContext(context);
}

TEST(KeyInput, CaptureSkipsModifierPressesAndTakesEverything) {
  KeyInput keys;
  // Ctrl and Shift make events of their own before K arrives, and the capture has to pass over
  // both to reach the chord.
  keys.record(GLFW_KEY_LEFT_CONTROL, GLFW_MOD_CONTROL);
  keys.record(GLFW_KEY_LEFT_SHIFT, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT);
  keys.record(GLFW_KEY_K, GLFW_MOD_CONTROL | GLFW_MOD_SHIFT);
  keys.record(GLFW_KEY_S, GLFW_MOD_CONTROL);
  keys.start_frame();
  const auto pressed = keys.take_pressed_key();
  ASSERT_TRUE(pressed);
  // A recorded GLFW_MOD_CONTROL comes back as both ctrl and command, so the expected press names
  // both.
  EXPECT_EQ(*pressed, (KeyPress{Key::K, {.ctrl = true, .shift = true, .command = true}}));
  EXPECT_FALSE(keys.consume({Key::S, {.ctrl = true, .command = true}}));  // every event was taken
}

TEST(UiScale, ScalesPointsStyleAndFontFromTheBase) {
  ImGuiStyle base;
  base.ItemSpacing = {6, 4};
  UiScale scale(base, 14);
  EXPECT_FALSE(scale.set(1));
  // The two factors multiply to 2.5: 34 points become 85, the font goes from 14 to 35 and the
  // spacing from 6 to 15.
  EXPECT_TRUE(scale.set(1.25f, 2));
  EXPECT_EQ(scale.pt(34), 85);
  EXPECT_EQ(scale.font_size(), 35);
  EXPECT_EQ(scale.style().ItemSpacing.x, 15);
  // Without a second factor the spacing is 6 × 1.5 = 9; scaling the last style again would give
  // 22.5.
  EXPECT_TRUE(scale.set(1.5f));
  EXPECT_EQ(scale.style().ItemSpacing.x, 9);  // from the base, not from the last scaled style
  for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(scale.set(bad));
  }
  EXPECT_EQ(scale.scale(), 1.5f);
}

TEST(UiScale, AWindowsFirstSizeGrowsWithTheScaleAndStaysOnTheDisplay) {
  struct Case {
    ImVec2 points;
    float scale;
    ImVec2 at, want;
  };
  // At scale 2 the first window would be 1120 high, but from y = 60 only 900 - 60 - 8 = 832 are
  // left above the margin, so the height is cut. From x = 575 the width left is 1400 - 575 - 8 =
  // 817.
  const ImVec2 display{1400, 900};
  for (const Case& c : {Case{{460, 560}, 1, {60, 60}, {460, 560}}, Case{{460, 560}, 1.25f, {60, 60}, {575, 700}},
                        Case{{460, 560}, 2, {60, 60}, {920, 832}},        // 8 above the bottom
                        Case{{820, 470}, 2, {575, 110}, {817, 782}},      // 8 left of the right edge
                        Case{{460, 0}, 2, {60, 60}, {920, 0}},            // 0: the window fits its contents
                        Case{{460, 560}, 1, {1500, 950}, {1, 1}}}) {      // off the display: one point
    const ImVec2 got = fitted_window_size(c.points, c.scale, c.at, display, 8);
    EXPECT_EQ(got.x, c.want.x) << c.points.x << " at " << c.scale;
    EXPECT_EQ(got.y, c.want.y) << c.points.y << " at " << c.scale;
  }
}

TEST(UiScale, PointsFollowTheContextsScale) {
  ImGuiContext* context = ImGui::CreateContext();
  EXPECT_EQ(pt(10), 10);
  set_interface_scale(1.5f);
  EXPECT_EQ(pt(10), 15);
  EXPECT_EQ(pt(ImVec2{2, 4}).y, 6);
  set_interface_scale(std::nanf(""));
  set_interface_scale(-1);
  EXPECT_EQ(interface_scale(), 1.5f);
  ImGui::DestroyContext(context);
  ImGuiContext* next = ImGui::CreateContext();
  EXPECT_EQ(interface_scale(), 1);  // a new context starts at 1
  ImGui::DestroyContext(next);
}

}  // namespace
}  // namespace velk::ui
