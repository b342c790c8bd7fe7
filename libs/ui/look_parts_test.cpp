/*
 * Checks the parts that give the window its look: glyph ranges, the fallback font, the mapping of
 * Visuals and spacing onto ImGui's style, and picture decoding and scaling. Each test builds its
 * own input in memory, so no font or image file is needed.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "ui/fonts.h"
#include "ui/glyph_ranges.h"
#include "ui/picture.h"
#include "ui/visuals.h"

namespace velk::ui {
namespace {

// Only the ranges are consulted here, not whether some font really has the glyphs.
TEST(GlyphRanges, CoverTheThreeLanguagesAndTheirMarks) {
  EXPECT_TRUE(ranges_cover(text_glyph_ranges(), "Шкаф-купе Ёё oʻ gʻ Oʻ Gʻ “ ” « » — … × • ℹ › ▸ Δ Ø"));
  EXPECT_FALSE(ranges_cover(text_glyph_ranges(), "✓"));  // a dingbat: the symbol font's range
  EXPECT_TRUE(ranges_cover(symbol_glyph_ranges(), "✓ ⌘"));
  EXPECT_FALSE(ranges_cover(symbol_glyph_ranges(), "😀"));  // above 16 bits
}

TEST(FontSet, MissingFilesFallBackToImGuisOwnFont) {
  ImFontAtlas atlas;
  const FontSet set = add_font_set(atlas, {.proportional = "/nonexistent.ttf", .monospace = "/nonexistent.ttf"}, 13);
  // The atlas has to be built before glyphs are looked up, since that is when ImGui bakes them.
  ASSERT_TRUE(atlas.Build());
  ASSERT_TRUE(set.proportional);
  EXPECT_TRUE(font_has_glyphs(*set.proportional, "VELK"));
  EXPECT_FALSE(font_has_glyphs(*set.proportional, "ж"));  // what the baked DejaVu fonts add
}

TEST(Visuals, MapFillsStrokesAndTheMinimumHeight) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiStyle style;
  Visuals v;
  // Each source field gets a colour of its own, so two swapped mappings cannot pass unnoticed.
  v.text_override = rgb(0x010203);
  v.inactive.bg_fill = rgb(0x505A6D);
  v.hovered.weak_bg_fill = rgb(0x5C677C);
  v.active.bg_fill = rgb(0x3D8BFD);
  v.window_stroke = {1, rgb(0x232930)};
  v.menu_rounding = 5;
  apply_visuals(style, v);
  // The style keeps colours as floats; they are packed back to 8 bits per channel so that rounding
  // does not matter.
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Text]), to_imu32(rgb(0x010203)));
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_FrameBg]), to_imu32(rgb(0x505A6D)));
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_ButtonHovered]), to_imu32(rgb(0x5C677C)));
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_HeaderActive]), to_imu32(rgb(0x3D8BFD)));
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Border]), to_imu32(rgb(0x232930)));
  EXPECT_EQ(style.PopupRounding, 5);

  struct Case {
    float font, min_height, want_padding_y;
  };
  // The vertical padding is the larger of the button's 3 and half of what the font leaves of the
  // minimum height: 13 gives (20 - 13) / 2 = 3.5, while 18 gives 1 and stays at 3.
  for (const Case& c : {Case{14, 20, 3}, Case{13, 20, 3.5}, Case{18, 20, 3}}) {
    apply_spacing(style, {.item_spacing = {6, 4}, .button_padding = {6, 3}, .min_interact_height = c.min_height}, c.font);
    EXPECT_EQ(style.FramePadding.y, c.want_padding_y) << c.font;
  }
  ImGui::DestroyContext(context);
}

TEST(Picture, DecodesAndFitsWithin) {
  std::vector<std::uint8_t> rgba(8 * 2 * 4);
  // The 64 bytes all differ, so swapped channels or flipped rows would show after the lossless PNG
  // round trip.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i);
  std::string png;
  stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                         &png, 8, 2, 4, rgba.data(), 8 * 4);
  const auto picture = decode_picture(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rgba, rgba);
  // A GIF signature with no picture behind it is refused.
  EXPECT_FALSE(decode_picture("GIF89a not really"));
  EXPECT_FALSE(decode_picture(""));

  struct Case {
    std::uint32_t w, h, want_w, want_h;
  };
  // 10 × 300 scales by 72 / 300 = 0.24 to 2.4 × 72, rounded to 2 × 72; 1 × 1000 would round to a
  // width of 0 and is kept at 1. The last case already fits and is not enlarged.
  for (const Case& c : {Case{300, 150, 72, 36}, Case{10, 300, 2, 72}, Case{72, 72, 72, 72}, Case{1, 1000, 1, 72},
                        Case{5, 7, 5, 7}}) {
    const Picture fitted = fit_within({c.w, c.h, std::vector<std::uint8_t>(std::size_t{c.w} * c.h * 4, 9)}, 72, 72);
    EXPECT_EQ(std::pair(fitted.width, fitted.height), std::pair(c.want_w, c.want_h)) << c.w << "x" << c.h;
    EXPECT_EQ(fitted.rgba.size(), std::size_t{fitted.width} * fitted.height * 4);
  }
}

}  // namespace
}  // namespace velk::ui
