#include "ui/glyph_ranges.h"

#include <string_view>

#include "core/util/utf8.h"

namespace velk::ui {

namespace {
constexpr ImWchar text_ranges[] = {
    0x0020, 0x024F,  // Basic Latin, Latin-1, Latin Extended-A and B
    0x02B0, 0x02FF,  // Spacing Modifier Letters: ʻ of oʻ and gʻ
    0x0370, 0x03FF,  // Greek (Δ, Ø's neighbours in formulas)
    0x0400, 0x052F,  // Cyrillic and its supplement
    0x2000, 0x206F,  // General Punctuation: “ ” — … •
    0x20A0, 0x20CF,  // Currency Symbols
    0x2100, 0x214F,  // Letterlike Symbols: ℹ
    0x2190, 0x21FF,  // Arrows
    0x2200, 0x22FF,  // Mathematical Operators
    0x25A0, 0x25FF,  // Geometric Shapes: ▸
    0,
};
constexpr ImWchar symbol_ranges[] = {
    0x0020, 0x024F, 0x02B0, 0x02FF, 0x0370, 0x03FF, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0, 0x20CF,
    0x2100, 0x214F, 0x2190, 0x23FF,  // Arrows to Miscellaneous Technical
    0x2500, 0x27BF,                  // Box Drawing to Dingbats
    0x2B00, 0x2BFF,                  // Miscellaneous Symbols and Arrows
    0,
};

}  // namespace

std::span<const ImWchar> text_glyph_ranges() { return text_ranges; }
std::span<const ImWchar> symbol_glyph_ranges() { return symbol_ranges; }

bool ranges_cover(std::span<const ImWchar> ranges, std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = decode_utf8(utf8, at);
    at += c.length;
    const char32_t cp = c.cp;
    bool found = false;
    for (std::size_t i = 0; i + 1 < ranges.size() && ranges[i] != 0; i += 2) {
      if (cp >= ranges[i] && cp <= ranges[i + 1]) found = true;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace velk::ui
