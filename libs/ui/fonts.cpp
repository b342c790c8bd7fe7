#include "ui/fonts.h"

#include <imgui_freetype.h>

#include <cstring>

#include "core/util/read_file.h"
#include "core/util/utf8.h"
#include "ui/glyph_ranges.h"

namespace velk::ui {

namespace {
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
    atlas.AddFontFromMemoryTTF(atlas_copy(*sources.symbols), static_cast<int>(sources.symbols->size()), size,
                               &config, symbol_glyph_ranges().data());
  }
  return font;
}
}  // namespace

FontSet add_font_set(ImFontAtlas& atlas, const FontSources& sources, float size) {
  atlas.Clear();
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  FontSet set;
  set.proportional = add_family(atlas, sources.proportional, sources, size);
  set.monospace = add_family(atlas, sources.monospace, sources, size);
  return set;
}

bool font_has_glyphs(const ImFont& font, std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = decode_utf8(utf8, at);
    at += c.length;
    if (c.cp > 0xFFFF || !font.FindGlyphNoFallback(static_cast<ImWchar>(c.cp))) return false;
  }
  return true;
}

}  // namespace velk::ui
