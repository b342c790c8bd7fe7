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
template <class Record>
struct BuiltObject {
  Record record;
  std::vector<BuiltPart> parts;
  std::vector<HardwareItem> hardware;  // a cabinet's hinges, handles and runners
  // Each part's holes after every pass of the last build, with the position key they made: a
  // part whose holes come out the same keeps its key.
  std::vector<std::vector<Hole>> final_holes;
  std::vector<PositionKey> keys;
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

// The parts of the objects of one list that were built afresh, by position in the list.
template <class Record>
std::vector<std::optional<BuiltObject<Record>>> fresh_list(const std::vector<Record>& records,
                                                            const std::vector<Slice>& slices,
                                                            std::span<const BuiltPart> parts) {
  std::vector<std::optional<BuiltObject<Record>>> out(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!slices[i].kept)
      out[i] = BuiltObject<Record>{records[i], std::vector<BuiltPart>(parts.begin() + static_cast<std::ptrdiff_t>(slices[i].first),
                                                                      parts.begin() + static_cast<std::ptrdiff_t>(slices[i].last))};
  return out;
}

// What the next build finds of one list, once this build has succeeded: the fresh objects join
// the kept ones, objects no longer in the project are let go.
template <class Record>
void remember_list(const std::vector<Record>& records, std::vector<std::optional<BuiltObject<Record>>> fresh,
                   BuiltObjects<Record>& cached) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (fresh[i]) cached.insert_or_assign(record_id(records[i]), std::move(*fresh[i]));
  if (cached.size() == records.size()) return;  // ids are unique: every entry is in use
  std::unordered_set<Id> in_use;
  in_use.reserve(records.size());
  for (const Record& r : records) in_use.insert(record_id(r));
  std::erase_if(cached, [&](const auto& entry) { return !in_use.contains(entry.first); });
}

// A cabinet's hardware is made once with its parts.
void add_hardware(const Project& project, std::vector<std::optional<BuiltObject<Cabinet>>>& fresh) {
  for (auto& built : fresh)
    if (built) built->hardware = build_cabinet_hardware(project, built->record);
}

// Drills the hardware of the tree followed by the cabinets', as `hardware_items` lists it, each
// cabinet's from its kept list.
void drill_kept_hardware(const Project& project, const BuiltObjects<Cabinet>& cabinets, std::vector<BuiltPart>& parts) {
  std::vector<HardwareItem> tree;
  collect_furniture(project.objects, Frame{}, tree);
  std::vector<std::span<const HardwareItem>> groups{tree};
  groups.reserve(project.cabinets.size() + 1);
  for (const Cabinet& cab : project.cabinets) groups.emplace_back(cabinets.at(cab.id).hardware);
  drill_hardware_holes(groups, parts);
}

// Brings the position keys of one list's objects up to date with the parts as finally drilled,
// writing a key again only for a part whose holes changed, and points each part at its key.
template <class Record>
void update_keys(const std::vector<Record>& records, const std::vector<Slice>& slices, BuiltObjects<Record>& cached,
                 std::span<const BuiltPart> parts, std::vector<const PositionKey*>& key_of) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    BuiltObject<Record>& built = cached.at(record_id(records[i]));
    const std::size_t count = slices[i].last - slices[i].first;
    const bool known = built.keys.size() == count && built.final_holes.size() == count;
    if (!known) {
      built.keys.assign(count, PositionKey{});
      built.final_holes.assign(count, {});
    }
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t n = slices[i].first + j;
      if (!known || built.final_holes[j] != parts[n].holes) {
        built.final_holes[j] = parts[n].holes;
        built.keys[j] = position_key(parts[n]);
      }
      key_of[n] = &built.keys[j];
    }
  }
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
  planned.insert(planned.end(), std::make_move_iterator(instances.begin()), std::make_move_iterator(instances.end()));
  VELK_TRY(drill_fasteners(planned, parts));

  auto fresh_cabinets = fresh_list(project.cabinets, cabinets, parts);
  add_hardware(project, fresh_cabinets);
  remember_list(project.cabinets, std::move(fresh_cabinets), cache.cabinets);
  remember_list(project.corners, fresh_list(project.corners, corners, parts), cache.corners);
  remember_list(project.objects, std::move(fresh_objects), cache.objects);
  remember_list(project.countertops, std::move(fresh_countertops), cache.countertops);
  cache.last_count = parts.size();
  drill_kept_hardware(project, cache.cabinets, parts);
  std::vector<const PositionKey*> key_of(parts.size(), nullptr);
  update_keys(project.cabinets, cabinets, cache.cabinets, parts, key_of);
  update_keys(project.corners, corners, cache.corners, parts, key_of);
  update_keys(project.objects, objects, cache.objects, parts, key_of);
  update_keys(project.countertops, countertops, cache.countertops, parts, key_of);
  assign_positions(parts, key_of);
  return parts;
}

}  // namespace velk
