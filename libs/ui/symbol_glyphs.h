#pragma once
// Symbols beyond U+FFFF. Debian's ImGui keeps characters to 16 bits, so it reads each of them as
// U+FFFD; the window draws the ones it uses from stand-ins in the private-use area, which the
// fonts bake from the symbol font (`add_font_set`).
#include <imgui.h>

#include <span>
#include <string>
#include <string_view>

namespace velk::ui {

struct SymbolStandIn {
  char32_t symbol = 0;
  ImWchar stand_in = 0;
};

// The symbols the window draws that lie beyond the toolkit's characters, each with its stand-in.
std::span<const SymbolStandIn> symbol_stand_ins();

// The text as the toolkit is to draw it: each symbol of the table replaced by its stand-in; every
// other character as it is.
std::string toolkit_text(std::string_view utf8);

}  // namespace velk::ui
