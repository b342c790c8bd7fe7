#pragma once
// The characters the fonts are baked with. ImGui bakes only the ranges it is given, and Debian's
// build keeps characters to 16 bits, so nothing above U+FFFF can be shown.
#include <imgui.h>

#include <span>
#include <string_view>

namespace velk::ui {

// Pairs of first and last code point, closed by a 0, as ImGui's AddFont* calls take them.
// Text: Latin with its extensions, spacing modifier letters (the Uzbek ʻ), Greek, Cyrillic,
// general punctuation (“ ” — …), letter-like symbols, arrows, mathematical operators (×
// is Latin-1), geometric shapes.
std::span<const ImWchar> text_glyph_ranges();

// What the symbol font may add when merged behind the text fonts: the text ranges and the
// technical, box-drawing, symbol and dingbat blocks.
std::span<const ImWchar> symbol_glyph_ranges();

// True when every code point of the UTF-8 text lies in the ranges.
bool ranges_cover(std::span<const ImWchar> ranges, std::string_view utf8);

}  // namespace velk::ui
