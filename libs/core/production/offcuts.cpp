/*
 * Turns the offcut store's text into a list and back, cuts parts from the listed offcuts, and
 * builds the list to store next. Between these steps an offcut is known by its position:
 * nest_with_offcuts records it in each sheet it returns, and offcuts_from_leftovers drops the
 * positions it finds in the cutting maps. Both must therefore be given the same list in the same
 * order. No state is kept between calls.
 */
#include "core/production/offcuts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/io/offcut_json.h"
#include "core/json/writer.h"

namespace velk {

// Without a carriage return find gives npos and substr returns the whole text. The view points
// into the argument, so it must not outlive that text.
std::string_view material_name_of(std::string_view material_text) {
  return material_text.substr(0, material_text.find('\r'));
}

std::string material_text_of(const std::string& name, const std::string& article) {
  return article.empty() ? name : name + '\r' + article;
}

Result<std::vector<Offcut>> load_offcut_store(std::string_view text) {
  auto file = read_offcut_file(text);
  if (!file) return fail(fmt::format(msg("offcut store: {}"), file.error()));
  // The format is looked at only after the whole file has been read, so a file with a missing
  // field reports that field whatever its format. The compare is byte for byte, letter case
  // included.
  if (file->format != offcut_store_format && file->format != offcut_store_old_format)
    return fail(fmt::format(msg("offcut store: format “{}”, expected “{}”"), file->format, offcut_store_format));
  return std::move(file->offcuts);
}

std::string offcut_store_json(std::span<const Offcut> offcuts) {
  json::Array list;
  for (const Offcut& o : offcuts) list.push_back(serialize_offcut(o));
  json::Object file;
  file.insert("format", json::Value(std::string(offcut_store_format)));
  file.insert("offcuts", json::Value(std::move(list)));
  return json::to_pretty(json::Value(std::move(file))) + "\n";
}

namespace {

// The finite test is there for infinity, which would pass the comparison with 0; not a number
// fails either way.
bool finite_positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

OffcutNesting nest_with_offcuts(std::span<const Offcut> offcuts, std::string_view material, double thickness,
                                std::vector<NestItem> items, double kerf, double min_usage) {
  const std::string_view name = material_name_of(material);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < offcuts.size(); ++i) {
    const Offcut& o = offcuts[i];
    // Sizes that are not numbers must be kept out here, before the sort: they would leave its
    // comparison without a consistent order.
    if (o.material == name && std::abs(o.thickness - thickness) < 0.01 && finite_positive(o.length) &&
        finite_positive(o.width))
      candidates.push_back(i);
  }
  // Stable, so offcuts of equal area keep their store order and the same store gives the same
  // plan: 800 × 800 stays ahead of a later 1000 × 640.
  std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
    return offcuts[a].length * offcuts[a].width > offcuts[b].length * offcuts[b].width;
  });
  OffcutNesting out{{}, std::move(items)};
  for (std::size_t at : candidates) {
    if (out.remaining.empty()) break;
    const Offcut& o = offcuts[at];
    const SheetSpec spec{o.length, o.width, kerf, 0};
    // The nesting may open several sheets of this size, but the offcut exists once, so only the
    // first sheet is used and parts on the others stay in the remaining list.
    NestResult nested = nest_sheets(out.remaining, spec);
    if (nested.sheets.empty()) continue;
    SheetLayout& first = nested.sheets.front();
    // Later offcuts are still tried, since the share is of each offcut's own area: a 600 × 500
    // part covers 0.3 of 1000 × 1000 but 0.75 of 800 × 500.
    if (sheet_usage(first, spec) < min_usage) continue;
    // Parts are matched by index, so indices must be unique among the items: two items sharing one
    // would both be dropped when either is placed. This must come before the layout is moved out
    // below.
    std::erase_if(out.remaining, [&](const NestItem& item) {
      return std::ranges::any_of(first.placed, [&](const PlacedPart& p) { return p.index == item.index; });
    });
    out.sheets.push_back({std::move(first), at, spec});
  }
  return out;
}

std::vector<Pair> usable_leftovers(std::span<const FreeRect> leftovers) {
  std::vector<Pair> kept;
  for (const FreeRect& r : leftovers) {
    // An infinite side would pass both size limits below.
    if (!std::isfinite(r.length) || !std::isfinite(r.width)) continue;
    const double longer = std::max(r.length, r.width);
    const double shorter = std::min(r.length, r.width);
    if (shorter >= 200 && longer >= 300) kept.push_back({r.length, r.width});
  }
  return kept;
}

std::vector<Offcut> offcuts_from_leftovers(std::span<const Offcut> offcuts, std::span<const CuttingMap> maps,
                                           std::string_view order) {
  // Marked by position, not by content, so of two identical offcuts only the one cut is dropped. A
  // position beyond the list is ignored.
  std::vector<bool> used(offcuts.size(), false);
  for (const CuttingMap& map : maps)
    for (const OffcutSheet& s : map.offcut_sheets)
      if (s.offcut < used.size()) used[s.offcut] = true;
  std::vector<Offcut> next;
  for (std::size_t i = 0; i < offcuts.size(); ++i)
    if (!used[i]) next.push_back(offcuts[i]);
  // Only the new sheets' leftovers are collected; what remains of a used offcut does not go back
  // into the store.
  for (const CuttingMap& map : maps) {
    const std::string name(material_name_of(map.material));
    for (const SheetLayout& sheet : map.result.sheets)
      for (const Pair& size : usable_leftovers(sheet.leftovers))
        next.push_back({name, map.thickness, size[0], size[1], std::string(order)});
  }
  return next;
}

double sheet_usage(const SheetLayout& layout, const SheetSpec& sheet) {
  if (layout.placed.empty()) return 0;
  double covered = 0;
  for (const PlacedPart& p : layout.placed) covered += p.length * p.width;
  return covered / (sheet.length * sheet.width);
}

}  // namespace velk
