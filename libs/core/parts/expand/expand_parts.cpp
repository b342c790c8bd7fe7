#include "core/parts/expand/expand_parts.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "core/i18n/language.h"
#include "core/parts/expand/hole_group_index.h"
#include "core/parts/expand/touched_parts.h"
#include "core/parts/joints/cabinet_hardware.h"
#include "core/parts/joints/fastener_holes.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/joints/positions.h"
#include "core/parts/joints/tree_parts.h"
#include "core/parts/units/cabinet.h"
#include "core/parts/units/corner_unit.h"
#include "core/parts/units/countertop.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// Each top-level object is walked on its own, in the world frame, so that its parts carry its id.
Status expand_tree_object(const Project& project, const Object& object, std::vector<BuiltPart>& parts) {
  const std::vector<Object> one{object};
  return build_tree_parts(project, object_id(object), one, Frame{}, parts);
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

// A cabinet's shape built at the origin, its own fasteners planned and drilled there: each
// cabinet of that shape copies its parts and moves them to its place. What the planning and the
// drilling came to is reported where a build that plans every unit after every object's parts
// reports it.
struct OwnCabinet {
  Cabinet shape;                  // `shape_of` the cabinets
  std::vector<BuiltPart> parts;   // at the origin, owned by id 0, its own fasteners drilled
  Status planned, drilled;
  std::vector<FastenerCount> fasteners;  // as planned, counted by name
  std::vector<HardwareItem> hardware;    // at the origin
};

// None where the shape's parts do not build at the origin (the build at a cabinet's place then
// gives its error).
std::shared_ptr<const OwnCabinet> build_own_cabinet(const Project& project, Cabinet shape) {
  auto own = std::make_shared<OwnCabinet>(OwnCabinet{std::move(shape), {}, {}, {}, {}});
  if (!expand_cabinet(project, own->shape, own->parts)) return nullptr;
  own->hardware = shape_hardware(project, own->shape);
  const UnitInList unit{&own->shape, nullptr, 0, own->parts.size()};
  Result<std::vector<PlannedFastener>> plan = plan_unit_fasteners(project, own->parts, std::span(&unit, 1));
  if (!plan) {
    own->planned = std::unexpected(std::move(plan.error()));
    return own;
  }
  own->drilled = drill_fasteners(*plan, own->parts);
  own->fasteners = fastener_counts(*plan);
  return own;
}

// The shapes built at the origin, found by their measures: a kitchen's cabinets of one shape
// build once. The oldest are let go past a bound, so that a project of many shapes keeps no
// second copy of all its parts.
class OwnCabinets {
 public:
  // Null where the cabinet is built at its place.
  std::shared_ptr<const OwnCabinet> of(const Project& project, const Cabinet& cab) {
    if (!builds_at_origin(cab)) return nullptr;
    Cabinet shape = shape_of(cab);
    const std::size_t key = hash(shape);
    for (auto [it, end] = by_key_.equal_range(key); it != end; ++it)
      if (it->second->shape == shape) return it->second;
    std::shared_ptr<const OwnCabinet> own = build_own_cabinet(project, std::move(shape));
    if (!own) return nullptr;
    if (order_.size() == most) {
      const auto [first, last] = by_key_.equal_range(order_.front().first);
      for (auto it = first; it != last; ++it)
        if (it->second.get() == order_.front().second) {
          by_key_.erase(it);
          break;
        }
      order_.pop_front();
    }
    by_key_.emplace(key, own);
    order_.emplace_back(key, own.get());
    return own;
  }

 private:
  static constexpr std::size_t most = 256;

  static std::size_t hash(const Cabinet& c) {
    std::size_t h = std::hash<std::string>{}(c.material);
    for (double v : {c.width, c.height, c.depth, c.plinth, c.rotation, double(c.doors), double(c.drawers.size()),
                     double(c.shelves.size()), double(c.partitions.size())})
      h = h * 1099511628211u ^ std::hash<double>{}(v);
    return h;
  }

  std::unordered_multimap<std::size_t, std::shared_ptr<const OwnCabinet>> by_key_;
  std::deque<std::pair<std::size_t, const OwnCabinet*>> order_;  // oldest first
};

// Appends copies of the own parts placed for the cabinet; false, with nothing appended, where a
// number of them would not stay finite.
bool place_own(const OwnCabinet& own, const Cabinet& cab, std::vector<BuiltPart>& parts) {
  const std::size_t first = parts.size();
  parts.insert(parts.end(), own.parts.begin(), own.parts.end());
  if (place_parts(std::span(parts).subspan(first), cab.id, cab.position)) return true;
  parts.resize(first);
  return false;
}

// A unit whose fasteners a build plans: one built in its own frame brings what came of its own
// planning; any other is planned among its parts in the list.
struct UnitToPlan {
  UnitInList unit;
  const OwnCabinet* own = nullptr;
};

// The fasteners of the units planned in their order, with where each unit's begin; a unit built in
// its own frame has none here, its planning's error in its place.
struct UnitsPlan {
  std::vector<PlannedFastener> planned;
  std::vector<std::size_t> starts;
  std::span<const PlannedFastener> of(std::size_t k) const {
    const std::size_t to = k + 1 < starts.size() ? starts[k + 1] : planned.size();
    return std::span(planned).subspan(starts[k], to - starts[k]);
  }
};

Result<UnitsPlan> plan_units(const Project& project, std::span<const BuiltPart> parts, std::span<const UnitToPlan> units) {
  UnitsPlan out;
  std::vector<UnitInList> run;  // the units planned in the list, one call for each run of them
  const auto flush = [&]() -> Status {
    if (run.empty()) return {};
    std::vector<std::size_t> starts;
    std::vector<PlannedFastener> planned = VELK_TRY(plan_unit_fasteners(project, parts, run, &starts));
    for (std::size_t s : starts) out.starts.push_back(out.planned.size() + s);
    out.planned.insert(out.planned.end(), std::make_move_iterator(planned.begin()), std::make_move_iterator(planned.end()));
    run.clear();
    return {};
  };
  for (const UnitToPlan& u : units) {
    if (u.own == nullptr) {
      run.push_back(u.unit);
      continue;
    }
    VELK_TRY(flush());
    VELK_TRY(u.own->planned);
    out.starts.push_back(out.planned.size());
  }
  VELK_TRY(flush());
  return out;
}

// Drills the planned units in their order: a unit's fasteners drill only its own parts.
Status drill_units(std::span<const UnitToPlan> units, const UnitsPlan& plan, std::vector<BuiltPart>& parts) {
  for (std::size_t k = 0; k < units.size(); ++k) {
    if (units[k].own != nullptr) VELK_TRY(units[k].own->drilled);
    else VELK_TRY(drill_fasteners(plan.of(k), parts));
  }
  return {};
}

std::vector<FastenerCount> unit_fasteners(std::span<const UnitToPlan> units, const UnitsPlan& plan, std::size_t k) {
  return units[k].own != nullptr ? units[k].own->fasteners : fastener_counts(plan.of(k));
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
  std::vector<char> labelled;  // which parts the builder gave a label, made with the keys
  std::vector<FastenerCount> fasteners;  // a unit's own fasteners as planned, counted by name
  // A cabinet's shape at the origin, where it was built from one: its `parts` are made from it
  // when first read, and moving it again builds nothing.
  std::shared_ptr<const OwnCabinet> own;
  // The box of the world hardware holes and the objects their drops went into in the last build:
  // a kept cabinet's hardware that no object built afresh reaches is not looked at hole by hole.
  std::optional<Box> hole_bound;
  std::vector<Id> drop_targets;
};

template <class Record>
using BuiltObjects = std::unordered_map<Id, BuiltObject<Record>>;

// Where an object's base parts are (as built, with its own fasteners): a list, made from its
// cabinet's shape when first read where the build did not copy them.
struct BaseParts {
  std::vector<BuiltPart>* parts = nullptr;  // none for an object built afresh in this build
  const OwnCabinet* own = nullptr;          // the shape, where `parts` is made from it
  Id id = 0;
  Point at{0, 0, 0};

  const std::vector<BuiltPart>& get() const {
    if (own != nullptr && parts->size() != own->parts.size()) {
      *parts = own->parts;
      (void)place_parts(*parts, id, at);  // finite: the build placed them so
    }
    return *parts;
  }
  std::size_t size() const { return own != nullptr ? own->parts.size() : parts->size(); }
  // The label the builder gave part `j`, which placing does not change.
  const std::string& pos(std::size_t j) const { return own != nullptr ? own->parts[j].pos : (*parts)[j].pos; }
};

template <class Record>
BaseParts base_of(BuiltObject<Record>& built) {
  if constexpr (std::is_same_v<Record, Cabinet>) return {&built.parts, built.own.get(), built.record.id, built.record.position};
  else return {&built.parts};
}

// One top-level object's parts in the list being built, with where the cache keeps what it knows
// of them.
struct PlacedObject {
  Id id = 0;
  std::size_t first = 0, last = 0;
  bool kept = false;
  DrillExtent* extent = nullptr;
  BaseParts base;
  std::vector<std::uint32_t>* keys = nullptr;
  std::vector<char>* labelled = nullptr;
};

// The hardware holes of one group (the tree's, or one cabinet's) with where they went.
struct HoleGroup {
  const std::vector<Hole>* holes = nullptr;
  KeptDrops* drops = nullptr;
  bool fresh = false;  // made afresh: no hole's drop is known
  Id own = 0;          // the cabinet whose hardware this is, where most of its holes go
  std::size_t own_at = 0;
  const std::optional<Box>* bound = nullptr;  // of the holes
  std::vector<Id>* targets = nullptr;         // the objects the drops went into
};

// Where each list's objects begin among all the objects of the list being built.
struct ListStarts {
  std::size_t corners = 0, objects = 0, countertops = 0, end = 0;
  bool operator==(const ListStarts&) const = default;
};

struct PartsCache {
  int language = -1;
  std::vector<Material> materials;
  std::vector<EdgeMaterial> edges;
  std::vector<Def> fastener_defs;
  BuiltObjects<Cabinet> cabinets;
  BuiltObjects<Corner> corners;
  BuiltObjects<Object> objects;
  BuiltObjects<Countertop> countertops;
  // The lists as the entries above were last brought in step with them (shared copies): a record
  // still the very one at its place is kept without a look-up, a chunk still shared without a look.
  SharedList<Cabinet> known_cabinets;
  SharedList<Corner> known_corners;
  SharedList<Object> known_objects;
  SharedList<Countertop> known_countertops;
  // The lists whose top-level ids were last found unique, and those ids ascending.
  SharedList<Cabinet> unique_cabinets;
  SharedList<Corner> unique_corners;
  SharedList<Object> unique_objects;
  SharedList<Countertop> unique_countertops;
  std::vector<Id> unique_ids;
  // The parts of the last build as it handed them back, holes drilled and numbered, with where
  // each top-level object's parts lie in it; an edit patches it where it changed. Not valid after
  // a build that failed once the list was patched.
  std::vector<BuiltPart> list;
  std::vector<std::pair<Id, std::size_t>> layout;  // each object's id and count of parts, in order
  bool list_valid = false;
  // The last numbering: each part's key number (`user_label` for a part labelled by the user), the
  // user's labels in order, and the label given to each key number.
  std::vector<std::uint32_t> numbers;
  std::vector<std::string> user_labels;
  std::vector<std::string> label_of;
  // The user's labels as a set and the last label counted, so that parts added at the end of the
  // list are labelled after the others without labelling those again.
  std::unordered_set<std::string> used_labels;
  std::uint64_t label_counter = 0;
  bool numbered = false;  // the numbers, labels and counter above are those of the list
  // The hardware of the tree as the last build drilled it, and the order of the objects then.
  bool drops_known = false;
  std::vector<Id> tree_ids;
  std::vector<Hole> tree_holes;
  KeptDrops tree_drops;
  std::optional<Box> tree_hole_bound;
  std::vector<Id> tree_targets;
  std::vector<Id> order;
  // The parts that fastener instances drilled in the last build.
  std::vector<std::pair<Id, std::size_t>> instance_parts;
  // Each object's place in list order, made again when the layout changes.
  std::unordered_map<Id, std::size_t> place_of;
  PositionKeyTable keys;  // every key the kept parts have had
  // What the last build placed, for a build in the same layout to patch: every object in list
  // order and the places of those it built afresh; the hole groups (the tree's, then each
  // cabinet's) and those among them made afresh, with the index of what they reach. Valid with
  // the list: the nodes of the objects they point into stay while the layout does.
  std::vector<PlacedObject> placed;
  ListStarts starts;  // where each record list began in `placed`: an id may pass to another list
  std::vector<std::size_t> fresh_places;
  std::vector<HoleGroup> groups;
  std::vector<std::uint32_t> fresh_groups;
  HoleGroupIndex group_index;
  bool group_index_known = false;  // made from the groups only when an edit in the same layout needs it
  TouchedParts touched;  // the parts the build drills again from their base
  OwnCabinets own_cabinets;  // the cabinets' shapes built at the origin
};

// The store of the innermost `UsePartsStore` scope of this thread, if any.
thread_local PartsCache* store_in_use = nullptr;

// The parts of the last project built in the store in use (a document's, else the thread's own),
// so that the next build of the same project after an edit builds only what the edit changed.
PartsCache& thread_cache() {
  if (store_in_use != nullptr) return *store_in_use;
  thread_local PartsCache cache;
  return cache;
}

bool same_inputs(const PartsCache& cache, const Project& project) {
  return cache.language == current_language_index() && cache.materials == project.materials &&
         cache.edges == project.edges && cache.fastener_defs == project.fastener_defs;
}

// The top-level ids at the places where `now` holds another record than `was`, appended.
template <class Record>
void ids_where_changed(const SharedList<Record>& now, const SharedList<Record>& was, std::vector<Id>& out) {
  now.for_each_changed(was, [&](std::size_t i) {
    out.push_back(record_id(now[i]));
    return true;
  });
}

// The top-level ids ascending; true when no two are the same.
bool sorted_top_ids(const Project& project, std::vector<Id>& ids) {
  ids.clear();
  ids.reserve(project.cabinets.size() + project.corners.size() + project.objects.size() + project.countertops.size());
  for (const Cabinet& r : project.cabinets) ids.push_back(r.id);
  for (const Corner& r : project.corners) ids.push_back(r.id);
  for (const Object& r : project.objects) ids.push_back(object_id(r));
  for (const Countertop& r : project.countertops) ids.push_back(r.id);
  std::ranges::sort(ids);
  return std::ranges::adjacent_find(ids) == ids.end();
}

// True when no two top-level objects share an id.
bool all_top_ids_unique(const Project& project) {
  std::vector<Id> ids;
  return sorted_top_ids(project, ids);
}

// `ids` (ascending, unique) with the ids `was` taken out and `now` put in, when no id is then held
// twice; both lists ascending.
bool swap_ids(std::vector<Id>& ids, const std::vector<Id>& was, const std::vector<Id>& now) {
  const auto count = [](const std::vector<Id>& in, Id id) {
    const auto [first, last] = std::ranges::equal_range(in, id);
    return last - first;
  };
  for (Id id : now)
    if (count(ids, id) - count(was, id) + count(now, id) != 1) return false;
  for (Id id : was) ids.erase(std::ranges::lower_bound(ids, id));
  for (Id id : now) ids.insert(std::ranges::lower_bound(ids, id), id);
  return true;
}

// A unit's fasteners are found among the parts that carry its id, so two top-level objects with
// one id build only as a whole. Lists at least as long as those last found unique are unique still
// when the ids at their changed and added places take the place of those that were there without
// meeting another.
bool top_ids_unique(PartsCache& cache, const Project& project) {
  const auto remember = [&] {
    cache.unique_cabinets = project.cabinets;
    cache.unique_corners = project.corners;
    cache.unique_objects = project.objects;
    cache.unique_countertops = project.countertops;
  };
  if (!cache.unique_ids.empty() && project.cabinets.size() >= cache.unique_cabinets.size() &&
      project.corners.size() >= cache.unique_corners.size() && project.objects.size() >= cache.unique_objects.size() &&
      project.countertops.size() >= cache.unique_countertops.size()) {
    std::vector<Id> was, now;
    ids_where_changed(cache.unique_cabinets, project.cabinets, was);
    ids_where_changed(cache.unique_corners, project.corners, was);
    ids_where_changed(cache.unique_objects, project.objects, was);
    ids_where_changed(cache.unique_countertops, project.countertops, was);
    ids_where_changed(project.cabinets, cache.unique_cabinets, now);
    ids_where_changed(project.corners, cache.unique_corners, now);
    ids_where_changed(project.objects, cache.unique_objects, now);
    ids_where_changed(project.countertops, cache.unique_countertops, now);
    std::ranges::sort(was);
    std::ranges::sort(now);
    // Many ids changed: sorting them all again is as quick as moving each in its place.
    if (was == now || (now.size() <= 64 && swap_ids(cache.unique_ids, was, now))) {
      remember();
      return true;
    }
  }
  if (!sorted_top_ids(project, cache.unique_ids)) {
    cache.unique_ids.clear();
    return false;
  }
  remember();
  return true;
}

// Where one object's parts lie in the list being built, and whether they came from the cache.
struct Slice {
  std::size_t first = 0, last = 0;
  bool kept = false;
};

// Builds the objects of one list whose record changed into `staged`; a kept object is not copied.
// Only the places where `known` holds another record are looked up, and `changed` lists them in
// order: every other place holds the very record the last build had there.
// `build(record, before, staged)` builds one record, `before` what the cache holds under its id.
template <class Record, class Build>
Result<std::vector<Slice>> build_list(const SharedList<Record>& records, const SharedList<Record>& known,
                                      const BuiltObjects<Record>& cached, std::vector<BuiltPart>& staged,
                                      std::vector<std::size_t>& changed, const Build& build) {
  std::vector<Slice> slices;
  slices.reserve(records.size());
  Status built;
  records.for_each_changed(known, [&](std::size_t i) {
    changed.push_back(i);
    slices.resize(i, Slice{staged.size(), staged.size(), true});
    const Record& record = records[i];
    Slice slice{staged.size(), 0, false};
    const auto it = cached.find(record_id(record));
    if (it != cached.end() && it->second.record == record) {
      slice.kept = true;
    } else if (built = build(record, it != cached.end() ? &it->second : nullptr, staged); !built) {
      return false;
    }
    slice.last = staged.size();
    slices.push_back(slice);
    return true;
  });
  VELK_TRY(built);
  slices.resize(records.size(), Slice{staged.size(), staged.size(), true});
  return slices;
}

// The objects of one list that were built afresh, with their parts; an edit makes few of them.
template <class Record>
using FreshObjects = std::vector<BuiltObject<Record>>;

// A cabinet built from a shape (`own`, in the order of the fresh cabinets) keeps the shape instead
// of a copy of its parts.
template <class Record>
FreshObjects<Record> fresh_list(const SharedList<Record>& records, const std::vector<Slice>& slices,
                                const std::vector<std::size_t>& changed, std::span<const BuiltPart> parts,
                                std::span<const std::shared_ptr<const OwnCabinet>> own = {}) {
  FreshObjects<Record> out;
  for (std::size_t i : changed) {
    if (slices[i].kept) continue;
    const std::size_t k = out.size();
    BuiltObject<Record>& built = out.emplace_back(BuiltObject<Record>{records[i]});
    if (k < own.size() && own[k]) built.own = own[k];
    else built.parts.assign(parts.begin() + static_cast<std::ptrdiff_t>(slices[i].first),
                            parts.begin() + static_cast<std::ptrdiff_t>(slices[i].last));
  }
  return out;
}

// What the next build finds of one list, once this build has succeeded: the fresh objects join
// the kept ones, objects no longer in the project are let go.
template <class Record>
void remember_list(const SharedList<Record>& records, FreshObjects<Record> fresh, BuiltObjects<Record>& cached,
                   SharedList<Record>& known) {
  known = records;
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

// The box of the holes' positions; a NaN side never widens it, and a hole with one enters no part.
std::optional<Box> hole_bound(std::span<const Hole> holes) {
  std::optional<Box> b;
  for (const Hole& h : holes) {
    if (!b) {
      b = Box{h.pos, h.pos};
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      if (h.pos[k] < b->lo[k]) b->lo[k] = h.pos[k];
      if (h.pos[k] > b->hi[k]) b->hi[k] = h.pos[k];
    }
  }
  return b;
}

// A cabinet's hardware is made once with its parts; `own` holds the shape each was built from,
// in the same order.
void add_hardware(const Project& project, FreshObjects<Cabinet>& fresh,
                  std::span<const std::shared_ptr<const OwnCabinet>> own) {
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    BuiltObject<Cabinet>& built = fresh[i];
    if (own[i]) {
      built.hardware = own[i]->hardware;
      place_cabinet_hardware(built.hardware, built.record);
    } else {
      built.hardware = build_cabinet_hardware(project, built.record);
    }
    built.hardware_holes = world_holes(built.hardware);
    built.hole_bound = hole_bound(built.hardware_holes);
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
// parts may lose holes. `fresh` holds the places of the objects built afresh in list order, the
// cabinets' first.
std::vector<std::pair<Id, std::size_t>> lost_drops(const SharedList<Cabinet>& records, const std::vector<std::size_t>& fresh,
                                                   const BuiltObjects<Cabinet>& cached) {
  std::vector<std::pair<Id, std::size_t>> out;
  const auto add = [&out](const BuiltObject<Cabinet>& built) {
    for (const std::optional<KeptDrop>& drop : built.drops)
      if (drop) out.emplace_back(drop->object, drop->index);
  };
  // The cabinets built afresh are looked up one by one; only when some cached cabinet is named by
  // no record (it was removed) is every entry looked at.
  std::size_t named = records.size();
  for (std::size_t k : fresh) {
    if (k >= records.size()) break;
    if (auto it = cached.find(records[k].id); it != cached.end()) add(it->second);
    else --named;
  }
  if (named == cached.size()) return out;
  std::unordered_set<Id> in_use;
  in_use.reserve(records.size());
  for (const Cabinet& r : records) in_use.insert(r.id);
  for (const auto& [id, built] : cached)
    if (!in_use.contains(id)) add(built);
  return out;
}

// Every object of one list in list order from its place `from` on, with the drilling extents of
// the fresh ones made: a build in another layout than the last places every object again, one
// that added objects at the end places those.
template <class Record>
void place_list(const SharedList<Record>& records, const std::vector<Slice>& slices, BuiltObjects<Record>& cached,
                std::span<const BuiltPart> parts, std::vector<PlacedObject>& out, std::vector<std::size_t>& fresh,
                std::size_t from = 0) {
  for (std::size_t i = from; i < records.size(); ++i) {
    BuiltObject<Record>& built = cached.at(record_id(records[i]));
    if (!slices[i].kept) {
      built.extent = drill_extent(parts.subspan(slices[i].first, slices[i].last - slices[i].first));
      fresh.push_back(out.size());
    }
    out.push_back({record_id(records[i]), slices[i].first, slices[i].last, slices[i].kept, &built.extent,
                   base_of(built), &built.keys, &built.labelled});
  }
}

// In the last build's layout only the objects built afresh then or now change their place's
// record: the first become kept, the others (at the places `fresh`) fresh with their extents made.
// The places past the last layout's, of objects added at the end, are placed apart.
void replace_fresh(PartsCache& cache, const std::vector<std::size_t>& fresh, std::span<const BuiltPart> parts) {
  for (std::size_t k : cache.fresh_places) cache.placed[k].kept = true;
  for (std::size_t k : fresh) {
    if (k >= cache.placed.size()) break;
    PlacedObject& o = cache.placed[k];
    o.kept = false;
    *o.extent = drill_extent(parts.subspan(o.first, o.last - o.first));
  }
  cache.fresh_places = fresh;
}

// The place among `placed` of the object that holds part `n`.
std::size_t place_of_part(std::span<const PlacedObject> placed, std::size_t n) {
  return static_cast<std::size_t>(std::ranges::upper_bound(placed, n, {}, &PlacedObject::first) - placed.begin()) - 1;
}

// True when no hole within `holes` can lie in `box` grown by the drilling's millimetre; a NaN
// side proves nothing.
bool away_from(const std::optional<Box>& holes, const Box& box) {
  if (!holes) return true;
  for (int k = 0; k < 3; ++k)
    if (holes->hi[k] < box.lo[k] - 1 || holes->lo[k] > box.hi[k] + 1) return true;
  return false;
}

std::vector<Id> drop_targets(const KeptDrops& drops) {
  std::vector<Id> out;
  for (const std::optional<KeptDrop>& d : drops)
    if (d && (out.empty() || out.back() != d->object)) out.push_back(d->object);
  std::ranges::sort(out);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Drills the hardware of the tree followed by the cabinets', as `hardware_items` lists it, into
// the parts of this build. A hole keeps last build's part when that part's object is kept, the
// kept objects stand in the same order and no object built afresh reaches the hole: the parts
// before its part are then the same as before or lie away from it. Every other hole is found
// again among the objects whose boxes reach it; when there are many, all are found afresh.
//
// In the last build's layout (`same_layout`) the objects' places, the hole groups and their
// index are the last build's, patched where objects were built afresh: only the groups that
// reach those objects or lie near them are looked at.
class HardwareDrill {
 public:
  HardwareDrill(PartsCache& cache, bool same_layout)
      : cache_(cache), placed_(cache.placed), same_layout_(same_layout), at_(places(cache, same_layout)) {
    for (std::size_t k : cache_.fresh_places)
      if (const PlacedObject& o = placed_[k]; o.extent->bound) fresh_bounds_.push_back(&*o.extent->bound);
  }

  // The part of the list where part `index` of object `id` lies, when that object is kept.
  std::optional<std::size_t> kept_part(Id id, std::size_t index) const {
    auto it = at_.find(id);
    if (it == at_.end() || !placed_[it->second].kept) return std::nullopt;
    return placed_[it->second].first + index;
  }
  // Part `n` of the list as an object's id and a place among its parts.
  std::pair<Id, std::size_t> object_part(std::size_t n) const {
    const PlacedObject& o = placed_[place_of_part(placed_, n)];
    return {o.id, n - o.first};
  }

  // Finds where the hardware holes go and marks in `touched` every part whose hardware holes may
  // differ from the last build's; only geometry is read, so the parts may hold any holes yet.
  void find(const Project& project, BuiltObjects<Cabinet>& cabinets, const ListStarts& starts,
            std::vector<BuiltPart>& parts, TouchedParts& touched) {
    bool tree_fresh = false;
    for (std::size_t k : cache_.fresh_places) tree_fresh = tree_fresh || (k >= starts.objects && k < starts.countertops);
    bool tree_same = cache_.drops_known && !tree_fresh;
    std::vector<Id> tree_ids;
    if (!same_layout_) {
      // Another layout: the tree is the same only with the same objects in the same order.
      tree_ids.reserve(project.objects.size());
      for (const Object& o : project.objects) tree_ids.push_back(object_id(o));
      tree_same = tree_same && tree_ids == cache_.tree_ids;
    }
    if (!tree_same) {
      for (const std::optional<KeptDrop>& drop : cache_.tree_drops)
        if (drop)
          if (auto n = kept_part(drop->object, drop->index)) touched.mark(*n);
      std::vector<HardwareItem> items;
      collect_furniture(project.objects, Frame{}, items);
      cache_.tree_holes = world_holes(items);
      cache_.tree_hole_bound = hole_bound(cache_.tree_holes);
    }
    std::vector<HoleGroup>& groups = cache_.groups;
    std::vector<std::uint32_t>& fresh_groups = cache_.fresh_groups;
    same_groups_ = same_layout_ && cache_.drops_known && groups.size() == project.cabinets.size() + 1;
    if (same_groups_) {
      // The groups made afresh last time have their drops now; a cabinet built afresh has none.
      for (std::uint32_t g : fresh_groups) groups[g].fresh = false;
      fresh_groups.clear();
      groups[0].fresh = !tree_same;
      if (!cache_.group_index_known) index_all();  // after a build in another layout
      if (!tree_same) cache_.group_index.set_bound(0, *groups[0].bound);
      for (std::size_t k : cache_.fresh_places)
        if (k < starts.corners) {
          HoleGroup& g = groups[1 + k];
          g.fresh = g.drops->size() != g.holes->size();
          cache_.group_index.set_bound(static_cast<std::uint32_t>(1 + k), *g.bound);
        }
    } else {
      groups.assign({{&cache_.tree_holes, &cache_.tree_drops, !tree_same, 0, 0, &cache_.tree_hole_bound,
                      &cache_.tree_targets}});
      groups.reserve(project.cabinets.size() + 1);
      for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
        BuiltObject<Cabinet>& built = cabinets.at(project.cabinets[i].id);
        groups.push_back({&built.hardware_holes, &built.drops, built.drops.size() != built.hardware_holes.size(),
                          project.cabinets[i].id, i, &built.hole_bound, &built.drop_targets});
      }
      fresh_groups.clear();
    }
    if (groups[0].fresh) fresh_groups.push_back(0);
    if (same_groups_) {
      for (std::size_t k : cache_.fresh_places)
        if (k < starts.corners && groups[1 + k].fresh) fresh_groups.push_back(static_cast<std::uint32_t>(1 + k));
    } else {
      for (std::uint32_t g = 1; g < groups.size(); ++g)
        if (groups[g].fresh) fresh_groups.push_back(g);
    }
    for (std::uint32_t g : fresh_groups) groups[g].drops->assign(groups[g].holes->size(), std::nullopt);

    const bool found = find_changed(parts, touched);
    if (!found) {
      find_all(parts);
      touched.mark_all();
      for (HoleGroup& g : groups) *g.targets = drop_targets(*g.drops);
    }
    // The index waits for the next edit in this layout: a first build or one in another layout
    // does not pay for it.
    if (!found || !same_groups_) cache_.group_index_known = false;
    cache_.drops_known = true;
    if (!same_layout_) {
      cache_.tree_ids = std::move(tree_ids);
      cache_.order.clear();
    }
    // In the last layout the objects added at the end join the tree's and the order.
    for (std::size_t i = cache_.tree_ids.size(); i < project.objects.size(); ++i)
      cache_.tree_ids.push_back(object_id(project.objects[i]));
    for (std::size_t k = cache_.order.size(); k < placed_.size(); ++k) cache_.order.push_back(placed_[k].id);
  }

  // Appends the hardware holes found to each part marked in `touched`, which holds the holes of
  // its own and its fasteners only; the other parts keep the holes the last build gave them.
  void add(std::vector<BuiltPart>& parts, TouchedParts& touched) const {
    if (!cache_.group_index_known || touched.count() * 4 > parts.size()) {
      for (const HoleGroup& g : cache_.groups)
        for (const std::optional<KeptDrop>& drop : *g.drops)
          if (drop)
            if (const std::size_t n = part_at(g, *drop); touched[n]) parts[n].holes.push_back(drop->hole);
      return;
    }
    // Few parts, with the index made: each object's holes from the groups that drop into it, in
    // the groups' order.
    const std::vector<std::size_t>& list = touched.sorted();
    for (std::size_t i = 0; i < list.size();) {
      const PlacedObject& o = placed_[place_of_part(placed_, list[i])];
      while (i < list.size() && list[i] < o.last) ++i;
      for (std::uint32_t g : cache_.group_index.into(o.id))
        for (const std::optional<KeptDrop>& drop : *cache_.groups[g].drops)
          if (drop && drop->object == o.id)
            if (const std::size_t n = o.first + drop->index; touched[n]) parts[n].holes.push_back(drop->hole);
    }
  }

 private:
  // More objects built afresh than this, or more holes to find again, and every hole is found
  // afresh through the grid of all parts.
  static constexpr std::size_t most_fresh_objects = 16;
  static constexpr std::size_t most_changed_holes = 1024;

  bool kept_in_same_order() const {
    if (same_layout_) return true;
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

  // True when every drop of a group stands without looking at its holes: its drops went into
  // kept objects and no object built afresh reaches any of its holes.
  bool group_stands(const HoleGroup& g) const {
    if (g.fresh) return false;
    for (Id id : *g.targets) {
      if (id == g.own && g.own != 0) {
        if (!placed_[g.own_at].kept) return false;
      } else if (auto it = at_.find(id); it == at_.end() || !placed_[it->second].kept) {
        return false;
      }
    }
    return std::ranges::all_of(fresh_bounds_, [&](const Box* b) { return away_from(*g.bound, *b); });
  }

  // The groups that may not stand, ascending: every group made afresh, every group dropping into
  // an object built afresh and every group near one; all of them when the index cannot tell (in
  // another layout a group may drop into an object that is gone).
  std::vector<std::uint32_t> groups_to_look_at() const {
    std::vector<std::uint32_t> out(cache_.fresh_groups.begin(), cache_.fresh_groups.end());
    bool all = !same_groups_;
    for (std::size_t k : cache_.fresh_places) {
      const std::vector<std::uint32_t>& into = cache_.group_index.into(placed_[k].id);
      out.insert(out.end(), into.begin(), into.end());
      if (const std::optional<Box>& b = placed_[k].extent->bound) all = all || !cache_.group_index.near(*b, out);
    }
    if (all) {
      out.resize(cache_.groups.size());
      for (std::uint32_t g = 0; g < out.size(); ++g) out[g] = g;
      return out;
    }
    std::ranges::sort(out);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  // Finds again only the holes whose drop may have changed; false when that is not worth it.
  bool find_changed(std::span<const BuiltPart> parts, TouchedParts& touched) {
    if (!cache_.drops_known || fresh_bounds_.size() > most_fresh_objects || !kept_in_same_order()) return false;
    std::vector<HoleGroup>& groups = cache_.groups;
    std::vector<std::pair<HoleGroup*, std::size_t>> changed;
    std::vector<std::uint32_t> looked_at;
    for (std::uint32_t at : groups_to_look_at()) {
      HoleGroup& g = groups[at];
      if (group_stands(g)) continue;
      looked_at.push_back(at);
      for (std::size_t n = 0; n < g.holes->size(); ++n)
        if (g.fresh || !drop_stands(g, (*g.drops)[n], (*g.holes)[n])) {
          changed.emplace_back(&g, n);
          if (changed.size() > most_changed_holes) return false;
        }
    }
    for (const auto& [g, n] : changed) {
      std::optional<KeptDrop>& drop = (*g->drops)[n];
      if (drop)
        if (auto before = kept_part(drop->object, drop->index)) touched.mark(*before);
      drop = find_one((*g->holes)[n], parts);
      if (drop) touched.mark(part_at(*g, *drop));
    }
    for (std::uint32_t at : looked_at) {
      *groups[at].targets = drop_targets(*groups[at].drops);
      if (same_groups_) cache_.group_index.set_targets(at, *groups[at].targets);
    }
    return true;
  }

  void find_all(std::span<const BuiltPart> parts) const {
    std::vector<Hole> holes;
    std::vector<std::optional<Box>> boxes;
    boxes.reserve(parts.size());
    for (const HoleGroup& g : cache_.groups) holes.insert(holes.end(), g.holes->begin(), g.holes->end());
    for (const PlacedObject& o : placed_) boxes.insert(boxes.end(), o.extent->boxes.begin(), o.extent->boxes.end());
    const std::vector<std::optional<HoleDrop>> drops = drop_holes(holes, parts, boxes);
    std::size_t n = 0;
    for (HoleGroup& g : cache_.groups)
      for (std::optional<KeptDrop>& drop : *g.drops) {
        drop.reset();
        if (const std::optional<HoleDrop>& d = drops[n++]) {
          const PlacedObject& o = placed_[place_of_part(placed_, d->part)];
          drop = KeptDrop{o.id, d->part - o.first, d->hole};
        }
      }
  }

  // The index made again from every group.
  void index_all() {
    cache_.group_index_known = true;
    cache_.group_index.clear();
    for (std::uint32_t g = 0; g < cache_.groups.size(); ++g) {
      cache_.group_index.set_bound(g, *cache_.groups[g].bound);
      cache_.group_index.set_targets(g, *cache_.groups[g].targets);
    }
  }

  // The objects' places in list order; made again only when the layout changed, and in the last
  // layout only for the objects added at its end.
  static const std::unordered_map<Id, std::size_t>& places(PartsCache& cache, bool same_layout) {
    if (!same_layout || cache.place_of.size() > cache.placed.size()) {
      cache.place_of.clear();
      cache.place_of.reserve(cache.placed.size());
    }
    for (std::size_t i = cache.place_of.size(); i < cache.placed.size(); ++i) cache.place_of.emplace(cache.placed[i].id, i);
    return cache.place_of;
  }

  PartsCache& cache_;
  std::vector<PlacedObject>& placed_;
  bool same_layout_ = false;
  bool same_groups_ = false;  // the groups and their index are the last build's
  const std::unordered_map<Id, std::size_t>& at_;
  std::vector<const Box*> fresh_bounds_;
};

// The number of a part that the user has labelled: it keeps its label and takes no number.
constexpr std::uint32_t user_label = std::numeric_limits<std::uint32_t>::max();

// Brings the position keys of every object up to date with the parts as finally drilled,
// writing a key again only for a part built afresh or drilled differently, and gives each part
// its key's number (`user_label` where the builder gave it a label).
void update_every_key(PartsCache& cache, std::span<const BuiltPart> parts, const TouchedParts& touched,
                      std::vector<std::uint32_t>& numbers) {
  for (const PlacedObject& o : cache.placed) {
    const std::size_t count = o.last - o.first;
    const bool known = o.kept && o.keys->size() == count;
    if (!known) {
      o.keys->resize(count);
      o.labelled->resize(count);
      for (std::size_t j = 0; j < count; ++j) (*o.labelled)[j] = !trim_white_space(o.base.pos(j)).empty();
    }
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t n = o.first + j;
      if (!known || touched[n]) (*o.keys)[j] = cache.keys.number(position_key(parts[n]));
      numbers[n] = (*o.labelled)[j] ? user_label : (*o.keys)[j];
    }
  }
}

// The same in the last build's layout, with its numbers in the cache for the parts before
// `kept_end` (those after it were added at the end): only the objects built afresh and the touched
// parts are keyed again. True when a number or a user's label may have changed, so that the labels
// are given again; an added part numbered like none before takes the next label.
bool update_touched_keys(PartsCache& cache, std::span<const BuiltPart> parts, TouchedParts& touched,
                         std::size_t kept_end) {
  bool changed = false;
  cache.numbers.resize(parts.size(), 0);
  const auto renumber = [&](std::size_t n, std::uint32_t number) {
    changed = changed || (n < kept_end && cache.numbers[n] != number);
    cache.numbers[n] = number;
  };
  const auto key_whole = [&](const PlacedObject& o) {
    const std::size_t count = o.last - o.first;
    o.keys->resize(count);
    o.labelled->resize(count);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t n = o.first + j;
      (*o.labelled)[j] = !trim_white_space(o.base.pos(j)).empty();
      // A user's label that comes or goes or may read otherwise: every label is given again.
      changed = changed || (*o.labelled)[j] || (n < kept_end && cache.numbers[n] == user_label);
      (*o.keys)[j] = cache.keys.number(position_key(parts[n]));
      renumber(n, (*o.labelled)[j] ? user_label : (*o.keys)[j]);
    }
  };
  for (std::size_t k : cache.fresh_places) key_whole(cache.placed[k]);
  const std::vector<std::size_t>& list = touched.sorted();
  for (std::size_t i = 0; i < list.size();) {
    const PlacedObject& o = cache.placed[place_of_part(cache.placed, list[i])];
    if (!o.kept || o.keys->size() != o.last - o.first) {
      if (o.kept) key_whole(o);
      while (i < list.size() && list[i] < o.last) ++i;
      continue;
    }
    for (; i < list.size() && list[i] < o.last; ++i) {
      const std::size_t j = list[i] - o.first;
      (*o.keys)[j] = cache.keys.number(position_key(parts[list[i]]));
      renumber(list[i], (*o.labelled)[j] ? user_label : (*o.keys)[j]);
    }
  }
  return changed;
}

// The table of keys only grows; when it holds far more keys than there are parts, it starts again
// and every key is made afresh (true then).
bool trim_key_table(PartsCache& cache, std::size_t parts) {
  if (cache.keys.size() <= 4 * parts + 4096) return false;
  cache.keys.clear();
  const auto forget = [](auto& objects) {
    for (auto& [id, built] : objects) built.keys.clear();
  };
  forget(cache.cabinets);
  forget(cache.corners);
  forget(cache.objects);
  forget(cache.countertops);
  return true;
}

// The user's labels of the list in order, as its numbers mark them.
std::vector<std::string> user_labels(std::span<const BuiltPart> parts, std::span<const std::uint32_t> numbers) {
  std::vector<std::string> users;
  for (std::size_t n = 0; n < parts.size(); ++n)
    if (numbers[n] == user_label) users.emplace_back(trim_white_space(parts[n].pos));
  return users;
}

// Labels every part of the list by the cache's numbers as `assign_positions` does: equal keys
// share a label, new labels run 1, 2, 3, ... in order of first appearance and skip the user's
// labels.
void label_every_part(PartsCache& cache) {
  std::vector<BuiltPart>& parts = cache.list;
  const std::vector<std::uint32_t>& numbers = cache.numbers;
  cache.user_labels = user_labels(parts, numbers);
  cache.used_labels = std::unordered_set<std::string>(cache.user_labels.begin(), cache.user_labels.end());
  const std::unordered_set<std::string>& used = cache.used_labels;
  std::uint32_t most = 0;
  for (std::uint32_t v : numbers)
    if (v != user_label) most = std::max(most, v + 1);
  cache.label_of.assign(most, std::string());  // empty until the key's first part is labelled
  std::uint64_t counter = 0;
  for (std::size_t n = 0; n < parts.size(); ++n) {
    if (numbers[n] == user_label) continue;
    std::string& label = cache.label_of[numbers[n]];
    if (label.empty()) {
      do label = fmt::format("{}", ++counter);
      while (used.contains(label));
    }
    parts[n].pos = label;
  }
  cache.label_counter = counter;
  cache.numbered = true;
}

// When the numbers and the user's labels are those of the last build, so is every label: only
// the parts made again from their base are labelled. A part added at the end whose number no part
// before has takes the next label, as labelling every part would give it.
void label_touched_parts(PartsCache& cache, TouchedParts& touched) {
  for (std::size_t n : touched.sorted()) {
    const std::uint32_t number = cache.numbers[n];
    if (number == user_label) continue;
    if (number >= cache.label_of.size()) cache.label_of.resize(number + 1);
    std::string& label = cache.label_of[number];
    if (label.empty()) {
      do label = fmt::format("{}", ++cache.label_counter);
      while (cache.used_labels.contains(label));
    }
    cache.list[n].pos = label;
  }
}

// Labels the parts of the list by `numbers`, every part only when they or the user's labels
// differ from the last build's.
void label_parts(PartsCache& cache, std::vector<std::uint32_t> numbers, TouchedParts& touched) {
  std::vector<std::string> users = user_labels(cache.list, numbers);
  const bool same = numbers == cache.numbers && users == cache.user_labels;
  cache.numbers = std::move(numbers);
  if (same) label_touched_parts(cache, touched);
  else label_every_part(cache);
}

// One top-level object of the new list: where its parts are (in the staged list while fresh,
// then in the list) and, when it is kept, its base parts.
struct ListEntry {
  Id id = 0;
  Slice* slice = nullptr;
  BaseParts base;  // none while fresh
  std::size_t count = 0;  // of its parts
};

// A kept object's base parts are found at its place in the last layout when it lies there.
template <class Record>
void list_entries(const SharedList<Record>& records, std::vector<Slice>& slices, BuiltObjects<Record>& cached,
                  const PartsCache& cache, std::vector<ListEntry>& out) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Id id = record_id(records[i]);
    const std::size_t k = out.size();
    if (!slices[i].kept) {
      out.push_back({id, &slices[i], {}, slices[i].last - slices[i].first});
    } else if (cache.list_valid && k < cache.placed.size() && cache.placed[k].id == id) {
      out.push_back({id, &slices[i], cache.placed[k].base, cache.placed[k].last - cache.placed[k].first});
    } else {
      const BaseParts base = base_of(cached.at(id));
      out.push_back({id, &slices[i], base, base.size()});
    }
  }
}

// The slices of every object in list order, the four lists one after the other.
class ListSlices {
 public:
  explicit ListSlices(std::span<std::vector<Slice>* const> lists) : lists_(lists.begin(), lists.end()) {}
  Slice& operator[](std::size_t k) {
    for (std::vector<Slice>* list : lists_) {
      if (k < list->size()) return (*list)[k];
      k -= list->size();
    }
    return lists_.back()->at(k);  // past the end: refused
  }
  // The places of the objects built afresh, in list order, from the places each list looked at.
  std::vector<std::size_t> fresh(std::span<const std::vector<std::size_t>* const> changed) const {
    std::vector<std::size_t> out;
    std::size_t start = 0;
    for (std::size_t l = 0; l < lists_.size(); ++l) {
      for (std::size_t i : *changed[l])
        if (!(*lists_[l])[i].kept) out.push_back(start + i);
      start += lists_[l]->size();
    }
    return out;
  }

 private:
  std::vector<std::vector<Slice>*> lists_;
};

// True when the records' ids are those of the last layout from its place `start` on. Only the
// places in `changed` can differ: every other one holds the record the last layout was made of,
// in a list of the same length (the lists' starts are the last build's). Places past the last
// layout's are those of objects added at the end.
template <class Record>
bool ids_in_place(const SharedList<Record>& records, const std::vector<std::size_t>& changed, std::size_t start,
                  const PartsCache& cache) {
  return std::ranges::all_of(changed, [&](std::size_t i) {
    return start + i >= cache.layout.size() || record_id(records[i]) == cache.layout[start + i].first;
  });
}

// True when the lists `now` are those of `was` with objects added at the end of the last list that
// has any: every object of `was` keeps its place.
bool appended_at_end(const ListStarts& was, const ListStarts& now) {
  const std::size_t a[] = {0, was.corners, was.objects, was.countertops, was.end};
  const std::size_t b[] = {0, now.corners, now.objects, now.countertops, now.end};
  for (std::size_t l = 0; l < 4; ++l) {
    if (a[l] != b[l]) return false;
    if (b[l + 1] - b[l] == a[l + 1] - a[l]) continue;
    return b[l + 1] - b[l] > a[l + 1] - a[l] && a[l + 1] == a[4] && b[l + 1] == b[4];
  }
  return false;
}

// The id of the object at place `k` of the lists.
Id id_at(const Project& project, const ListStarts& starts, std::size_t k) {
  if (k < starts.corners) return project.cabinets[k].id;
  if (k < starts.objects) return project.corners[k - starts.corners].id;
  if (k < starts.countertops) return object_id(project.objects[k - starts.objects]);
  return project.countertops[k - starts.countertops].id;
}

// An edit that keeps every object where it was, with its count of parts (a move, a resize), and
// maybe adds objects at the end, changes the last list in place: only the fresh objects' parts are
// moved in from `staged`, the added ones after the others, and their slices then point into the
// list. Gives the count of the parts before the added ones; none, with nothing changed, for any
// other edit.
std::optional<std::size_t> patch_in_place(PartsCache& cache, const Project& project, const ListStarts& starts,
                    std::span<const std::vector<std::size_t>* const> changed, ListSlices& slices,
                    const std::vector<std::size_t>& fresh, std::vector<BuiltPart>& staged, TouchedParts& touched) {
  const std::size_t places = cache.layout.size();
  if (!cache.list_valid || cache.placed.size() != places || cache.starts.end != places ||
      !(starts == cache.starts || appended_at_end(cache.starts, starts)))
    return std::nullopt;
  if (!ids_in_place(project.cabinets, *changed[0], 0, cache) ||
      !ids_in_place(project.corners, *changed[1], starts.corners, cache) ||
      !ids_in_place(project.objects, *changed[2], starts.objects, cache) ||
      !ids_in_place(project.countertops, *changed[3], starts.countertops, cache))
    return std::nullopt;
  // Every added object is built afresh (`fresh` ascends): one whose parts are kept from before
  // has no parts staged.
  const auto added = std::ranges::lower_bound(fresh, places);
  if (static_cast<std::size_t>(fresh.end() - added) != starts.end - places) return std::nullopt;
  for (auto it = fresh.begin(); it != added; ++it)
    if (slices[*it].last - slices[*it].first != cache.layout[*it].second) return std::nullopt;
  const std::size_t kept_end = cache.list.size();
  std::size_t end = kept_end;
  for (auto it = added; it != fresh.end(); ++it) {
    const std::size_t count = slices[*it].last - slices[*it].first;
    cache.layout.emplace_back(id_at(project, starts, *it), count);
    end += count;
  }
  cache.list.resize(end);
  cache.starts = starts;
  touched.start(end);
  end = kept_end;
  for (std::size_t f : fresh) {
    Slice& slice = slices[f];
    std::size_t at = f < places ? cache.placed[f].first : end;
    const std::size_t first = at;
    for (std::size_t j = slice.first; j < slice.last; ++j, ++at) {
      cache.list[at] = std::move(staged[j]);
      touched.mark(at);
    }
    if (f >= places) end = at;
    slice.first = first;
    slice.last = at;
  }
  return kept_end;
}

// Puts the new list together in the cache's list in another layout than the last: the fresh
// objects' parts moved in from `staged`, each kept object's parts as the last build drilled them
// (where the last list holds them) or else its base parts. Every slice then points into the
// list, and `touched` marks the parts that hold only their base holes: they are drilled afresh.
void assemble_list(PartsCache& cache, std::vector<ListEntry>& entries, std::vector<BuiltPart>& staged,
                   TouchedParts& touched) {
  const auto move_staged = [&](const ListEntry& e, std::size_t at, std::vector<BuiltPart>& into) {
    for (std::size_t j = e.slice->first; j < e.slice->last; ++j, ++at) {
      into[at] = std::move(staged[j]);
      touched.mark(at);
    }
  };
  std::vector<std::pair<Id, std::size_t>> layout;
  layout.reserve(entries.size());
  std::size_t total = 0;
  bool all_staged = true;  // every object built afresh, its parts where the list puts them
  for (const ListEntry& e : entries) {
    all_staged = all_staged && e.base.parts == nullptr && e.slice->first == total;
    layout.emplace_back(e.id, e.count);
    total += layout.back().second;
  }
  touched.start(total);
  // A build from nothing: the staged parts are the list, in its order, without a second list.
  if (all_staged && total == staged.size()) {
    cache.list = std::move(staged);
    touched.mark_all();
    cache.layout = std::move(layout);
    return;
  }
  // The leading objects whose count of parts is unchanged keep their place; only the list after
  // them is laid out again, so adding an object at the end moves no part.
  std::size_t same = 0, at = 0;
  if (cache.list_valid)
    for (; same < entries.size() && same < cache.layout.size() && layout[same] == cache.layout[same]; ++same) {
      if (entries[same].base.parts == nullptr) move_staged(entries[same], at, cache.list);
      entries[same].slice->first = at;
      entries[same].slice->last = at += layout[same].second;
    }
  std::unordered_map<Id, std::pair<std::size_t, std::size_t>> last;  // first part in `rest` and count
  std::vector<BuiltPart> rest;  // the last list's parts after the kept place
  if (cache.list_valid) {
    rest.assign(std::make_move_iterator(cache.list.begin() + static_cast<std::ptrdiff_t>(at)),
                std::make_move_iterator(cache.list.end()));
    last.reserve(cache.layout.size() - same);
    std::size_t from = 0;
    for (std::size_t k = same; k < cache.layout.size(); ++k) {
      last.emplace(cache.layout[k].first, std::pair{from, cache.layout[k].second});
      from += cache.layout[k].second;
    }
  }
  cache.list.erase(cache.list.begin() + static_cast<std::ptrdiff_t>(at), cache.list.end());
  cache.list.resize(total);
  for (std::size_t k = same; k < entries.size(); ++k) {
    const ListEntry& e = entries[k];
    const std::size_t count = layout[k].second;
    if (e.base.parts == nullptr) {
      move_staged(e, at, cache.list);
    } else if (auto it = last.find(e.id); it != last.end() && it->second.second == count) {
      std::move(rest.begin() + static_cast<std::ptrdiff_t>(it->second.first),
                rest.begin() + static_cast<std::ptrdiff_t>(it->second.first + count),
                cache.list.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const std::vector<BuiltPart>& base = e.base.get();
      std::copy(base.begin(), base.end(), cache.list.begin() + static_cast<std::ptrdiff_t>(at));
      for (std::size_t n = at; n < at + count; ++n) touched.mark(n);
    }
    e.slice->first = at;
    e.slice->last = at += count;
  }
  cache.layout = std::move(layout);
}

// Until a build that patched the list succeeds, neither the list nor the drops stand.
class ListGuard {
 public:
  explicit ListGuard(PartsCache& cache) : cache_(cache) { cache_.list_valid = false; }
  ~ListGuard() {
    if (!done_) cache_.drops_known = false;
  }
  ListGuard(const ListGuard&) = delete;
  ListGuard& operator=(const ListGuard&) = delete;
  void done() {
    done_ = true;
    cache_.list_valid = true;
  }

 private:
  PartsCache& cache_;
  bool done_ = false;
};

// The units built afresh, cabinets then corner units, with where their parts lie in the list,
// from the places of the fresh objects in list order.
std::vector<UnitToPlan> fresh_units(const Project& project, const std::vector<std::size_t>& fresh,
                                    const std::vector<Slice>& cabinets, const std::vector<Slice>& corners,
                                    std::span<const std::shared_ptr<const OwnCabinet>> own_cabinets) {
  std::vector<UnitToPlan> out;
  std::size_t cabinet = 0;  // the cabinets built afresh are those of `own_cabinets`, in order
  for (std::size_t k : fresh) {
    if (k < cabinets.size()) {
      out.push_back({{&project.cabinets[k], nullptr, cabinets[k].first, cabinets[k].last}, own_cabinets[cabinet++].get()});
    } else if (const std::size_t i = k - cabinets.size(); i < corners.size()) {
      out.push_back({{nullptr, &project.corners[i], corners[i].first, corners[i].last}, nullptr});
    }
  }
  return out;
}

// Leaves the position keys and labels of a build to the next build that hands its parts out: an
// object with a part drilled again keys all its parts again then, and the numbers are made anew,
// so that every label is given again by them.
void leave_labels(PartsCache& cache, TouchedParts& touched) {
  for (std::size_t n : touched.sorted()) cache.placed[place_of_part(cache.placed, n)].keys->clear();
  cache.numbers.clear();
  cache.numbered = false;
}

// Builds the project into the thread's list; false when its top-level ids are not unique, which
// only a whole build handles. Without `label`, for a caller that only needs to know that the
// project builds, the parts keep no position labels until a build with it.
Result<bool> build_into_cache(const Project& project, bool label) {
  PartsCache& cache = thread_cache();
  // Started afresh before the ids are looked at, so that the lists found unique are kept.
  if (!same_inputs(cache, project)) {
    cache = PartsCache{.language = current_language_index(), .materials = project.materials, .edges = project.edges,
                       .fastener_defs = project.fastener_defs};
  }
  if (!top_ids_unique(cache, project)) return false;
  // The same order and the same first error as a whole build: every object's parts, then the
  // units' fasteners and the instances', then the hardware and the position numbers.
  std::vector<BuiltPart> staged;
  // A build from nothing stages every part: room for a unit's dozen or so is made at once, so
  // that the list is not moved again and again while it grows.
  if (!cache.list_valid && cache.list.empty())
    staged.reserve(16 * (project.cabinets.size() + project.corners.size()) + project.objects.size() +
                   project.countertops.size());
  std::vector<std::size_t> changed_cabinets, changed_corners, changed_objects, changed_countertops;
  // Each cabinet built afresh, in list order, with its shape at the origin (null where it was
  // built at its place).
  std::vector<std::shared_ptr<const OwnCabinet>> own_cabinets;
  const auto build_cabinet = [&](const Cabinet& cab, const BuiltObject<Cabinet>* before,
                                 std::vector<BuiltPart>& into) -> Status {
    std::shared_ptr<const OwnCabinet> own;
    if (before != nullptr && before->own && builds_at_origin(cab) && before->own->shape == shape_of(cab))
      own = before->own;
    else own = cache.own_cabinets.of(project, cab);
    if (!own || !place_own(*own, cab, into)) {
      own.reset();
      VELK_TRY(expand_cabinet(project, cab, into));
    }
    own_cabinets.push_back(std::move(own));
    return {};
  };
  const auto build_other = [&](const auto& record, const auto*, std::vector<BuiltPart>& into) {
    return expand_unit(project, record, into);
  };
  std::vector<Slice> cabinets =
      VELK_TRY(build_list(project.cabinets, cache.known_cabinets, cache.cabinets, staged, changed_cabinets, build_cabinet));
  std::vector<Slice> corners =
      VELK_TRY(build_list(project.corners, cache.known_corners, cache.corners, staged, changed_corners, build_other));
  std::vector<Slice> objects =
      VELK_TRY(build_list(project.objects, cache.known_objects, cache.objects, staged, changed_objects, build_other));
  std::vector<Slice> countertops = VELK_TRY(build_list(project.countertops, cache.known_countertops, cache.countertops,
                                                       staged, changed_countertops, build_other));
  ListStarts starts;
  starts.corners = cabinets.size();
  starts.objects = starts.corners + corners.size();
  starts.countertops = starts.objects + objects.size();
  starts.end = starts.countertops + countertops.size();

  TouchedParts& touched = cache.touched;
  std::vector<std::vector<Slice>*> lists{&cabinets, &corners, &objects, &countertops};
  const std::vector<std::size_t>* const changed[] = {&changed_cabinets, &changed_corners, &changed_objects,
                                                     &changed_countertops};
  ListSlices slices(lists);
  const std::vector<std::size_t> fresh = slices.fresh(changed);  // the places of the objects built afresh
  const std::optional<std::size_t> kept_end = patch_in_place(cache, project, starts, changed, slices, fresh, staged, touched);
  const bool in_place = kept_end.has_value();
  if (!in_place) {
    std::vector<ListEntry> entries;
    entries.reserve(starts.end);
    list_entries(project.cabinets, cabinets, cache.cabinets, cache, entries);
    list_entries(project.corners, corners, cache.corners, cache, entries);
    list_entries(project.objects, objects, cache.objects, cache, entries);
    list_entries(project.countertops, countertops, cache.countertops, cache, entries);
    assemble_list(cache, entries, staged, touched);
  }
  ListGuard guard(cache);
  std::vector<BuiltPart>& parts = cache.list;
  // Tree objects and countertops are remembered as built: fastener instances may drill them.
  auto fresh_objects = fresh_list(project.objects, objects, changed_objects, parts);
  auto fresh_countertops = fresh_list(project.countertops, countertops, changed_countertops, parts);

  const std::vector<UnitToPlan> units = fresh_units(project, fresh, cabinets, corners, own_cabinets);
  const UnitsPlan planned = VELK_TRY(plan_units(project, parts, units));
  const std::vector<PlannedFastener> instances = VELK_TRY(plan_instance_fasteners(project, parts));
  std::vector<std::size_t> instance_parts;
  for (const PlannedFastener& f : instances) instance_parts.insert(instance_parts.end(), {f.joint.a, f.joint.b});
  // A unit's fasteners drill only its own parts, the instances' only tree parts: drilling them
  // one after the other is drilling them together.
  VELK_TRY(drill_units(units, planned, parts));

  auto fresh_cabinets = fresh_list(project.cabinets, cabinets, changed_cabinets, parts, own_cabinets);
  auto fresh_corners = fresh_list(project.corners, corners, changed_corners, parts);
  add_hardware(project, fresh_cabinets, own_cabinets);
  // The units built afresh are those planned, in the same order: each keeps its own fasteners'
  // count, so that a hardware list of a later build counts only what that build planned.
  std::size_t unit = 0;
  for (BuiltObject<Cabinet>& built : fresh_cabinets) built.fasteners = unit_fasteners(units, planned, unit++);
  for (BuiltObject<Corner>& built : fresh_corners) built.fasteners = unit_fasteners(units, planned, unit++);
  const std::vector<std::pair<Id, std::size_t>> lost = lost_drops(project.cabinets, fresh, cache.cabinets);
  remember_list(project.cabinets, std::move(fresh_cabinets), cache.cabinets, cache.known_cabinets);
  remember_list(project.corners, std::move(fresh_corners), cache.corners, cache.known_corners);
  remember_list(project.objects, std::move(fresh_objects), cache.objects, cache.known_objects);
  remember_list(project.countertops, std::move(fresh_countertops), cache.countertops, cache.known_countertops);
  if (in_place) {
    replace_fresh(cache, fresh, parts);
    // A cabinet built afresh may come from another shape and stands elsewhere.
    for (std::size_t k : fresh)
      if (k < starts.corners && k < cache.placed.size()) cache.placed[k].base = base_of(cache.cabinets.at(cache.placed[k].id));
    // The objects added at the end are placed after the others; their places are among `fresh`.
    std::vector<std::size_t> added;
    const auto place_added = [&](const auto& records, const std::vector<Slice>& list, auto& cached, std::size_t start) {
      if (cache.placed.size() < start + records.size())
        place_list(records, list, cached, parts, cache.placed, added, cache.placed.size() - start);
    };
    place_added(project.cabinets, cabinets, cache.cabinets, 0);
    place_added(project.corners, corners, cache.corners, starts.corners);
    place_added(project.objects, objects, cache.objects, starts.objects);
    place_added(project.countertops, countertops, cache.countertops, starts.countertops);
  } else {
    cache.starts = starts;
    cache.placed.clear();
    cache.placed.reserve(starts.end);
    cache.fresh_places.clear();
    place_list(project.cabinets, cabinets, cache.cabinets, parts, cache.placed, cache.fresh_places);
    place_list(project.corners, corners, cache.corners, parts, cache.placed, cache.fresh_places);
    place_list(project.objects, objects, cache.objects, parts, cache.placed, cache.fresh_places);
    place_list(project.countertops, countertops, cache.countertops, parts, cache.placed, cache.fresh_places);
  }
  // A kept part stands unless its fastener instances or hardware holes may have changed.
  HardwareDrill drill(cache, in_place);
  const auto touch_kept = [&](const std::vector<std::pair<Id, std::size_t>>& list) {
    for (const auto& [id, index] : list)
      if (auto n = drill.kept_part(id, index)) touched.mark(*n);
  };
  touch_kept(cache.instance_parts);
  touch_kept(lost);
  cache.instance_parts.clear();
  for (std::size_t n : instance_parts) {
    touched.mark(n);
    cache.instance_parts.push_back(drill.object_part(n));
  }
  drill.find(project, cache.cabinets, starts, parts, touched);
  // A touched kept part goes back to its base: its own holes and its unit's fasteners.
  const std::vector<std::size_t>& list = touched.sorted();
  for (std::size_t i = 0; i < list.size();) {
    const PlacedObject& o = cache.placed[place_of_part(cache.placed, list[i])];
    for (; i < list.size() && list[i] < o.last; ++i)
      if (o.kept) parts[list[i]] = o.base.get()[list[i] - o.first];
  }
  VELK_TRY(drill_fasteners(instances, parts));
  drill.add(parts, touched);
  // In the last build's layout, with its keys, the numbers of untouched kept objects stand.
  const bool numbers_kept =
      !trim_key_table(cache, parts.size()) && in_place && cache.numbered && cache.numbers.size() == *kept_end;
  if (!label) {
    // Where only the touched parts take their labels they are labelled now, so that the next
    // build that hands the parts out does not number every part again; else that build labels.
    if (!numbers_kept) {
      leave_labels(cache, touched);
    } else if (update_touched_keys(cache, parts, touched, *kept_end)) {
      cache.numbers.clear();  // the keys stand
      cache.numbered = false;
    } else {
      label_touched_parts(cache, touched);
    }
    guard.done();
    return true;
  }
  if (numbers_kept) {
    if (update_touched_keys(cache, parts, touched, *kept_end)) label_every_part(cache);
    else label_touched_parts(cache, touched);
  } else {
    std::vector<std::uint32_t> numbers(parts.size(), 0);
    update_every_key(cache, parts, touched, numbers);
    label_parts(cache, std::move(numbers), touched);
  }
  guard.done();
  return true;
}

}  // namespace

UsePartsStore::UsePartsStore(const PartsStore& store) : previous_(store_in_use) {
  if (!store.state_) store.state_ = std::make_shared<PartsCache>();
  held_ = store.state_;
  store_in_use = static_cast<PartsCache*>(held_.get());
}

UsePartsStore::~UsePartsStore() { store_in_use = static_cast<PartsCache*>(previous_); }

Result<std::vector<BuiltPart>> expand_parts_whole(const Project& project) {
  std::vector<BuiltPart> parts;
  if (!all_top_ids_unique(project)) {
    // A unit's fasteners are then planned among every part that carries its id, at their places.
    for (const Cabinet& cab : project.cabinets) VELK_TRY(expand_cabinet(project, cab, parts));
    for (const Corner& corner : project.corners) VELK_TRY(expand_corner_unit(project, corner, parts));
    for (const Object& object : project.objects) VELK_TRY(expand_tree_object(project, object, parts));
    for (const Countertop& top : project.countertops) VELK_TRY(expand_countertop(project, top, parts));
    VELK_TRY(add_part_holes(project, parts));
    assign_positions(parts);
    return parts;
  }
  OwnCabinets shapes;
  std::vector<std::shared_ptr<const OwnCabinet>> own(project.cabinets.size());
  std::vector<UnitToPlan> units;
  units.reserve(project.cabinets.size() + project.corners.size());
  for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
    const Cabinet& cab = project.cabinets[i];
    const std::size_t first = parts.size();
    own[i] = shapes.of(project, cab);
    if (!own[i] || !place_own(*own[i], cab, parts)) {
      own[i].reset();
      VELK_TRY(expand_cabinet(project, cab, parts));
    }
    units.push_back({{&cab, nullptr, first, parts.size()}, own[i].get()});
  }
  for (const Corner& corner : project.corners) {
    const std::size_t first = parts.size();
    VELK_TRY(expand_corner_unit(project, corner, parts));
    units.push_back({{nullptr, &corner, first, parts.size()}, nullptr});
  }
  for (const Object& object : project.objects) VELK_TRY(expand_tree_object(project, object, parts));
  for (const Countertop& top : project.countertops) VELK_TRY(expand_countertop(project, top, parts));
  const UnitsPlan planned = VELK_TRY(plan_units(project, parts, units));
  const std::vector<PlannedFastener> instances = VELK_TRY(plan_instance_fasteners(project, parts));
  VELK_TRY(drill_units(units, planned, parts));
  VELK_TRY(drill_fasteners(instances, parts));
  drill_hardware_holes(project, parts);
  assign_positions(parts);
  return parts;
}

Result<std::vector<BuiltPart>> expand_parts(const Project& project) {
  if (!VELK_TRY(build_into_cache(project, true))) return expand_parts_whole(project);
  return thread_cache().list;
}

Result<const std::vector<BuiltPart>*> kept_parts(const Project& project) {
  if (!VELK_TRY(build_into_cache(project, true))) return nullptr;
  return &thread_cache().list;
}

Status check_parts_build(const Project& project) {
  if (!VELK_TRY(build_into_cache(project, false))) (void)VELK_TRY(expand_parts_whole(project));
  return {};
}

std::optional<KeptUnitFasteners> kept_unit_fasteners(const Project& project) {
  const PartsCache& cache = thread_cache();
  // The last build kept every top-level list as it is now, with ids found unique: each unit's
  // entry is the one it was built into, its fasteners planned among its own parts.
  if (!cache.list_valid || !same_inputs(cache, project) || !project.cabinets.same_records(cache.known_cabinets) ||
      !project.corners.same_records(cache.known_corners) || !project.objects.same_records(cache.known_objects) ||
      !project.countertops.same_records(cache.known_countertops) || !project.cabinets.same_records(cache.unique_cabinets) ||
      !project.corners.same_records(cache.unique_corners) || !project.objects.same_records(cache.unique_objects) ||
      !project.countertops.same_records(cache.unique_countertops))
    return std::nullopt;
  KeptUnitFasteners out;
  out.cabinets.reserve(project.cabinets.size());
  out.corners.reserve(project.corners.size());
  for (const Cabinet& c : project.cabinets) {
    const auto it = cache.cabinets.find(c.id);
    if (it == cache.cabinets.end()) return std::nullopt;
    out.cabinets.push_back(&it->second.fasteners);
  }
  for (const Corner& c : project.corners) {
    const auto it = cache.corners.find(c.id);
    if (it == cache.corners.end()) return std::nullopt;
    out.corners.push_back(&it->second.fasteners);
  }
  return out;
}

std::vector<const std::vector<HardwareItem>*> kept_cabinet_hardware(const Project& project) {
  std::vector<const std::vector<HardwareItem>*> out(project.cabinets.size(), nullptr);
  const PartsCache& cache = thread_cache();
  if (!same_inputs(cache, project)) return out;
  for (std::size_t i = 0; i < project.cabinets.size(); ++i)
    if (auto it = cache.cabinets.find(project.cabinets[i].id);
        it != cache.cabinets.end() &&
        (project.cabinets.same_record(cache.known_cabinets, i) || it->second.record == project.cabinets[i]))
      out[i] = &it->second.hardware;
  return out;
}

}  // namespace velk
