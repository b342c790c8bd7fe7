#include "velk/window/look.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

TEST(SymbolFont, TheFirstReadableFileWins) {
  test::TestFolder dir;
  test::make_file(dir / "second.ttf", "two");
  test::make_file(dir / "third.ttf", "three");
  const std::string missing = (dir / "missing.ttf").string(), folder = dir.path().string(),
                    second = (dir / "second.ttf").string(), third = (dir / "third.ttf").string();
  const std::string_view candidates[] = {missing, folder, second, third};
  EXPECT_EQ(read_symbol_font(candidates), "two");
  const std::string_view none[] = {missing, folder};
  EXPECT_FALSE(read_symbol_font(none));
}

// The window's text in the three languages needs these glyphs from the baked fonts.
TEST(LookAndFonts, TheAtlasHoldsCyrillicUzbekAndTypographicMarks) {
  ImGuiContext* context = ImGui::CreateContext();
  const ui::FontSet fonts = install_look_and_fonts();
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ASSERT_TRUE(pixels);
  const char* text = "Пустое рабочее место Ёё Boʻsh gʻ Oʻ “ ” « » — … × ø Δ";
  for (const ImFont* font : {fonts.proportional, fonts.monospace}) {
    ASSERT_TRUE(font);
    EXPECT_TRUE(ui::font_has_glyphs(*font, text));
  }
  const ImGuiStyle& style = ImGui::GetStyle();
  EXPECT_GE(text_size + 2 * style.FramePadding.y, 20.f);
  EXPECT_EQ(style.ItemSpacing.x, 6.f);
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_WindowBg]), IM_COL32(0x3B, 0x44, 0x53, 0xFF));
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Text]), IM_COL32(0xD7, 0xDB, 0xE0, 0xFF));
  ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace velk
