#include "ui/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui_freetype.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/util/read_file.h"
#include "core/util/utf8.h"
#include "ui/glyph_ranges.h"
#include "ui/symbol_glyphs.h"

namespace velk::ui {

namespace {
// Symbola's ascent and descent are far larger than DejaVu's, so at the text's pixel size its
// pictographs come out small beside the letters; they are drawn a quarter larger, on the baseline.
constexpr float symbol_scale = 1.25f;

// ImGui frees font data it owns with its own allocator, so the bytes are copied into it.
void* atlas_copy(const std::string& bytes) {
  void* data = IM_ALLOC(bytes.size());
  std::memcpy(data, bytes.data(), bytes.size());
  return data;
}

ImFont* add_family(ImFontAtlas& atlas, const std::string& path, const FontSources& sources, float size) {
  ImFont* font = nullptr;
  if (auto bytes = read_file(path); bytes && !bytes->empty()) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = true;
    font = atlas.AddFontFromMemoryTTF(atlas_copy(*bytes), static_cast<int>(bytes->size()), size, &config,
                                      text_glyph_ranges().data());
  }
  if (!font) {
    ImFontConfig config;
    config.SizePixels = size;
    font = atlas.AddFontDefault(&config);
  }
  if (sources.symbols && !sources.symbols->empty()) {
    ImFontConfig config;
    config.MergeMode = true;  // consulted only for characters the family lacks
    config.FontDataOwnedByAtlas = true;
    atlas.AddFontFromMemoryTTF(atlas_copy(*sources.symbols), static_cast<int>(sources.symbols->size()),
                               size * symbol_scale, &config, symbol_glyph_ranges().data());
  }
  return font;
}

// A symbol beyond U+FFFF rendered from the symbol font: its coverage, placed from the baseline.
struct SymbolBitmap {
  ImWchar stand_in = 0;
  int width = 0, height = 0, left = 0, top = 0;
  float advance = 0;
  std::vector<unsigned char> alpha;  // width × height
};

constexpr long ft_ceil(long x) { return (x + 63) / 64; }

// Sized and rendered as ImGui's FreeType builder does a merged font, so the symbols match the
// ones of the lower planes.
std::vector<SymbolBitmap> render_symbols(const std::string& font_bytes, float size) {
  std::vector<SymbolBitmap> out;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return out;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font_bytes.data()),
                         static_cast<FT_Long>(font_bytes.size()), 0, &face) == 0) {
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(static_cast<int>(size)) * 64;
    if (FT_Request_Size(face, &request) == 0) {
      for (const SymbolStandIn& s : symbol_stand_ins()) {
        const FT_UInt index = FT_Get_Char_Index(face, s.symbol);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
          continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        SymbolBitmap b{.stand_in = s.stand_in,
                       .width = static_cast<int>(bitmap.width),
                       .height = static_cast<int>(bitmap.rows),
                       .left = face->glyph->bitmap_left,
                       .top = face->glyph->bitmap_top,
                       .advance = static_cast<float>(ft_ceil(face->glyph->metrics.horiAdvance)),
                       .alpha = {}};
        b.alpha.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
        for (int y = 0; y < b.height; ++y)
          std::memcpy(&b.alpha[static_cast<std::size_t>(y * b.width)], bitmap.buffer + y * bitmap.pitch,
                      static_cast<std::size_t>(b.width));
        out.push_back(std::move(b));
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return out;
}

struct PlacedSymbol {
  ImFont* font = nullptr;
  const SymbolBitmap* bitmap = nullptr;
  int rect = -1;
};

// Copies each symbol into its rectangle of the built atlas and moves its glyph from the baseline
// to the line's top, as the builder places the font's own glyphs.
void paint_symbols(ImFontAtlas& atlas, const std::vector<PlacedSymbol>& placed) {
  if (!atlas.TexPixelsAlpha8) return;
  for (const PlacedSymbol& p : placed) {
    const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(p.rect);
    if (!rect || !rect->IsPacked()) continue;
    for (int y = 0; y < p.bitmap->height; ++y)
      std::memcpy(atlas.TexPixelsAlpha8 + (rect->Y + y) * atlas.TexWidth + rect->X,
                  &p.bitmap->alpha[static_cast<std::size_t>(y * p.bitmap->width)],
                  static_cast<std::size_t>(p.bitmap->width));
    const float ascent = std::round(p.font->Ascent);
    for (ImFontGlyph& glyph : p.font->Glyphs) {
      if (glyph.Codepoint != p.bitmap->stand_in) continue;
      glyph.Y0 += ascent;
      glyph.Y1 += ascent;
    }
  }
}
}  // namespace

FontSet add_font_set(ImFontAtlas& atlas, const FontSources& sources, float size) {
  atlas.Clear();
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  FontSet set;
  set.proportional = add_family(atlas, sources.proportional, sources, size);
  set.monospace = add_family(atlas, sources.monospace, sources, size);
  const std::vector<SymbolBitmap> symbols =
      sources.symbols ? render_symbols(*sources.symbols, size * symbol_scale) : std::vector<SymbolBitmap>{};
  std::vector<PlacedSymbol> placed;
  for (ImFont* font : {set.proportional, set.monospace}) {
    for (const SymbolBitmap& b : symbols) {
      const int rect = atlas.AddCustomRectFontGlyph(font, b.stand_in, b.width, b.height, b.advance,
                                                    {static_cast<float>(b.left), static_cast<float>(-b.top)});
      placed.push_back({font, &b, rect});
    }
  }
  // Built here, so that the symbols can be painted into it; the window uploads it as it is.
  atlas.Build();
  paint_symbols(atlas, placed);
  return set;
}

bool font_has_glyphs(const ImFont& font, std::string_view utf8) {
  const std::string shown = toolkit_text(utf8);
  for (std::size_t at = 0; at < shown.size();) {
    const Utf8Char c = decode_utf8(shown, at);
    at += c.length;
    if (c.cp > 0xFFFF || !font.FindGlyphNoFallback(static_cast<ImWchar>(c.cp))) return false;
  }
  return true;
}

}  // namespace velk::ui
