/*
 * Turns a typed line into the JSON unit list for kitchen.run. The line is cut at white space into
 * tokens, and each token becomes one object, either a gap or a unit with an optional width and
 * cut-out. Nothing is kept between tokens, and the first one that fails ends the parse with its
 * message.
 */
#include "core/design/kitchen_plan_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// The error text in parse_token spells out the same names, so both change together. A gap is not
// listed because it is handled before this lookup.
constexpr std::array<std::string_view, 9> unit_kinds = {"base", "sink", "drawers", "oven", "base-corner",
                                                        "tall", "wall", "wall-corner", "dryer"};

bool is_space_at(std::string_view line, std::size_t i, std::size_t& length) {
  const Utf8Char c = decode_utf8(line, i);
  // The length is set for other characters too, which lets the caller step over whole UTF-8
  // characters. Invalid bytes are no space and stay in the token.
  length = c.length;
  return c.valid && trim_white_space(line.substr(i, c.length)).empty();
}

// A finite decimal number, the whole text: widths must be real lengths.
std::optional<double> finite_number(std::string_view text) {
  // from_chars takes no leading plus, so one is removed here. It stays in front of another sign,
  // which keeps “+-5” refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check refuses trailing text such as “600:1”. from_chars reads “inf” and “nan” as
  // numbers, hence the finite check.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

Result<json::Value> parse_token(std::string_view token) {
  // The cut-out is split off first, then the width: “sink:800@480x420” gives kind sink, width 800
  // and cut-out 480x420.
  const std::size_t at = token.find('@');
  const std::string_view head = token.substr(0, at);
  const std::size_t colon = head.find(':');
  const std::string_view kind = head.substr(0, colon);
  std::optional<double> width;
  if (colon != std::string_view::npos) {
    // Checked before the kind, so “shelf:wide” is reported for its width, not as an unknown unit.
    width = finite_number(head.substr(colon + 1));
    if (!width) return fail(fmt::format(msg("“{}”: the width after “:” is not a number"), token));
  }
  json::Object o;
  if (kind == "gap") {
    if (!width || !(*width > 0)) return fail(fmt::format(msg("“{}”: a gap needs its width, gap:600"), token));
    o.insert("gap", *width);
    // A gap returns here, so a cut-out typed after it is ignored.
    return o;
  }
  if (std::ranges::find(unit_kinds, kind) == unit_kinds.end())
    return fail(fmt::format(
        msg("“{}”: unknown unit — base, sink, drawers, oven, base-corner, tall, wall, wall-corner, dryer"), token));
  o.insert("kind", kind);
  if (width) o.insert("width", *width);
  if (at != std::string_view::npos) {
    const std::string_view cut = token.substr(at + 1);
    constexpr std::string_view times = "\u00D7";
    const std::size_t x = cut.find('x'), sign = cut.find(times);
    // npos is the largest value, so the minimum is the first separator found, or npos when there
    // is neither.
    const std::size_t split = std::min(x, sign);
    const auto bad = [&] { return fail(fmt::format(msg("“{}”: the cut-out as WxD, @480x420"), token)); };
    if (split == std::string_view::npos) return bad();
    const std::optional<double> w = finite_number(cut.substr(0, split));
    // The letter x is one byte, the multiplication sign two in UTF-8, so the step past it differs.
    const std::optional<double> d = finite_number(cut.substr(split + (split == x ? 1 : times.size())));
    if (!w || !d) return bad();
    json::Object cutout;
    cutout.insert("kind", kind == "sink" ? "sink" : "hob");
    cutout.insert("size", json::Array{json::Value(*w), json::Value(*d)});
    o.insert("cutout", std::move(cutout));
  }
  return o;
}

}  // namespace

Result<json::Array> parse_kitchen_units(std::string_view line) {
  json::Array units;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t length = 0;
    if (is_space_at(line, i, length)) {
      i += length;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !is_space_at(line, i, length)) i += length;
    units.push_back(VELK_TRY(parse_token(line.substr(start, i - start))));
  }
  return units;
}

}  // namespace velk
