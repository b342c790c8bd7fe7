#include "velk/window/look.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "core/util/testing/test_folder.h"
#include "ui/symbol_glyphs.h"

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

// The coverage the atlas holds under a glyph: 0 for a glyph drawn as nothing.
int glyph_ink(const ImFontAtlas& atlas, const unsigned char* alpha, const ImFontGlyph& g) {
  int ink = 0;
  for (int y = int(g.V0 * float(atlas.TexHeight)); y < int(g.V1 * float(atlas.TexHeight)); ++y)
    for (int x = int(g.U0 * float(atlas.TexWidth)); x < int(g.U1 * float(atlas.TexWidth)); ++x) ink += alpha[y * atlas.TexWidth + x] > 64;
  return ink;
}

// Every symbol a button, label or notice of the window shows, in both families, drawn from a glyph
// of its own with ink of its own, never the fallback "?" (nor the toolkit's U+FFFD for those beyond
// U+FFFF).
TEST(LookAndFonts, EverySymbolTheWindowShowsHasAGlyphOfItsOwn) {
  ImGuiContext* context = ImGui::CreateContext();
  const ui::FontSet fonts = install_look_and_fonts();
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  unsigned char* alpha = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&alpha, &w, &h);
  ASSERT_TRUE(alpha);
  constexpr std::string_view symbols[] = {"➕", "📎", "🖼", "👁", "🙈", "🗑", "🗖", "🗗", "✕", "⚠", "⚙",
                                          "ℹ", "▸", "›", "⌀", "Ø", "×", "—", "…", "→", "≤", "≥", "−"};
  for (const ImFont* font : {fonts.proportional, fonts.monospace}) {
    ASSERT_TRUE(font);
    const ImFontGlyph* fallback = font->FindGlyph('?');
    for (const std::string_view symbol : symbols) {
      SCOPED_TRACE(std::string(symbol));
      EXPECT_TRUE(ui::font_has_glyphs(*font, symbol));
      const std::string shown = ui::toolkit_text(symbol);
      unsigned int cp = 0;
      ImTextCharFromUtf8(&cp, shown.c_str(), nullptr);
      const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(cp));
      ASSERT_TRUE(glyph);
      EXPECT_NE(glyph, fallback);
      EXPECT_GT(glyph_ink(atlas, alpha, *glyph), 4);
      // Drawn on the line as the letters are: within the line's height, not above or below it.
      EXPECT_GE(glyph->Y0, -1.f);
      EXPECT_LE(glyph->Y1, font->FontSize + 2);
    }
  }
  ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace velk
