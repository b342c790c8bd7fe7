/*
 * Changes materials across an object tree and merges wall spans. Both replacements hand
 * walk_considered a small function that edits one panel and tells whether it did; the walk decides
 * which panels are reached, goes down into blocks and adds to the caller's count, which is not
 * reset here. The public overloads only pass their list type on to the shared templates.
 */
#include "core/design/patches.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "core/design/id_lists.h"
#include "core/model/queries.h"

namespace velk {

namespace {

// Walks the tree with the replacement's choice of panels; `apply` changes one considered panel
// and says whether it changed.
template <class List, class Apply>
void walk_considered(List& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                     std::uint64_t& count, const Apply& apply) {
  for (Object& o : edit_all(objects)) {
    if (auto* panel = std::get_if<FreePanel>(&o.v)) {
      // The edit runs only for a panel that was chosen, so the count and the changes stay in step.
      if ((selected || in_scope(ids, panel->id)) && apply(*panel)) ++count;
    } else if (auto* block = std::get_if<Block>(&o.v)) {
      // Once a block is chosen the flag stays true all the way down: with ids {3}, a panel in
      // block 5 inside block 3 is reached though neither it nor 5 is listed.
      walk_considered(block->children, selected || in_scope(ids, block->id), ids, count, apply);
    }
  }
}

std::string band_text(const EdgeMaterial& banding) {
  return banding.article.empty() ? banding.name : banding.name + '\r' + banding.article;
}


template <class List>
void replace_panel_in(List& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                            std::string_view from, std::string_view to, std::uint64_t& count) {
  walk_considered(objects, selected, ids, count, [&](FreePanel& p) {
    // The whole text is compared, article included, so a material with an article is not matched
    // by its bare name.
    if (p.material != from) return false;
    p.material = std::string(to);
    return true;
  });
}

template <class List>
void replace_band_in(List& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                           std::string_view from, const EdgeMaterial& banding, std::uint64_t& count) {
  const std::string text = band_text(banding);
  walk_considered(objects, selected, ids, count, [&](FreePanel& p) {
    bool changed = false;
    for (Edge& e : p.edges) {
      // Only the name is compared here, so one replacement catches the band whatever its article.
      if (name_proper(e.material) != from) continue;
      e.material = text;
      e.thickness = banding.thickness;
      e.width = banding.width;
      changed = true;
    }
    return changed;
  });
}

}  // namespace

void replace_panel_material(SharedList<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                            std::string_view from, std::string_view to, std::uint64_t& count) {
  replace_panel_in(objects, selected, ids, from, to, count);
}

void replace_panel_material(std::vector<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                            std::string_view from, std::string_view to, std::uint64_t& count) {
  replace_panel_in(objects, selected, ids, from, to, count);
}

void replace_band_material(SharedList<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                           std::string_view from, const EdgeMaterial& banding, std::uint64_t& count) {
  replace_band_in(objects, selected, ids, from, banding, count);
}

void replace_band_material(std::vector<Object>& objects, bool selected, const std::optional<std::vector<Id>>& ids,
                           std::string_view from, const EdgeMaterial& banding, std::uint64_t& count) {
  replace_band_in(objects, selected, ids, from, banding, count);
}

std::vector<Span> merge_spans(std::vector<Span> spans) {
  // The strong order also places NaN starts, which a plain less-than could not sort consistently;
  // the stable sort keeps equal starts in their given order.
  std::ranges::stable_sort(spans, [](const Span& a, const Span& b) { return std::strong_order(a.start, b.start) < 0; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty()) {
      Span& last = merged.back();
      // Both limits are strict, so a gap of exactly 1 separates. Joining leaves the level of the
      // first span unchanged, so levels 5, 5.5 and 6.2 do not chain into one span.
      if (std::abs(s.start - last.end) < 1 && std::abs(s.level - last.level) < 1) {
        // Comparisons with a NaN are false, so a NaN in the new span keeps the old value.
        if (s.end > last.end) last.end = s.end;
        if (s.high > last.high) last.high = s.high;
        if (s.low < last.low) last.low = s.low;
        continue;
      }
    }
    merged.push_back(s);
  }
  return merged;
}

}  // namespace velk
