/*
 * Moves objects so that their bounding boxes meet a wall, a height, another object or an obstacle.
 * Each public command goes through place_objects, which reads the arguments and hands them to one
 * of the private functions; that one expands the project into parts, takes boxes from them, works
 * out a shift and gives it to move_objects. The parts are a snapshot that does not follow later
 * changes, so whatever alters the measured shape must come before expand_parts.
 */
#include "core/design/placement.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/design/object_actions.h"
#include "core/design/id_lists.h"
#include "core/design/placement_boxes.h"
#include "core/i18n/message.h"
#include "core/io/args_json.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {

namespace {

constexpr double touch = 0.01;  // overlaps up to this count as touching
constexpr double infinity = std::numeric_limits<double>::infinity();

json::Value moved_reply(const Point& d) {
  json::Array list;
  for (double v : d) list.emplace_back(v);
  json::Object reply;
  reply.insert("d", json::Value(std::move(list)));
  return json::Value(std::move(reply));
}

// Negative when the boxes are apart: 0 to 100 against 90 to 200 gives 10, against 150 to 200 gives
// -50.
double overlap(const Box& m, const Box& o, int k) { return std::min(m.hi[k], o.hi[k]) - std::max(m.lo[k], o.lo[k]); }

// The wall's angle for units turned to face away from it.
double wall_angle(Side wall) {
  switch (wall) {
    case Side::Back: return 0;
    case Side::Left: return 90;
    case Side::Right: return -90;
    case Side::Front: return 180;
  }
  return 0;
}

Result<json::Value> to_wall(Project& project, const PlaceArgs& args) {
  if (!project.room) return fail(std::string(msg("no room: room.set first")));
  if (!args.wall) return fail(std::string(msg("wall: back, left, right or front")));
  // Turning comes before the parts are expanded, because a quarter turn swaps the width and depth
  // that the wall distance is measured from.
  if (args.turn) {
    // Only the units turned are made the project's own.
    for (std::size_t i = 0; i < project.cabinets.size(); ++i)
      if (listed(args.ids, std::as_const(project.cabinets)[i].id)) project.cabinets.edit(i).rotation = wall_angle(*args.wall);
    for (std::size_t i = 0; i < project.countertops.size(); ++i)
      if (listed(args.ids, std::as_const(project.countertops)[i].id))
        project.countertops.edit(i).rotation = wall_angle(*args.wall);
  }
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const Box B = VELK_TRY(objects_box(project, parts, args.ids));
  const Room& room = *project.room;
  const Point& o = room.origin;
  // The wall fixes one axis; the other moves only when `at` is given, which counts from the room's
  // origin to the low end of the box.
  double dx = 0, dz = 0;
  switch (*args.wall) {
    case Side::Back:
      dz = o[2] + args.gap - B.lo[2];
      if (args.at) dx = o[0] + *args.at - B.lo[0];
      break;
    case Side::Left:
      dx = o[0] + args.gap - B.lo[0];
      if (args.at) dz = o[2] + *args.at - B.lo[2];
      break;
    case Side::Right:
      // At the far walls the high side of the box is used: origin 0, width 4000, gap 10 and a box
      // ending at 600 give 3390.
      dx = o[0] + room.width - args.gap - B.hi[0];
      if (args.at) dz = o[2] + *args.at - B.lo[2];
      break;
    case Side::Front:
      dz = o[2] + room.depth - args.gap - B.hi[2];
      if (args.at) dx = o[0] + *args.at - B.lo[0];
      break;
  }
  const Point d{dx, 0, dz};
  VELK_TRY(move_objects(project, args.ids, d));
  return moved_reply(d);
}

Result<json::Value> to_height(Project& project, const PlaceArgs& args) {
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const Box B = VELK_TRY(objects_box(project, parts, args.ids));
  const double floor = project.room ? project.room->origin[1] : 0;
  // Equal means both or neither was given; exactly one must be, since the shift below reads top
  // whenever bottom is absent.
  if (args.bottom.has_value() == args.top.has_value())
    return fail(std::string(msg("object.height: bottom or top, mm above the floor")));
  // With the floor at 0, top 2100 and a box reaching 720, the shift is 1380.
  const double dy = args.bottom ? floor + *args.bottom - B.lo[1] : floor + *args.top - B.hi[1];
  const Point d{0, dy, 0};
  VELK_TRY(move_objects(project, args.ids, d));
  return moved_reply(d);
}

Result<json::Value> align(Project& project, const PlaceArgs& args) {
  if (!args.to) return fail(std::string(msg("to: the object to line up with")));
  if (!args.side) return fail(std::string(msg("side: left, right, back, front, bottom or top")));
  const auto [axis, sign] = VELK_TRY(parse_direction(*args.side));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const Id to = *args.to;
  const Box T = VELK_TRY(objects_box(project, parts, std::span(&to, 1)));
  for (Id id : args.ids) {
    if (id == to) continue;
    const Box B = VELK_TRY(objects_box(project, parts, std::span(&id, 1)));
    Point d{0, 0, 0};
    // Flush lines up the same faces, otherwise the object goes outside the target. For the right
    // side with the target ending at 1000, a box from 0 to 600 moves 400 to end there, or 1000 to
    // start there.
    if (sign > 0) d[axis] = args.flush ? T.hi[axis] - B.hi[axis] : T.hi[axis] - B.lo[axis];
    else d[axis] = args.flush ? T.lo[axis] - B.lo[axis] : T.lo[axis] - B.hi[axis];
    const Id one[] = {id};
    VELK_TRY(move_objects(project, one, d));
  }
  return json::Value();
}

Result<json::Value> push(Project& project, const PlaceArgs& args) {
  if (!args.dir) return fail(std::string(msg("dir: left, right, back, front, down or up")));
  const auto [a, s] = VELK_TRY(parse_direction(*args.dir));
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  const std::vector<Box> moving = selection_boxes(project, parts, args.ids);
  if (moving.empty()) return fail(std::string(msg("these objects have no parts to place by")));
  std::vector<Box> obstacles = obstacle_part_boxes(parts, args.ids);
  for (auto more : {obstacle_molding_boxes(project.moldings, args.ids), room_item_boxes(project.room)})
    obstacles.insert(obstacles.end(), more.begin(), more.end());

  // All boxes share the smallest distance, so the group keeps its arrangement and stops when its
  // first box meets something.
  double dist = push_distance(moving, obstacles, a, s);
  for (const Box& M : moving) {
    if (project.room) {
      const Room& r = *project.room;
      const Point lo = r.origin, hi{lo[0] + r.width, lo[1] + r.height, lo[2] + r.depth};
      // The way left to the wall, floor or ceiling: 4000 less a box end of 3400 gives 600. A box
      // already past it gives a negative value, which counts as 0, so a push does not pull it
      // back.
      const double g = s > 0 ? hi[a] - M.hi[a] : M.lo[a] - lo[a];
      dist = std::min(dist, std::max(g, 0.0));
    } else if (a == 1 && s < 0) {
      dist = std::min(dist, std::max(M.lo[1], 0.0));
    }
  }
  // Reached only without a room, since a room bounds all six directions.
  if (dist == infinity) return fail(std::string(msg("nothing stops them that way: no object, wall or floor")));
  Point d{0, 0, 0};
  d[a] = dist == 0 ? 0.0 : s * dist;  // no "-0.0" in the reply
  VELK_TRY(move_objects(project, args.ids, d));
  return moved_reply(d);
}

}  // namespace

// Gives the axis (0 x, 1 y, 2 z) and which way along it. Words must match exactly, and a side and
// a direction share one table, so “top” and “up” mean the same.
Result<std::pair<int, int>> parse_direction(std::string_view word) {
  struct Word {
    std::string_view text;
    int axis, sign;
  };
  static constexpr Word words[] = {{"left", 0, -1}, {"right", 0, 1}, {"down", 1, -1}, {"bottom", 1, -1},
                                   {"up", 1, 1},    {"top", 1, 1},   {"back", 2, -1}, {"front", 2, 1}};
  for (const Word& w : words)
    if (w.text == word) return std::pair{w.axis, w.sign};
  return fail(fmt::format(msg("“{}”: left, right, back, front, down or up"), word));
}

Result<Box> objects_box(const Project& project, std::span<const BuiltPart> parts, std::span<const Id> ids) {
  // Starts from the first real box, not from zeros, which would stretch the result to the origin.
  // It stays empty when there is no box, and that is reported as an error.
  std::optional<Box> all;
  for (const Box& b : selection_boxes(project, parts, ids)) {
    if (!all) {
      all = b;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      all->lo[k] = std::min(all->lo[k], b.lo[k]);
      all->hi[k] = std::max(all->hi[k], b.hi[k]);
    }
  }
  if (!all) return fail(std::string(msg("these objects have no parts to place by")));
  return *all;
}

Status move_objects(Project& project, std::span<const Id> ids, const Point& d) {
  // Shifts below a billionth on all axes count as none, and no object is touched.
  if (std::ranges::all_of(d, [](double v) { return std::abs(v) < 1e-9; })) return {};
  for (Id id : ids) VELK_TRY(move_object(project, id, d));
  return {};
}

double push_distance(std::span<const Box> moving, std::span<const Box> obstacles, int axis, int sign,
                     std::size_t* compared) {
  const int b = (axis + 1) % 3, c = (axis + 2) % 3;
  // Obstacles sorted by their low end across the push (b); the window of those that can
  // overlap a box along b runs from its low end less the longest obstacle to its high end.
  std::vector<const Box*> sorted;
  sorted.reserve(obstacles.size());
  double longest = 0;
  for (const Box& o : obstacles) {
    sorted.push_back(&o);
    longest = std::max(longest, o.hi[b] - o.lo[b]);
  }
  std::ranges::sort(sorted, {}, [b](const Box* o) { return o->lo[b]; });
  double dist = infinity;
  for (const Box& M : moving) {
    // With a longest obstacle of 300 and a box starting at 500, an obstacle starting at 150 ends
    // by 450 and can't reach it, so the search starts at 200.
    const auto first = std::ranges::lower_bound(sorted, M.lo[b] - longest, {}, [b](const Box* o) { return o->lo[b]; });
    const auto last = std::ranges::lower_bound(sorted, M.hi[b] - touch, {}, [b](const Box* o) { return o->lo[b]; });
    // Less-than rather than not-equal, because for a box thinner than the touch margin first may
    // lie past last.
    for (auto it = first; it < last; ++it) {
      const Box& O = **it;
      if (compared) ++*compared;
      if (!(overlap(M, O, b) > touch && overlap(M, O, c) > touch)) continue;
      const double g = sign > 0 ? O.lo[axis] - M.hi[axis] : M.lo[axis] - O.hi[axis];
      // Obstacles behind the box or deep in it are left out; one overlapping it by less than 0.01
      // along the push still blocks, with distance 0.
      if (g > -touch) dist = std::min(dist, std::max(g, 0.0));
    }
  }
  return dist;
}

Result<json::Value> place_objects(Project& project, std::string_view name, const json::Value& params, PlaceCommand place) {
  auto read = deserialize_place_args(params);
  if (!read) return fail(fmt::format("{}: {}", name, read.error()));
  // Checked here once, so the placing functions can count on at least one id.
  if (read->ids.empty()) return fail(std::string(msg("ids: the list of object numbers is empty")));
  return place(project, *read);
}

Result<json::Value> place_to_wall(Project& project, std::string_view name, const json::Value& params) {
  return place_objects(project, name, params, to_wall);
}
Result<json::Value> place_at_height(Project& project, std::string_view name, const json::Value& params) {
  return place_objects(project, name, params, to_height);
}
Result<json::Value> align_objects(Project& project, std::string_view name, const json::Value& params) {
  return place_objects(project, name, params, align);
}
Result<json::Value> push_objects(Project& project, std::string_view name, const json::Value& params) {
  return place_objects(project, name, params, push);
}

}  // namespace velk
