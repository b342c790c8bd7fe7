/*
 * Answers questions about a project: the next unused id, records looked up by name, and objects of
 * the tree found, listed or removed by id. Name lookups hand back copies or a failure with a
 * message, while tree lookups hand back pointers into the lists they search. The tree searches
 * share templates that serve both plain vectors and shared lists. Changes to a shared list go
 * through its edit call only for the top-level record concerned, so the other records can stay
 * shared with the project's copies.
 */
#include "core/model/queries.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/model/fastener_defs.h"
#include "core/model/object_walk.h"

namespace velk {

// Without a '\r' find gives npos and substr keeps the whole text; "Oak\r12" gives "Oak". The
// result is a view into the caller's characters and must not outlive them.
std::string_view name_proper(std::string_view name) { return name.substr(0, name.find('\r')); }

// Nothing is reserved: two calls with no record added in between give the same id. An empty
// project gives 1.
Result<Id> next_id(const Project& project) {
  Id largest = 0;
  auto take = [&largest](const auto& records) {
    for (const auto& r : records) largest = std::max(largest, r.id);
  };
  take(project.cabinets);
  take(project.corners);
  take(project.countertops);
  take(project.fasteners);
  take(project.moldings);
  walk_objects(project.objects, [&largest](const Object& o) {
    largest = std::max(largest, object_id(o));
    return true;
  });
  // Adding 1 to the largest 32-bit value would wrap round to 0.
  if (largest == std::numeric_limits<Id>::max())
    return fail(fmt::format(msg("no free id: the largest id in use is {}"), largest));
  return largest + 1;
}

// The name must match in full, and the first of several equal names wins.
Result<Material> find_material(const Project& project, std::string_view name) {
  for (const Material& m : project.materials)
    if (m.name == name) return m;
  return fail(fmt::format(msg("no material “{}”"), name));
}

// An absent name is a success holding an empty optional; only a name that is given but not found
// fails.
Result<std::optional<EdgeMaterial>> find_edge_banding(const Project& project,
                                                      const std::optional<std::string>& name) {
  if (!name) return std::optional<EdgeMaterial>{};
  for (const EdgeMaterial& e : project.edges)
    if (e.name == *name) return std::optional<EdgeMaterial>{e};
  return fail(fmt::format(msg("no edge banding “{}”"), *name));
}

std::vector<Def> fastener_defs_or_builtin(const Project& project) {
  return project.fastener_defs.empty() ? builtin_fastener_defs() : project.fastener_defs;
}

// A definition matches by its full name or by the part before '\r', and the first match in list
// order wins. Once a project has any definition of its own, the built-in ones are no longer
// searched.
Result<Def> find_fastener_def(const Project& project, std::string_view name) {
  auto matches = [name](const Def& d) { return d.name == name || name_proper(d.name) == name; };
  if (project.fastener_defs.empty()) {
    for (const Def& d : builtin_fastener_defs())
      if (matches(d)) return d;
  } else {
    for (const Def& d : project.fastener_defs)
      if (matches(d)) return d;
  }
  return fail(fmt::format(msg("no fastener “{}” in the catalogue"), name));
}

// An unknown material and a material without a banding both give nullopt, so callers cannot tell
// them apart.
std::optional<std::string> material_default_edge(const Project& project, std::string_view material) {
  auto found = find_material(project, material);
  if (!found) return std::nullopt;
  return found->edge;
}

// The carcass edge is filled first because the door's default is compared with it below.
void fill_default_edges(const Project& project, Cabinet& cabinet) {
  if (!cabinet.edge) cabinet.edge = material_default_edge(project, cabinet.material);
  if (cabinet.door_edge || !cabinet.door_material) return;
  std::optional<std::string> door = material_default_edge(project, *cabinet.door_material);
  // An equal banding is left unset, since an absent door_edge falls back to edge anyway.
  if (door && door != cabinet.edge) cabinet.door_edge = std::move(door);
}

namespace {

template <class List>
void collect_leaves(const List& objects, std::vector<const FreePanel*>& out) {
  walk_objects(objects, [&out](const Object& o) {
    // The pointer refers to the panel inside the tree, so it holds only while the lists above it
    // are unchanged.
    if (const auto* panel = std::get_if<FreePanel>(&o.v)) out.push_back(panel);
    return true;
  });
}

}  // namespace

void collect_leaf_objects(const std::vector<Object>& objects, std::vector<const FreePanel*>& out) {
  collect_leaves(objects, out);
}

void collect_leaf_objects(const SharedList<Object>& objects, std::vector<const FreePanel*>& out) {
  collect_leaves(objects, out);
}

std::vector<const FreePanel*> flatten_objects(const Project& project) {
  std::vector<const FreePanel*> panels;
  collect_leaf_objects(project.objects, panels);
  return panels;
}

namespace {

template <class List>
auto* find_in(List& objects, Id id) {
  // The expression inside decltype is never evaluated, so an empty list is fine; it only makes the
  // pointer const or not, as the list is.
  decltype(&objects[0]) found = nullptr;
  walk_objects(objects, [&](auto& o) {
    if (object_id(o) != id) return true;
    found = &o;
    return false;
  });
  return found;
}

}  // namespace

const Object* find_object(const std::vector<Object>& objects, Id id) { return find_in(objects, id); }

Object* find_object(std::vector<Object>& objects, Id id) { return find_in(objects, id); }

const Object* find_object(const SharedList<Object>& objects, Id id) { return find_in(objects, id); }

namespace {

// The object itself or one below it, depth-first.
template <class O>
O* find_in_subtree(O& root, Id id) {
  if (object_id(root) == id) return &root;
  auto* block = std::get_if<Block>(&root.v);
  return block == nullptr ? nullptr : find_in(block->children, id);
}

}  // namespace

Object* find_object(SharedList<Object>& objects, Id id) {
  // The search reads through a const view first, and edit is called only for the record that holds
  // the id. The second search is needed to get a pointer into the editable record.
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (find_in_subtree(std::as_const(objects)[i], id) != nullptr) return find_in_subtree(objects.edit(i), id);
  return nullptr;
}

// A whole level is checked before any of its blocks is entered, unlike find_object, which goes
// depth-first. The two agree while ids are unique. A block is taken together with its children.
std::optional<Object> take_object(std::vector<Object>& objects, Id id) {
  // Lists still to search, the next on top; a level's blocks are pushed last-first so that the
  // first block's whole subtree is searched before the second block.
  std::vector<std::vector<Object>*> pending{&objects};
  while (!pending.empty()) {
    std::vector<Object>& level = *pending.back();
    pending.pop_back();
    auto hit = std::find_if(level.begin(), level.end(), [id](const Object& o) { return object_id(o) == id; });
    if (hit != level.end()) {
      Object taken = std::move(*hit);
      level.erase(hit);
      return taken;
    }
    for (auto it = level.rbegin(); it != level.rend(); ++it)
      if (auto* block = std::get_if<Block>(&it->v)) pending.push_back(&block->children);
  }
  return std::nullopt;
}

std::optional<Object> take_object(SharedList<Object>& objects, Id id) {
  // Reads go through this const name, leaving edit as the one way a record is opened for change.
  const SharedList<Object>& roots = objects;
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (object_id(roots[i]) == id) {
      Object taken = std::move(objects.edit(i));
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
      return taken;
    }
  // Then each top-level block's subtree in order, as the search of a plain list goes on.
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const auto* block = std::get_if<Block>(&roots[i].v);
    // Checking first keeps blocks without the id from being edited.
    if (block != nullptr && find_in(block->children, id) != nullptr)
      return take_object(std::get<Block>(objects.edit(i).v).children, id);
  }
  return std::nullopt;
}

bool eq_kitchen_decor(const KitchenDecor& a, const KitchenDecor& b) { return a == b; }

}  // namespace velk
