#pragma once
// An independent check of nesting layouts for the tests and the benchmark: it knows nothing of how
// the layout was made, only what a sawyer needs of it. It returns the first fault as a text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/production/nest.h"

namespace velk::layout_check {

inline constexpr double tolerance = 1e-6;

struct Box {
  double x0, y0, x1, y1;
};

inline Box box_of(const PlacedPart& p) { return {p.x, p.y, p.x + p.length, p.y + p.width}; }
inline Box box_of(const FreeRect& r) { return {r.x, r.y, r.x + r.length, r.y + r.width}; }

// How far apart two boxes are along the axis where they are farthest apart (negative: they overlap).
inline double gap(const Box& a, const Box& b) {
  const double gx = std::max(b.x0 - a.x1, a.x0 - b.x1);
  const double gy = std::max(b.y0 - a.y1, a.y0 - b.y1);
  return std::max(gx, gy);
}

inline bool inside(const Box& b, const Box& area) {
  return b.x0 >= area.x0 - tolerance && b.y0 >= area.y0 - tolerance && b.x1 <= area.x1 + tolerance &&
         b.y1 <= area.y1 + tolerance;
}

// True when straight cuts from edge to edge, each leaving `kerf` between the parts on its two
// sides, separate every part from every other.
inline bool guillotine_separable(std::vector<Box> boxes, double kerf) {
  std::vector<std::vector<Box>> todo{std::move(boxes)};
  while (!todo.empty()) {
    std::vector<Box> group = std::move(todo.back());
    todo.pop_back();
    if (group.size() < 2) continue;
    bool split = false;
    for (int axis = 0; axis < 2 && !split; ++axis) {
      const auto lo = [axis](const Box& b) { return axis == 0 ? b.x0 : b.y0; };
      const auto hi = [axis](const Box& b) { return axis == 0 ? b.x1 : b.y1; };
      std::sort(group.begin(), group.end(), [&](const Box& a, const Box& b) { return lo(a) < lo(b); });
      double reach = hi(group[0]);
      for (std::size_t i = 1; i < group.size(); ++i) {
        if (lo(group[i]) >= reach + kerf - tolerance) {
          todo.emplace_back(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(i));
          todo.emplace_back(group.begin() + static_cast<std::ptrdiff_t>(i), group.end());
          split = true;
          break;
        }
        reach = std::max(reach, hi(group[i]));
      }
    }
    if (!split) return false;
  }
  return true;
}

// One sheet: parts inside the usable area, kerf apart, guillotine-separable; leftovers inside
// the usable area, clear of the parts and of each other.
inline std::optional<std::string> check_sheet(const SheetLayout& layout, const SheetSpec& spec) {
  const double trim = std::max(spec.trim, 0.0);
  const double kerf = std::max(spec.kerf, 0.0);
  const Box area{trim, trim, spec.length - trim, spec.width - trim};
  std::vector<Box> parts;
  for (const PlacedPart& p : layout.placed) {
    if (!(p.length > 0 && p.width > 0)) return fmt::format("part {} has no extent", p.index);
    if (!inside(box_of(p), area)) return fmt::format("part {} at ({}, {}) leaves the usable area", p.index, p.x, p.y);
    parts.push_back(box_of(p));
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      if (gap(parts[i], parts[j]) < kerf - tolerance)
        return fmt::format("parts {} and {} are closer than the kerf", layout.placed[i].index, layout.placed[j].index);
  if (!guillotine_separable(parts, kerf)) return std::string("the parts cannot be cut apart by guillotine cuts");
  for (std::size_t i = 0; i < layout.leftovers.size(); ++i) {
    const Box r = box_of(layout.leftovers[i]);
    if (!(layout.leftovers[i].length > 0 && layout.leftovers[i].width > 0)) return fmt::format("leftover {} is empty", i);
    if (!inside(r, area)) return fmt::format("leftover {} leaves the usable area", i);
    for (std::size_t j = 0; j < parts.size(); ++j)
      if (gap(r, parts[j]) < -tolerance) return fmt::format("leftover {} covers part {}", i, layout.placed[j].index);
    for (std::size_t j = i + 1; j < layout.leftovers.size(); ++j)
      if (gap(r, box_of(layout.leftovers[j])) < -tolerance) return fmt::format("leftovers {} and {} overlap", i, j);
  }
  return std::nullopt;
}

// The whole result against its items: every item exactly once, placed or unplaced; each placed
// part with the item's size, turned only when the item may be turned; every sheet as above.
inline std::optional<std::string> check_result(const NestResult& result, std::span<const NestItem> items,
                                               const SheetSpec& spec) {
  std::map<std::uint64_t, const NestItem*> by_index;
  for (const NestItem& item : items) by_index[item.index] = &item;
  std::map<std::uint64_t, int> seen;
  for (std::uint64_t u : result.unplaced) {
    if (!by_index.count(u)) return fmt::format("unplaced {} is no item", u);
    ++seen[u];
  }
  for (std::size_t s = 0; s < result.sheets.size(); ++s) {
    const SheetLayout& sheet = result.sheets[s];
    if (sheet.placed.empty()) return fmt::format("sheet {} holds no part", s);
    for (const PlacedPart& p : sheet.placed) {
      auto it = by_index.find(p.index);
      if (it == by_index.end()) return fmt::format("sheet {} holds part {}, which is no item", s, p.index);
      const NestItem& item = *it->second;
      ++seen[p.index];
      if (p.rotated && item.fixed) return fmt::format("fixed part {} is turned", p.index);
      const double want_l = p.rotated ? item.width : item.length;
      const double want_w = p.rotated ? item.length : item.width;
      if (p.length != want_l || p.width != want_w) return fmt::format("part {} changed its size", p.index);
    }
    if (auto fault = check_sheet(sheet, spec)) return fmt::format("sheet {}: {}", s, *fault);
  }
  for (const NestItem& item : items)
    if (seen[item.index] != 1) return fmt::format("item {} is listed {} times", item.index, seen[item.index]);
  return std::nullopt;
}

}  // namespace velk::layout_check
