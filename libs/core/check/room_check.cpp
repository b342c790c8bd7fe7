/*
 * Checks that a room's measures and wall items make sense, and reports the objects that go through
 * its walls or ceiling or that meet an item. For the report the parts are grouped by object; each
 * group is measured as one box against the room, then part by part against each item's world box.
 * Validation is a separate entry point: check_room does not call it and takes the room as given.
 * Wall tests, item tests and validation share one tolerance of 0.5 mm.
 */
#include "core/check/room_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <variant>

#include <fmt/format.h>

#include "core/check/parts_by_object.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {
namespace {

constexpr double room_tolerance = 0.5;  // mm of overrun or overlap that the checks let pass

bool along_x(Side wall) { return wall == Side::Back || wall == Side::Front; }
// Back and front walls run along x and are as long as the room is wide; the side walls run along z
// and are as long as it is deep. The distance across the room is the other measure.
double wall_length(const Room& room, Side wall) { return along_x(wall) ? room.width : room.depth; }
double room_across(const Room& room, Side wall) { return along_x(wall) ? room.depth : room.width; }

// To the nearest whole millimetre, halves away from zero.
std::string whole_mm(double v) { return message_number_text(std::round(v)); }

Status validate_item(const Room& room, const Item& item) {
  // Written as "not within" so that a value that is not a number is refused too.
  if (!(item.width > 0) || !(item.height > 0) || !(item.depth >= 0) || !(item.off >= 0) || !(item.bottom >= 0))
    return fail(fmt::format(msg("“{}”: width and height must be greater than zero, depth, gap and bottom not negative"),
                            item.name));
  double length = wall_length(room, item.wall);
  // The tolerance applies at both ends: on a 3000 mm wall an item at 2400 may be 600.5 wide but no
  // wider.
  if (!(item.at >= -room_tolerance) || !(item.at + item.width <= length + room_tolerance))
    return fail(fmt::format(msg("“{}”: {}–{} mm along the wall, the wall is {} mm"), item.name, message_number_text(item.at),
                            message_number_text(item.at + item.width), message_number_text(length)));
  if (!(item.bottom + item.height <= room.height + room_tolerance))
    return fail(fmt::format(msg("“{}”: its top at {} mm is above the {} mm room"), item.name,
                            message_number_text(item.bottom + item.height), message_number_text(room.height)));
  double across = room_across(room, item.wall);
  // The gap to the wall counts too, so an item 100 deep standing 20 off needs 120 across.
  if (!(item.depth + item.off <= across + room_tolerance))
    return fail(fmt::format(msg("“{}”: {} mm into the room, the room is {} mm across"), item.name,
                            message_number_text(item.off + item.depth), message_number_text(across)));
  return {};
}

// The parts of one top-level object, in list order.
struct Unit {
  Id id = 0;
  std::vector<std::size_t> parts;
};

// The units in the order of their first parts.
std::vector<Unit> group_by_object(const std::vector<BuiltPart>& parts) {
  const PartsByObject by_object(parts);
  std::vector<Unit> units;
  units.reserve(by_object.objects().size());
  for (Id id : by_object.objects()) {
    const std::span<const std::size_t> own = by_object.of(id);
    units.push_back({id, {own.begin(), own.end()}});
  }
  return units;
}

// The least x and z and the greatest x, y and z of the unit's world boxes (lo[1] is not used).
Box unit_bounds(const Unit& unit, const std::vector<BuiltPart>& parts) {
  // Starting from reversed infinities lets the first part set every bound.
  constexpr double inf = std::numeric_limits<double>::infinity();
  Box b{{inf, inf, inf}, {-inf, -inf, -inf}};
  for (std::size_t i : unit.parts) {
    const BuiltPart& p = parts[i];
    for (int a = 0; a < 3; ++a) {
      b.lo[a] = std::min(b.lo[a], p.box_origin[a]);
      b.hi[a] = std::max(b.hi[a], p.box_origin[a] + p.box_size[a]);
    }
  }
  return b;
}

// By how much a unit passes one side of the room, negative while it stays inside, with the text
// for that side. The text is formatted at run time, so each one must take exactly the name and
// then the amount.
struct Overrun {
  double amount = 0;
  std::string_view message;
};

// The whole unit is measured as one box, so each side yields at most one entry, and that entry
// lists all the unit's parts, not just those that stick out.
void check_walls(const Room& room, const Unit& unit, const std::string& name, const std::vector<BuiltPart>& parts,
                 std::vector<Issue>& issues) {
  const Point& o = room.origin;
  Box b = unit_bounds(unit, parts);
  // Each amount is positive outside the room. With the room's origin at x 0 and a width of 3600, a
  // unit reaching x 3612 gives 12 for the right wall.
  const Overrun overruns[] = {
      {o[2] - b.lo[2], msg("“{}” goes {} mm through the back wall")},
      {o[0] - b.lo[0], msg("“{}” goes {} mm through the left wall")},
      {b.hi[0] - (o[0] + room.width), msg("“{}” goes {} mm through the right wall")},
      {b.hi[2] - (o[2] + room.depth), msg("“{}” goes {} mm through the front wall")},
      {b.hi[1] - (o[1] + room.height), msg("“{}” goes {} mm through the ceiling")},
  };
  for (const Overrun& r : overruns) {
    if (r.amount > room_tolerance)
      issues.push_back({std::string(msg("Room")), fmt::format(fmt::runtime(r.message), name, whole_mm(r.amount)), unit.parts});
  }
}

// Windows, doors and openings are covered; pipes, radiators, columns and boxes are run into.
bool is_wall_opening(ItemKind kind) {
  return kind == ItemKind::Window || kind == ItemKind::Door || kind == ItemKind::Opening;
}

void check_items(const Room& room, const Unit& unit, const std::string& name, const std::vector<BuiltPart>& parts,
                 std::vector<Issue>& issues) {
  for (const Item& item : room.items) {
    // Only the unit's parts that really meet the item are kept, and the entry lists just those.
    std::vector<std::size_t> hit = parts_in_box(unit.parts, parts, room_item_box(room, item));
    if (hit.empty()) continue;
    // Both patterns must take the same six fields in the same order, as one format call below
    // serves either.
    std::string_view pattern = is_wall_opening(item.kind) ? msg("“{}” covers “{}” ({}–{} mm along its wall, {}–{} mm above the floor)")
                                              : msg("“{}” runs into “{}” ({}–{} mm along its wall, {}–{} mm above the floor)");
    issues.push_back({std::string(msg("Room")),
                      fmt::format(fmt::runtime(pattern), name, item.name, whole_mm(item.at),
                                  whole_mm(item.at + item.width), whole_mm(item.bottom),
                                  whole_mm(item.bottom + item.height)),
                      std::move(hit)});
  }
}

// Returns a pointer into the record itself, valid only as long as the records stay where they are.
template <class Records>
const std::string* name_in(const Records& records, Id id) {
  for (const auto& r : records)
    if (r.id == id) return &r.name;
  return nullptr;
}

// The names `object_name_by_id` finds, each looked up once for the whole project.
class ObjectNames {
 public:
  explicit ObjectNames(const Project& project) : project_(project) {
    auto add = [&](const auto& records) {
      // try_emplace keeps the first name for an id, so the lists must be added in the order in
      // which `object_name_by_id` searches them.
      for (const auto& r : records) names_.try_emplace(r.id, &r.name);
    };
    add(project.cabinets);
    add(project.corners);
    add(project.countertops);
    add(project.moldings);
    // The lambda's return type is spelled out as a reference because the address is stored; a
    // plain lambda would return a copy.
    for (const Object& o : project.objects)
      names_.try_emplace(object_id(o), &std::visit([](const auto& r) -> const std::string& { return r.name; }, o.v));
  }

  // An id that no record carries goes through the full search, which ends in the “Block” name.
  std::string of(Id id) const {
    const auto it = names_.find(id);
    return it != names_.end() ? *it->second : object_name_by_id(project_, id);
  }

 private:
  const Project& project_;
  std::unordered_map<Id, const std::string*> names_;
};

}  // namespace

Status validate_room(const Room& room) {
  // Written as "not greater" so that a value that is not a number fails here; the comparisons with
  // 500 below would let it pass.
  if (!(room.width > 0) || !(room.depth > 0) || !(room.height > 0))
    return fail(msg("room: width, depth and height must be greater than zero"));
  // A room entered as 3.6 × 3 × 2.5 is positive but meant in metres, so each measure must reach
  // 500.
  if (room.width < 500 || room.depth < 500 || room.height < 500)
    return fail(fmt::format(msg("room {}×{}×{}: this looks like centimetres or metres; sizes are millimetres (3.6 m is 3600)"),
                            message_number_text(room.width), message_number_text(room.depth), message_number_text(room.height)));
  if (!(room.wall >= 0)) return fail(msg("room: the wall thickness cannot be negative"));
  for (const Item& item : room.items) VELK_TRY(validate_item(room, item));
  return {};
}

// Turns an item's place on its wall into a world box. `at` runs along x on the back and front
// walls and along z on the side walls, from the room's origin in each case. The gap and the depth
// are measured from the wall inwards, so for the right and front walls they are taken off the far
// side: in a room 3600 wide at x 0, an item 100 deep and 20 off the right wall spans x 3480 to
// 3580.
Box room_item_box(const Room& room, const Item& item) {
  const Point& o = room.origin;
  double y0 = o[1] + item.bottom;
  double y1 = y0 + item.height;
  double along0 = item.at;
  double along1 = item.at + item.width;
  switch (item.wall) {
    case Side::Back:
      return Box{{o[0] + along0, y0, o[2] + item.off}, {o[0] + along1, y1, o[2] + item.off + item.depth}};
    case Side::Left:
      return Box{{o[0] + item.off, y0, o[2] + along0}, {o[0] + item.off + item.depth, y1, o[2] + along1}};
    case Side::Right:
      return Box{{o[0] + room.width - item.off - item.depth, y0, o[2] + along0},
                 {o[0] + room.width - item.off, y1, o[2] + along1}};
    // Front is handled after the switch, so that every path returns a box.
    case Side::Front:
      break;
  }
  return Box{{o[0] + along0, y0, o[2] + room.depth - item.off - item.depth},
             {o[0] + along1, y1, o[2] + room.depth - item.off}};
}

std::string object_name_by_id(const Project& project, Id id) {
  // The four typed lists come before the general objects; with an id in more than one, the first
  // list wins.
  for (const std::string* name : {name_in(project.cabinets, id), name_in(project.corners, id),
                                  name_in(project.countertops, id), name_in(project.moldings, id)})
    if (name) return *name;
  for (const Object& o : project.objects)
    if (object_id(o) == id) return std::visit([](const auto& r) { return r.name; }, o.v);
  return translate(fmt::format(msg("Block {}"), id));
}

std::vector<std::size_t> parts_in_box(const std::vector<std::size_t>& indices, const std::vector<BuiltPart>& parts,
                                      const Box& box) {
  std::vector<std::size_t> hit;
  for (std::size_t i : indices) {
    const BuiltPart& p = parts[i];
    bool overlaps = true;
    for (int a = 0; a < 3 && overlaps; ++a) {
      double lo = std::max(p.box_origin[a], box.lo[a]);
      double hi = std::min(p.box_origin[a] + p.box_size[a], box.hi[a]);
      // The common extent must exceed 0.5 mm on every axis, so parts that only touch the box do
      // not count, and neither does any part when the box itself is no thicker than that.
      overlaps = hi - lo > room_tolerance;
    }
    if (overlaps) hit.push_back(i);
  }
  return hit;
}

std::vector<Issue> check_room(const Project& project, const std::vector<BuiltPart>& parts) {
  std::vector<Issue> issues;
  // A project without a room has nothing to check against.
  if (!project.room) return issues;
  const ObjectNames names(project);
  // Units come in the order of their first parts, each with its wall entries before its item
  // entries.
  for (const Unit& unit : group_by_object(parts)) {
    std::string name = names.of(unit.id);
    check_walls(*project.room, unit, name, parts, issues);
    check_items(*project.room, unit, name, parts, issues);
  }
  return issues;
}

}  // namespace velk
