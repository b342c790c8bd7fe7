#include "core/design/object_actions.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/design/command_helpers.h"
#include "core/design/id_lists.h"
#include "core/design/object_geometry.h"
#include "core/design/remove_by_id.h"
#include "core/geometry/frames.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/args_json.h"
#include "core/model/object_walk.h"
#include "core/model/queries.h"

namespace velk {

namespace {

constexpr std::uint64_t largest_id = std::numeric_limits<Id>::max();
constexpr Id most_copies = 500;

Frame& frame_of(Object& o) {
  return std::visit([](auto& r) -> Frame& { return r.frame; }, o.v);
}

void set_id(Object& o, Id id) {
  std::visit([id](auto& r) { r.id = id; }, o.v);
}

// A tree object found with the list that holds it and where that list stands in the world: the
// project's own list at the top level, a block's children below it.
struct Located {
  SharedList<Object>* roots = nullptr;  // at the top level
  std::vector<Object>* list = nullptr;  // inside a block
  std::size_t index = 0;
  Frame placement;      // maps the list's coordinates into the world
  bool nested = false;  // false at the top level, whose coordinates are the world's
  const Object& read() const { return nested ? (*list)[index] : std::as_const(*roots)[index]; }
  Object& object() const { return nested ? (*list)[index] : roots->edit(index); }
  void reserve(std::size_t n) const { nested ? list->reserve(n) : roots->reserve(n); }
  std::size_t size() const { return nested ? list->size() : roots->size(); }
  void push_back(Object o) const { nested ? list->push_back(std::move(o)) : roots->push_back(std::move(o)); }
  void erase() const {
    if (nested) list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    else roots->erase(roots->begin() + static_cast<std::ptrdiff_t>(index));
  }
};

// Depth-first, each block before its contents, as `find_object` searches; only the top-level
// object that holds it is made the project's own.
std::optional<Located> locate_object(SharedList<Object>& roots, Id id) {
  const SharedList<Object>& read = roots;
  std::size_t top = 0;
  for (; top < read.size(); ++top) {
    if (object_id(read[top]) == id) return Located{&roots, nullptr, top, Frame{}, false};
    const auto* block = std::get_if<Block>(&read[top].v);
    if (block != nullptr && find_object(block->children, id) != nullptr) break;
  }
  if (top == read.size()) return std::nullopt;
  struct Level {
    std::vector<Object>* list;
    std::size_t next;
    Frame frame;
  };
  Block& outer = std::get<Block>(roots.edit(top).v);
  std::vector<Level> stack{{&outer.children, 0, compose_frames(Frame{}, outer.frame)}};
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.list->size()) {
      stack.pop_back();
      continue;
    }
    const std::size_t i = level.next++;
    Object& o = (*level.list)[i];
    if (object_id(o) == id) return Located{nullptr, level.list, i, level.frame, true};
    if (auto* block = std::get_if<Block>(&o.v)) {
      const Frame inner = compose_frames(level.frame, block->frame);
      stack.push_back({&block->children, 0, inner});
    }
  }
  return std::nullopt;
}

// The world vector d in the axes of a list placed by `placement`.
Point to_local(const Located& at, const Point& d) {
  if (!at.nested) return d;
  const Frame& f = at.placement;
  const auto dot = [&d](const Point& a) { return a[0] * d[0] + a[1] * d[1] + a[2] * d[2]; };
  return {dot(f.x), dot(f.y), dot(f.z)};
}

// The frame in world coordinates when it stood in a list placed by `at`.
Frame to_world(const Located& at, const Frame& f) { return at.nested ? compose_frames(at.placement, f) : f; }

Point scaled(const Point& d, double j) { return {d[0] * j, d[1] * j, d[2] * j}; }


bool is_unit(const Project& p, Id id) {
  return has_id(p.cabinets, id) || has_id(p.corners, id) || has_id(p.countertops, id);
}

// `count` ids from `next` on, refused rather than wrapped past the largest 32-bit id.
Result<Id> take_ids(std::uint64_t& next, std::uint64_t count) {
  if (next + count - 1 > largest_id)
    return fail(fmt::format(msg("no free id: the largest id in use is {}"), next - 1));
  const Id first = static_cast<Id>(next);
  next += count;
  return first;
}

std::uint64_t subtree_size(const Object& o) {
  std::uint64_t n = 1;
  if (const auto* block = std::get_if<Block>(&o.v)) walk_objects(block->children, [&n](const Object&) {
      ++n;
      return true;
    });
  return n;
}

// A block first, then everything under it depth-first, from `first` on.
void renumber(Object& o, Id first) {
  Id id = first;
  set_id(o, id++);
  if (auto* block = std::get_if<Block>(&o.v)) walk_objects(block->children, [&id](Object& child) {
      set_id(child, id++);
      return true;
    });
}

// Copies of a unit or molding appended to its own list; `shift(record, j)` moves copy j.
template <class T, class Shift>
Status copy_records(SharedList<T>& list, std::size_t at, Id count, std::uint64_t& next, std::vector<Id>& made,
                    Shift shift) {
  list.reserve(list.size() + count);
  for (Id j = 1; j <= count; ++j) {
    T copy = std::as_const(list)[at];
    copy.id = VELK_TRY(take_ids(next, 1));
    shift(copy, j);
    made.push_back(copy.id);
    list.push_back(std::move(copy));
  }
  return {};
}

// `count` copies of the object, copy j moved by d × j (none moved without d), their ids in `made`.
Status make_copies(Project& p, Id id, Id count, const std::optional<Point>& d, std::uint64_t& next,
                   std::vector<Id>& made) {
  const auto moved_by = [&d](Point& position, Id j) {
    if (d) position = add_snapped(position, scaled(*d, j));
  };
  const auto move_unit = [&moved_by](auto& unit, Id j) { moved_by(unit.position, j); };
  if (auto c = place_of_id(p.cabinets, id)) return copy_records(p.cabinets, *c, count, next, made, move_unit);
  if (auto c = place_of_id(p.corners, id)) return copy_records(p.corners, *c, count, next, made, move_unit);
  if (auto c = place_of_id(p.countertops, id)) return copy_records(p.countertops, *c, count, next, made, move_unit);
  if (auto m = place_of_id(p.moldings, id))
    return copy_records(p.moldings, *m, count, next, made, [&moved_by](Molding& copy, Id j) {
      for (Point& point : copy.path) moved_by(point, j);
    });
  const auto at = locate_object(p.objects, id);
  if (!at) return fail(fmt::format(msg("no object {}"), id));
  // Appending to the list keeps the source's index; the list itself stays where it is.
  const std::uint64_t size = subtree_size(at->read());
  at->reserve(at->size() + count);
  for (Id j = 1; j <= count; ++j) {
    Object copy = at->read();
    renumber(copy, VELK_TRY(take_ids(next, size)));
    if (d) {
      Frame& f = frame_of(copy);
      f.origin = add_snapped(f.origin, to_local(*at, scaled(*d, j)));
    }
    made.push_back(object_id(copy));
    at->push_back(std::move(copy));
  }
  return {};
}

Result<int> axis_index(const std::optional<char32_t>& axis) {
  if (axis) {
    char32_t c = *axis;
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    if (c >= U'x' && c <= U'z') return static_cast<int>(c - U'x');
  }
  return fail(std::string(msg("axis: \"x\", \"y\" or \"z\"")));
}

json::Value ids_reply(const std::vector<Id>& ids) {
  json::Array list;
  list.reserve(ids.size());
  for (Id id : ids) list.emplace_back(id);
  json::Object reply;
  reply.insert("ids", json::Value(std::move(list)));
  return json::Value(std::move(reply));
}

Result<json::Value> copy_objects(Project& p, const ActionArgs& args) {
  if (args.count < 1 || args.count > most_copies)
    return fail(fmt::format(msg("count {} outside 1…500"), args.count));
  std::uint64_t next = VELK_TRY(next_id(p));
  std::vector<Id> made;
  for (Id id : args.ids) VELK_TRY(make_copies(p, id, args.count, args.d, next, made));
  return ids_reply(made);
}

Result<json::Value> mirror_objects(Project& p, const ActionArgs& args) {
  const int axis = VELK_TRY(axis_index(args.axis));
  std::vector<Id> mirrored;
  for (Id id : args.ids) {
    VELK_TRY(object_frame(p, id));
    Id target = id;
    if (args.copy) {
      std::uint64_t next = VELK_TRY(next_id(p));
      target = VELK_TRY(copy_object(p, id, next));
    }
    Object* object = find_object(p.objects, target);
    if (object == nullptr) return fail(fmt::format(msg("no object {}"), target));
    VELK_TRY(mirror_object(*object, axis, args.at));
    mirrored.push_back(target);
  }
  return ids_reply(mirrored);
}

Result<json::Value> create_block(Project& p, const ActionArgs& args) {
  const Id id = VELK_TRY(next_id(p));
  Block block{.id = id};
  for (Id taken : args.ids) {
    if (is_unit(p, taken))
      return fail(fmt::format(msg("object {} is a template: put it into a block after “Explode”"), taken));
    if (has_id(p.moldings, taken))
      return fail(fmt::format(msg("object {} is a molding: it does not go into a block"), taken));
    const auto at = locate_object(p.objects, taken);
    if (!at) return fail(fmt::format(msg("no object {}"), taken));
    // The new block stands in the world's axes, so an object taken from inside another block
    // takes that block's placement into its own frame.
    Object object = std::move(at->object());
    at->erase();
    frame_of(object) = to_world(*at, frame_of(object));
    block.children.push_back(std::move(object));
  }
  block.name = args.name.empty() ? translate(fmt::format(msg("Block {}"), id)) : args.name;
  p.objects.emplace_back(Object{std::move(block)});
  return number_reply("id", id);
}

Result<json::Value> explode_block(Project& p, const json::Value& params) {
  const json::Value* given = params.is_object() ? params.find("id") : nullptr;
  if (given == nullptr || given->type() != json::Type::Unsigned)
    return fail(std::string(msg("a block id is required")));
  const std::uint64_t id = given->as_unsigned();
  // A number past the 32-bit ids names no object; it is never cut down to its low bits.
  const auto at = id > largest_id ? std::nullopt : locate_object(p.objects, static_cast<Id>(id));
  if (!at || !std::holds_alternative<Block>(at->object().v)) return fail(fmt::format(msg("no block {}"), id));
  Block block = std::get<Block>(std::move(at->object().v));
  at->erase();
  // The children go to the top level with the block's whole placement, so none moves in the world.
  const Frame placement = to_world(*at, block.frame);
  for (Object& child : block.children) {
    frame_of(child) = compose_frames(placement, frame_of(child));
    p.objects.push_back(std::move(child));
  }
  return json::Value();
}

}  // namespace

Status move_object(Project& project, Id id, const Point& d) {
  if (Cabinet* c = edit_by_id(project.cabinets, id)) {
    c->position = add_snapped(c->position, d);
  } else if (Corner* k = edit_by_id(project.corners, id)) {
    k->position = add_snapped(k->position, d);
  } else if (Countertop* t = edit_by_id(project.countertops, id)) {
    t->position = add_snapped(t->position, d);
  } else if (Molding* m = edit_by_id(project.moldings, id)) {
    for (Point& point : m->path) point = add_snapped(point, d);
  } else if (const auto at = locate_object(project.objects, id)) {
    Frame& f = frame_of(at->object());
    f.origin = add_snapped(f.origin, to_local(*at, d));
  } else {
    return fail(fmt::format(msg("no object {}"), id));
  }
  return {};
}

Result<Id> copy_object(Project& project, Id id, std::uint64_t& next) {
  std::vector<Id> made;
  VELK_TRY(make_copies(project, id, 1, std::nullopt, next, made));
  return made.front();
}

Result<json::Value> run_action(Project& project, std::string_view name, const json::Value& params) {
  auto read = deserialize_action_args(params);
  if (!read) return fail(fmt::format("{}: {}", name, read.error()));
  const ActionArgs& args = *read;
  if (args.ids.empty() && name != "block.explode")
    return fail(std::string(msg("ids: the list of object numbers is empty")));
  if (name == "object.move") {
    for (Id id : args.ids) VELK_TRY(move_object(project, id, args.d));
    return json::Value();
  }
  if (name == "object.copy") return copy_objects(project, args);
  if (name == "block.create") return create_block(project, args);
  if (name == "object.rotate") {
    const int axis = VELK_TRY(axis_index(args.axis));
    for (Id id : args.ids) {
      Frame* f = VELK_TRY(object_frame(project, id));
      *f = rotate_frame(*f, axis, args.angle, args.center);
    }
    return json::Value();
  }
  if (name == "object.mirror") return mirror_objects(project, args);
  if (name == "object.remove") {
    for (Id id : args.ids) VELK_TRY(remove_by_id(project, id));
    return json::Value();
  }
  if (name == "block.explode") return explode_block(project, params);
  return fail(fmt::format(msg("unknown command “{}”"), name));
}

}  // namespace velk
