#pragma once
// The window's fonts, baked into ImGui's atlas: a proportional and a monospace family with the
// ranges the three languages need, and a symbol font merged behind each as the last fallback,
// which also gives the symbols beyond U+FFFF their stand-ins (`symbol_glyphs.h`).
#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>

namespace velk::ui {

// Where the families come from. A file that cannot be read leaves ImGui's own font in its place.
struct FontSources {
  std::string proportional = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string monospace = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  // The bytes of the symbol font, when one was found.
  std::optional<std::string> symbols;
};

struct FontSet {
  ImFont* proportional = nullptr;  // the atlas's first font, so ImGui's default
  ImFont* monospace = nullptr;
};

// Clears the atlas, adds both families at `size` pixels, rendered by FreeType, and builds it.
FontSet add_font_set(ImFontAtlas& atlas, const FontSources& sources, float size);

// True when the font (after its atlas is built) has a glyph of its own for every character of the
// UTF-8 text as the toolkit draws it (`toolkit_text`), not the "?" of a missing one.
bool font_has_glyphs(const ImFont& font, std::string_view utf8);

}  // namespace velk::ui
