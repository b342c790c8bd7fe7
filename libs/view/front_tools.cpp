/*
 * Small helpers for the front view's input: lengths written as JSON numbers, a typed list of
 * drawer front heights read into millimetres, and the guide under a press found. The list is cut
 * at Unicode white space, then each piece is read as the automatic mark or as a number.
 */
#include "view/front_tools.h"

#include <charconv>
#include <cmath>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::vector<std::string_view> white_space_pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = decode_utf8(text, at);
    // Invalid bytes count as text, so they stay in their piece instead of splitting it.
    const bool blank = c.valid && is_unicode_white_space(c.cp);
    if (blank && start != std::string_view::npos) {
      pieces.push_back(text.substr(start, at - start));
      start = std::string_view::npos;
    } else if (!blank && start == std::string_view::npos) {
      start = at;
    }
    at += c.length;
  }
  if (start != std::string_view::npos) pieces.push_back(text.substr(start));
  return pieces;
}
}  // namespace

json::Value length_value(double mm) {
  // Below 9.0e15, just under 2^53, whole doubles are exact and fit the integer cast; other values
  // stay floating point.
  if (std::isfinite(mm) && std::round(mm) == mm && std::abs(mm) < 9.0e15) {
    if (mm == 0) return json::Value(0);
    return json::Value(static_cast<std::int64_t>(mm));
  }
  return json::Value(mm);
}

std::vector<double> drawer_front_heights_text(std::string_view fronts) {
  const std::string local_auto = utf8_to_lower(translate(msg("auto")));
  std::vector<double> heights;
  for (std::string_view piece : white_space_pieces(fronts)) {
    std::string lower = utf8_to_lower(piece);
    if (lower == "auto" || lower == local_auto) {
      // Zero stands for an automatic height.
      heights.push_back(0);
      continue;
    }
    for (char& c : lower)
      if (c == ',') c = '.';
    double v = 0;
    const auto [end, error] = std::from_chars(lower.data(), lower.data() + lower.size(), v);
    // The whole piece must be a number: "12,5" gives 12.5, while "14cm" is dropped and later
    // heights move up a place.
    if (error == std::errc() && end == lower.data() + lower.size() && std::isfinite(v)) heights.push_back(v);
  }
  return heights;
}

std::optional<std::size_t> guide_under_pointer(std::span<const ViewGuide> guides, const FrontProjection& projection,
                                               ScreenPoint press) {
  for (std::size_t i = 0; i < guides.size(); ++i) {
    // The position goes in as both x and y, since just the coordinate of the guide's own axis is
    // read. The first guide in list order under 4 points away wins, even if a later one is nearer.
    const ScreenPoint s = projection.to_screen(guides[i].at, guides[i].at);
    if (guides[i].axis == 0 && std::abs(s.x - press.x) < 4) return i;
    if (guides[i].axis == 1 && std::abs(s.y - press.y) < 4) return i;
  }
  return std::nullopt;
}

}  // namespace velk
