#include "ui/symbol_glyphs.h"

#include <algorithm>

#include "core/util/utf8.h"

namespace velk::ui {

namespace {
constexpr SymbolStandIn stand_ins[] = {
    {U'📎', 0xE000},  // attach a picture
    {U'🖼', 0xE001},  // an attached picture
    {U'👁', 0xE002},  // show the key
    {U'🙈', 0xE003},  // hide the key
    {U'🗑', 0xE004},  // delete
    {U'🗖', 0xE005},  // maximise a view
    {U'🗗', 0xE006},  // back to four views
};
}  // namespace

std::span<const SymbolStandIn> symbol_stand_ins() { return stand_ins; }

std::string toolkit_text(std::string_view utf8) {
  // Only four-byte sequences can be symbols beyond U+FFFF.
  if (std::ranges::none_of(utf8, [](char c) { return static_cast<unsigned char>(c) >= 0xF0; })) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = decode_utf8(utf8, at);
    const auto* found = std::ranges::find(stand_ins, c.cp, &SymbolStandIn::symbol);
    if (c.valid && found != std::end(stand_ins)) append_utf8(out, found->stand_in);
    else out.append(utf8.substr(at, c.length));
    at += c.length;
  }
  return out;
}

}  // namespace velk::ui
