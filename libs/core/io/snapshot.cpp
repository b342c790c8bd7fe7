/*
 * Turns the units under a kitchen decor into texts that can be compared by position. Each id is
 * looked up by a linear scan, and the record found goes through its own compact serializer; walls
 * come first, then countertops.
 */
#include "core/io/snapshot.h"

#include <algorithm>

#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"

namespace velk {
namespace {

// The pointer refers into the list itself, so it holds only while the list stays unchanged; the
// first match wins.
template <class List>
const typename List::value_type* find_by_id(const List& list, Id id) {
  const auto it = std::ranges::find(list, id, &List::value_type::id);
  return it == list.end() ? nullptr : &*it;
}

template <class R>
std::string compact(void (*write)(json::CompactWriter&, const R&), const R& r) {
  json::CompactWriter w;
  write(w, r);
  return w.take();
}

}  // namespace

Project copy_project(const Project& p) { return p; }

bool pricing_eq(const Pricing& a, const Pricing& b) { return a == b; }

std::vector<std::string> unit_signatures(const Project& p, const KitchenDecor& decor) {
  std::vector<std::string> out;
  for (const auto& [wall, ids] : decor.walls)
    for (Id id : ids) {
      // A cabinet hides a corner unit with the same id.
      if (const Cabinet* c = find_by_id(p.cabinets, id)) out.push_back(compact(&serialize_cabinet_compact, *c));
      else if (const Corner* k = find_by_id(p.corners, id)) out.push_back(compact(&serialize_corner_compact, *k));
      else out.emplace_back();
    }
  for (const auto& [wall, ids] : decor.countertops)
    for (Id id : ids) {
      const Countertop* t = find_by_id(p.countertops, id);
      out.push_back(t ? compact(&serialize_countertop_compact, *t) : std::string());
    }
  return out;
}

}  // namespace velk
