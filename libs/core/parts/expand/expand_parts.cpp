#include "core/parts/expand/expand_parts.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "core/i18n/language.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/joints/fastener_holes.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/joints/positions.h"
#include "core/parts/joints/tree_parts.h"
#include "core/parts/units/cabinet.h"
#include "core/parts/units/corner_unit.h"
#include "core/parts/units/countertop.h"

namespace velk {

namespace {

// Each top-level object is walked on its own, in the world frame, so that its parts carry its id.
Status expand_tree_object(const Project& project, const Object& object, std::vector<BuiltPart>& parts) {
  const std::vector<Object> one{object};
  return build_tree_parts(project, object_id(object), one, Frame{}, parts);
}

Status expand_unit(const Project& project, const Cabinet& cab, std::vector<BuiltPart>& parts) {
  return expand_cabinet(project, cab, parts);
}
Status expand_unit(const Project& project, const Corner& corner, std::vector<BuiltPart>& parts) {
  return expand_corner_unit(project, corner, parts);
}
Status expand_unit(const Project& project, const Object& object, std::vector<BuiltPart>& parts) {
  return expand_tree_object(project, object, parts);
}
Status expand_unit(const Project& project, const Countertop& top, std::vector<BuiltPart>& parts) {
  return expand_countertop(project, top, parts);
}

Id record_id(const Cabinet& r) { return r.id; }
Id record_id(const Corner& r) { return r.id; }
Id record_id(const Countertop& r) { return r.id; }
Id record_id(const Object& r) { return object_id(r); }

// The parts of one top-level object as they were built from its record: a unit's with its own
// fasteners drilled, a tree object's and a countertop's as their builders made them. What a
// builder reads besides its record (the materials, bandings, fastener definitions and the
// language of the built-in names) is kept once for every object.
// Where a hardware hole went in the last build: a part of a top-level object, by its place among
// that object's parts, with the hole in the part's axes.
struct KeptDrop {
  Id object = 0;
  std::size_t index = 0;
  Hole hole;
};
using KeptDrops = std::vector<std::optional<KeptDrop>>;

// The world boxes of one object's parts as the drilling tests them, and their union: a hole
// outside the union (grown by the drilling's millimetre) enters none of them.
struct DrillExtent {
  std::vector<std::optional<Box>> boxes;
  std::optional<Box> bound;
};

template <class Record>
struct BuiltObject {
  Record record;
  std::vector<BuiltPart> parts;
  std::vector<HardwareItem> hardware;  // a cabinet's hinges, handles and runners
  DrillExtent extent;
  std::vector<Hole> hardware_holes;  // a cabinet's hardware holes in the world, item after item
  KeptDrops drops;                   // where each of those went in the last build
  // Each part's position key in the last build, by its number in the cache's table: kept while
  // nothing drills the part differently.
  std::vector<std::uint32_t> keys;
};

template <class Record>
using BuiltObjects = std::unordered_map<Id, BuiltObject<Record>>;

struct PartsCache {
  int language = -1;
  std::vector<Material> materials;
  std::vector<EdgeMaterial> edges;
  std::vector<Def> fastener_defs;
  BuiltObjects<Cabinet> cabinets;
  BuiltObjects<Corner> corners;
  BuiltObjects<Object> objects;
  BuiltObjects<Countertop> countertops;
  std::size_t last_count = 0;  // how many parts the last build made: room for the next list
  // The hardware of the tree as the last build drilled it, and the order of the objects then.
  bool drops_known = false;
  std::vector<Id> tree_ids;
  std::vector<Hole> tree_holes;
  KeptDrops tree_drops;
  std::vector<Id> order;
  // The parts that fastener instances drilled in the last build.
  std::vector<std::pair<Id, std::size_t>> instance_parts;
  PositionKeyTable keys;  // every key the kept parts have had
};

// One per thread: the parts of the last project it built, so that the next build of the same
// project after an edit builds only what the edit changed.
PartsCache& thread_cache() {
  thread_local PartsCache cache;
  return cache;
}

bool same_inputs(const PartsCache& cache, const Project& project) {
  return cache.language == current_language_index() && cache.materials == project.materials &&
         cache.edges == project.edges && cache.fastener_defs == project.fastener_defs;
}

// A unit's fasteners are found among the parts that carry its id, so two top-level objects with
// one id build only as a whole.
bool top_ids_unique(const Project& project) {
  std::vector<Id> ids;
  ids.reserve(project.cabinets.size() + project.corners.size() + project.objects.size() + project.countertops.size());
  for (const Cabinet& r : project.cabinets) ids.push_back(r.id);
  for (const Corner& r : project.corners) ids.push_back(r.id);
  for (const Object& r : project.objects) ids.push_back(object_id(r));
  for (const Countertop& r : project.countertops) ids.push_back(r.id);
  std::ranges::sort(ids);
  return std::ranges::adjacent_find(ids) == ids.end();
}

// Where one object's parts lie in the list being built, and whether they came from the cache.
struct Slice {
  std::size_t first = 0, last = 0;
  bool kept = false;
};

// Appends every object's parts of one list: the cached ones copied, the others built.
template <class Record>
Result<std::vector<Slice>> build_list(const Project& project, const std::vector<Record>& records,
                                      const BuiltObjects<Record>& cached, std::vector<BuiltPart>& parts) {
  std::vector<Slice> slices;
  slices.reserve(records.size());
  for (const Record& record : records) {
    Slice slice{parts.size(), 0, false};
    if (auto it = cached.find(record_id(record)); it != cached.end() && it->second.record == record) {
      parts.insert(parts.end(), it->second.parts.begin(), it->second.parts.end());
      slice.kept = true;
    } else {
      VELK_TRY(expand_unit(project, record, parts));
    }
    slice.last = parts.size();
    slices.push_back(slice);
  }
  return slices;
}

// The objects of one list that were built afresh, with their parts; an edit makes few of them.
template <class Record>
using FreshObjects = std::vector<BuiltObject<Record>>;

template <class Record>
FreshObjects<Record> fresh_list(const std::vector<Record>& records, const std::vector<Slice>& slices,
                                std::span<const BuiltPart> parts) {
  FreshObjects<Record> out;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!slices[i].kept)
      out.push_back({records[i], std::vector<BuiltPart>(parts.begin() + static_cast<std::ptrdiff_t>(slices[i].first),
                                                        parts.begin() + static_cast<std::ptrdiff_t>(slices[i].last))});
  return out;
}

// What the next build finds of one list, once this build has succeeded: the fresh objects join
// the kept ones, objects no longer in the project are let go.
template <class Record>
void remember_list(const std::vector<Record>& records, FreshObjects<Record> fresh, BuiltObjects<Record>& cached) {
  for (BuiltObject<Record>& built : fresh) {
    const Id id = record_id(built.record);
    cached.insert_or_assign(id, std::move(built));
  }
  if (cached.size() == records.size()) return;  // ids are unique: every entry is in use
  std::unordered_set<Id> in_use;
  in_use.reserve(records.size());
  for (const Record& r : records) in_use.insert(record_id(r));
  std::erase_if(cached, [&](const auto& entry) { return !in_use.contains(entry.first); });
}

std::vector<Hole> world_holes(std::span<const HardwareItem> items) {
  std::vector<Hole> out;
  for (const HardwareItem& item : items) {
    const std::vector<Hole> holes = holes_to_world(item);
    out.insert(out.end(), holes.begin(), holes.end());
  }
  return out;
}

// A cabinet's hardware is made once with its parts.
void add_hardware(const Project& project, FreshObjects<Cabinet>& fresh) {
  for (BuiltObject<Cabinet>& built : fresh) {
    built.hardware = build_cabinet_hardware(project, built.record);
    built.hardware_holes = world_holes(built.hardware);
  }
}

bool in_grown_box(const Box& box, const Point& p) {
  for (int k = 0; k < 3; ++k)
    if (!(p[k] >= box.lo[k] - 1 && p[k] <= box.hi[k] + 1)) return false;
  return true;
}

DrillExtent drill_extent(std::span<const BuiltPart> parts) {
  DrillExtent e{drill_boxes(parts), std::nullopt};
  for (const std::optional<Box>& b : e.boxes) {
    if (!b) continue;
    if (!e.bound) e.bound = *b;
    // A NaN side admits no hole, so it may widen nothing.
    for (int k = 0; k < 3; ++k) {
      if (b->lo[k] < e.bound->lo[k]) e.bound->lo[k] = b->lo[k];
      if (b->hi[k] > e.bound->hi[k]) e.bound->hi[k] = b->hi[k];
    }
  }
  return e;
}

// Where the hardware of the cabinets that are built afresh or gone went in the last build: those
// parts may lose holes.
std::vector<std::pair<Id, std::size_t>> lost_drops(const std::vector<Cabinet>& records, const std::vector<Slice>& slices,
                                                   const BuiltObjects<Cabinet>& cached) {
  std::unordered_set<Id> kept;
  kept.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    if (slices[i].kept) kept.insert(records[i].id);
  std::vector<std::pair<Id, std::size_t>> out;
  for (const auto& [id, built] : cached)
    if (!kept.contains(id))
      for (const std::optional<KeptDrop>& drop : built.drops)
        if (drop) out.emplace_back(drop->object, drop->index);
  return out;
}

// One top-level object's parts in the list being built.
struct PlacedObject {
  Id id = 0;
  std::size_t first = 0, last = 0;
  bool kept = false;
  const DrillExtent* extent = nullptr;
};

// Every object in list order, with the drilling extents of the fresh ones made.
template <class Record>
void place_list(const std::vector<Record>& records, const std::vector<Slice>& slices, BuiltObjects<Record>& cached,
                std::span<const BuiltPart> parts, std::vector<PlacedObject>& out) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    BuiltObject<Record>& built = cached.at(record_id(records[i]));
    if (!slices[i].kept) built.extent = drill_extent(parts.subspan(slices[i].first, slices[i].last - slices[i].first));
    out.push_back({record_id(records[i]), slices[i].first, slices[i].last, slices[i].kept, &built.extent});
  }
}

// The hardware holes of one group (the tree's, or one cabinet's) with where they went.
struct HoleGroup {
  const std::vector<Hole>* holes = nullptr;
  KeptDrops* drops = nullptr;
  bool fresh = false;  // made afresh: no hole's drop is known
  Id own = 0;          // the cabinet whose hardware this is, where most of its holes go
  std::size_t own_at = 0;
};

// Drills the hardware of the tree followed by the cabinets', as `hardware_items` lists it, into
// the parts of this build. A hole keeps last build's part when that part's object is kept, the
// kept objects stand in the same order and no object built afresh reaches the hole: the parts
// before its part are then the same as before or lie away from it. Every other hole is found
// again among the objects whose boxes reach it; when there are many, all are found afresh.
class HardwareDrill {
 public:
  HardwareDrill(PartsCache& cache, std::vector<PlacedObject> placed) : cache_(cache), placed_(std::move(placed)) {
    at_.reserve(placed_.size());
    for (std::size_t i = 0; i < placed_.size(); ++i) at_.emplace(placed_[i].id, i);
    for (const PlacedObject& o : placed_)
      if (!o.kept && o.extent->bound) fresh_bounds_.push_back(&*o.extent->bound);
  }

  // The part of the list where part `index` of object `id` lies, when that object is kept.
  std::optional<std::size_t> kept_part(Id id, std::size_t index) const {
    auto it = at_.find(id);
    if (it == at_.end() || !placed_[it->second].kept) return std::nullopt;
    return placed_[it->second].first + index;
  }
  // Part `n` of the list as an object's id and a place among its parts.
  std::pair<Id, std::size_t> object_part(std::size_t n) const {
    const auto o = std::ranges::upper_bound(placed_, n, {}, &PlacedObject::first) - 1;
    return {o->id, n - o->first};
  }

  // Drills the hardware and marks in `touched` every part whose hardware holes may differ from
  // the last build's.
  void drill(const Project& project, BuiltObjects<Cabinet>& cabinets, const std::vector<Slice>& objects,
             std::vector<BuiltPart>& parts, std::vector<char>& touched) {
    std::vector<Id> tree_ids;
    tree_ids.reserve(project.objects.size());
    for (const Object& o : project.objects) tree_ids.push_back(object_id(o));
    const bool tree_same =
        cache_.drops_known && tree_ids == cache_.tree_ids && std::ranges::all_of(objects, &Slice::kept);
    if (!tree_same) {
      for (const std::optional<KeptDrop>& drop : cache_.tree_drops)
        if (drop)
          if (auto n = kept_part(drop->object, drop->index)) touched[*n] = 1;
      std::vector<HardwareItem> items;
      collect_furniture(project.objects, Frame{}, items);
      cache_.tree_holes = world_holes(items);
    }
    std::vector<HoleGroup> groups{{&cache_.tree_holes, &cache_.tree_drops, !tree_same}};
    groups.reserve(project.cabinets.size() + 1);
    for (const Cabinet& cab : project.cabinets) {
      BuiltObject<Cabinet>& built = cabinets.at(cab.id);
      groups.push_back({&built.hardware_holes, &built.drops, built.drops.size() != built.hardware_holes.size(), cab.id,
                        at_.at(cab.id)});
    }
    for (HoleGroup& g : groups)
      if (g.fresh) g.drops->assign(g.holes->size(), std::nullopt);

    if (!find_changed(groups, parts, touched)) {
      find_all(groups, parts);
      std::ranges::fill(touched, 1);
    }
    // Room first, so that each part's holes grow once.
    std::vector<std::uint32_t> more(parts.size(), 0);
    for (const HoleGroup& g : groups)
      for (const std::optional<KeptDrop>& drop : *g.drops)
        if (drop) ++more[part_at(g, *drop)];
    for (std::size_t n = 0; n < parts.size(); ++n)
      if (more[n] > 0) parts[n].holes.reserve(parts[n].holes.size() + more[n]);
    for (const HoleGroup& g : groups)
      for (const std::optional<KeptDrop>& drop : *g.drops)
        if (drop) parts[part_at(g, *drop)].holes.push_back(drop->hole);

    cache_.drops_known = true;
    cache_.tree_ids = std::move(tree_ids);
    cache_.order.clear();
    for (const PlacedObject& o : placed_) cache_.order.push_back(o.id);
  }

 private:
  // More objects built afresh than this, or more holes to find again, and every hole is found
  // afresh through the grid of all parts.
  static constexpr std::size_t most_fresh_objects = 16;
  static constexpr std::size_t most_changed_holes = 1024;

  bool kept_in_same_order() const {
    std::vector<Id> before, now;
    for (Id id : cache_.order)
      if (auto it = at_.find(id); it != at_.end() && placed_[it->second].kept) before.push_back(id);
    for (const PlacedObject& o : placed_)
      if (o.kept) now.push_back(o.id);
    return before == now;
  }

  std::size_t part_at(const HoleGroup& g, const KeptDrop& drop) const {
    return (drop.object == g.own ? placed_[g.own_at].first : placed_[at_.at(drop.object)].first) + drop.index;
  }

  bool drop_stands(const HoleGroup& g, const std::optional<KeptDrop>& drop, const Hole& hole) const {
    if (drop) {
      if (drop->object == g.own) {
        if (!placed_[g.own_at].kept) return false;
      } else if (!kept_part(drop->object, drop->index)) {
        return false;
      }
    }
    return std::ranges::none_of(fresh_bounds_, [&](const Box* b) { return in_grown_box(*b, hole.pos); });
  }

  // The first part of the list the hole enters, through the objects whose boxes reach it.
  std::optional<KeptDrop> find_one(const Hole& hole, std::span<const BuiltPart> parts) const {
    for (const PlacedObject& o : placed_) {
      if (!o.extent->bound || !in_grown_box(*o.extent->bound, hole.pos)) continue;
      for (std::size_t j = 0; j < o.last - o.first; ++j)
        if (std::optional<Hole> in = hole_into_part(parts[o.first + j], o.extent->boxes[j], hole))
          return KeptDrop{o.id, j, *in};
    }
    return std::nullopt;
  }

  // Finds again only the holes whose drop may have changed; false when that is not worth it.
  bool find_changed(std::vector<HoleGroup>& groups, std::span<const BuiltPart> parts, std::vector<char>& touched) const {
    if (!cache_.drops_known || fresh_bounds_.size() > most_fresh_objects || !kept_in_same_order()) return false;
    std::vector<std::pair<HoleGroup*, std::size_t>> changed;
    for (HoleGroup& g : groups)
      for (std::size_t n = 0; n < g.holes->size(); ++n)
        if (g.fresh || !drop_stands(g, (*g.drops)[n], (*g.holes)[n])) {
          changed.emplace_back(&g, n);
          if (changed.size() > most_changed_holes) return false;
        }
    for (const auto& [g, n] : changed) {
      std::optional<KeptDrop>& drop = (*g->drops)[n];
      if (drop)
        if (auto before = kept_part(drop->object, drop->index)) touched[*before] = 1;
      drop = find_one((*g->holes)[n], parts);
      if (drop) touched[part_at(*g, *drop)] = 1;
    }
    return true;
  }

  void find_all(std::vector<HoleGroup>& groups, std::span<const BuiltPart> parts) const {
    std::vector<Hole> holes;
    std::vector<std::optional<Box>> boxes;
    boxes.reserve(parts.size());
    for (const HoleGroup& g : groups) holes.insert(holes.end(), g.holes->begin(), g.holes->end());
    for (const PlacedObject& o : placed_) boxes.insert(boxes.end(), o.extent->boxes.begin(), o.extent->boxes.end());
    const std::vector<std::optional<HoleDrop>> drops = drop_holes(holes, parts, boxes);
    std::size_t n = 0;
    for (HoleGroup& g : groups)
      for (std::optional<KeptDrop>& drop : *g.drops) {
        drop.reset();
        if (const std::optional<HoleDrop>& d = drops[n++]) {
          const auto o = std::ranges::upper_bound(placed_, d->part, {}, &PlacedObject::first) - 1;
          drop = KeptDrop{o->id, d->part - o->first, d->hole};
        }
      }
  }

  PartsCache& cache_;
  std::vector<PlacedObject> placed_;
  std::unordered_map<Id, std::size_t> at_;
  std::vector<const Box*> fresh_bounds_;
};

// Brings the position keys of one list's objects up to date with the parts as finally drilled,
// writing a key again only for a part built afresh or drilled differently, and points each part
// at its key.
template <class Record>
void update_keys(const std::vector<Record>& records, const std::vector<Slice>& slices, BuiltObjects<Record>& cached,
                 PositionKeyTable& table, std::span<const BuiltPart> parts, const std::vector<char>& touched,
                 std::vector<std::uint32_t>& numbers) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    BuiltObject<Record>& built = cached.at(record_id(records[i]));
    const std::size_t count = slices[i].last - slices[i].first;
    const bool known = slices[i].kept && built.keys.size() == count;
    if (!known) built.keys.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t n = slices[i].first + j;
      if (!known || touched[n]) built.keys[j] = table.number(position_key(parts[n]));
      numbers[n] = built.keys[j];
    }
  }
}

// The table of keys only grows; when it holds far more keys than there are parts, it starts again
// and every key is made afresh.
void trim_key_table(PartsCache& cache, std::size_t parts) {
  if (cache.keys.size() <= 4 * parts + 4096) return;
  cache.keys.clear();
  const auto forget = [](auto& objects) {
    for (auto& [id, built] : objects) built.keys.clear();
  };
  forget(cache.cabinets);
  forget(cache.corners);
  forget(cache.objects);
  forget(cache.countertops);
}

}  // namespace

Result<std::vector<BuiltPart>> expand_parts_whole(const Project& project) {
  std::vector<BuiltPart> parts;
  for (const Cabinet& cab : project.cabinets) VELK_TRY(expand_cabinet(project, cab, parts));
  for (const Corner& corner : project.corners) VELK_TRY(expand_corner_unit(project, corner, parts));
  for (const Object& object : project.objects) VELK_TRY(expand_tree_object(project, object, parts));
  for (const Countertop& top : project.countertops) VELK_TRY(expand_countertop(project, top, parts));
  VELK_TRY(add_part_holes(project, parts));
  assign_positions(parts);
  return parts;
}

Result<std::vector<BuiltPart>> expand_parts(const Project& project) {
  if (!top_ids_unique(project)) return expand_parts_whole(project);
  PartsCache& cache = thread_cache();
  if (!same_inputs(cache, project)) {
    cache = PartsCache{.language = current_language_index(), .materials = project.materials, .edges = project.edges,
                       .fastener_defs = project.fastener_defs};
  }
  // The same order and the same first error as a whole build: every object's parts, then the
  // units' fasteners and the instances', then the hardware and the position numbers.
  std::vector<BuiltPart> parts;
  parts.reserve(cache.last_count);
  const std::vector<Slice> cabinets = VELK_TRY(build_list(project, project.cabinets, cache.cabinets, parts));
  const std::vector<Slice> corners = VELK_TRY(build_list(project, project.corners, cache.corners, parts));
  const std::vector<Slice> objects = VELK_TRY(build_list(project, project.objects, cache.objects, parts));
  const std::vector<Slice> countertops = VELK_TRY(build_list(project, project.countertops, cache.countertops, parts));
  // Tree objects and countertops are remembered as built: fastener instances may drill them.
  auto fresh_objects = fresh_list(project.objects, objects, parts);
  auto fresh_countertops = fresh_list(project.countertops, countertops, parts);

  std::vector<bool> drilled;
  for (const auto* list : {&cabinets, &corners})
    for (const Slice& s : *list) drilled.push_back(s.kept);
  std::vector<PlannedFastener> planned = VELK_TRY(plan_unit_fasteners(project, parts, drilled));
  std::vector<PlannedFastener> instances = VELK_TRY(plan_instance_fasteners(project, parts));
  std::vector<std::size_t> instance_parts;
  for (const PlannedFastener& f : instances) instance_parts.insert(instance_parts.end(), {f.joint.a, f.joint.b});
  planned.insert(planned.end(), std::make_move_iterator(instances.begin()), std::make_move_iterator(instances.end()));
  VELK_TRY(drill_fasteners(planned, parts));

  auto fresh_cabinets = fresh_list(project.cabinets, cabinets, parts);
  add_hardware(project, fresh_cabinets);
  const std::vector<std::pair<Id, std::size_t>> lost = lost_drops(project.cabinets, cabinets, cache.cabinets);
  remember_list(project.cabinets, std::move(fresh_cabinets), cache.cabinets);
  remember_list(project.corners, fresh_list(project.corners, corners, parts), cache.corners);
  remember_list(project.objects, std::move(fresh_objects), cache.objects);
  remember_list(project.countertops, std::move(fresh_countertops), cache.countertops);
  cache.last_count = parts.size();
  std::vector<PlacedObject> placed;
  placed.reserve(cabinets.size() + corners.size() + objects.size() + countertops.size());
  place_list(project.cabinets, cabinets, cache.cabinets, parts, placed);
  place_list(project.corners, corners, cache.corners, parts, placed);
  place_list(project.objects, objects, cache.objects, parts, placed);
  place_list(project.countertops, countertops, cache.countertops, parts, placed);
  // A kept part's key stands unless its fastener instances or hardware holes may have changed.
  std::vector<char> touched(parts.size(), 0);
  HardwareDrill drill(cache, std::move(placed));
  const auto touch_kept = [&](const std::vector<std::pair<Id, std::size_t>>& list) {
    for (const auto& [id, index] : list)
      if (auto n = drill.kept_part(id, index)) touched[*n] = 1;
  };
  touch_kept(cache.instance_parts);
  touch_kept(lost);
  cache.instance_parts.clear();
  for (std::size_t n : instance_parts) {
    touched[n] = 1;
    cache.instance_parts.push_back(drill.object_part(n));
  }
  drill.drill(project, cache.cabinets, objects, parts, touched);
  trim_key_table(cache, parts.size());
  std::vector<std::uint32_t> numbers(parts.size(), 0);
  update_keys(project.cabinets, cabinets, cache.cabinets, cache.keys, parts, touched, numbers);
  update_keys(project.corners, corners, cache.corners, cache.keys, parts, touched, numbers);
  update_keys(project.objects, objects, cache.objects, cache.keys, parts, touched, numbers);
  update_keys(project.countertops, countertops, cache.countertops, cache.keys, parts, touched, numbers);
  assign_positions(parts, numbers);
  return parts;
}

std::vector<const std::vector<HardwareItem>*> kept_cabinet_hardware(const Project& project) {
  std::vector<const std::vector<HardwareItem>*> out(project.cabinets.size(), nullptr);
  const PartsCache& cache = thread_cache();
  if (!same_inputs(cache, project)) return out;
  for (std::size_t i = 0; i < project.cabinets.size(); ++i)
    if (auto it = cache.cabinets.find(project.cabinets[i].id); it != cache.cabinets.end() && it->second.record == project.cabinets[i])
      out[i] = &it->second.hardware;
  return out;
}

}  // namespace velk
