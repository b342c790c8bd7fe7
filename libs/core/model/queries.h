#pragma once
// Read-only services over a project: the next free id, lookups by name with their messages, the
// default edge bandings of materials, the walks of the object tree. Lookups are linear scans and
// return the first match in list order; names need not be unique.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The name proper: the text up to its first carriage return (what follows is an article).
std::string_view name_proper(std::string_view name);

// One more than the largest id in use among cabinets, corner units, countertops, fastener
// instances, moldings and every object of the tree; 1 when there is none. Fails rather than wrap
// when the largest id is the largest 32-bit value.
Result<Id> next_id(const Project& project);

// The first material whose name equals `name` exactly; else "no material “{}”".
Result<Material> find_material(const Project& project, std::string_view name);

// No name gives none; else the first banding whose name equals it, or "no edge banding “{}”".
Result<std::optional<EdgeMaterial>> find_edge_banding(const Project& project,
                                                      const std::optional<std::string>& name);

// The project's own definitions when it has any, else the built-in ones.
std::vector<Def> fastener_defs_or_builtin(const Project& project);

// The first definition whose name, or whose name proper, equals `name`; else
// "no fastener “{}” in the catalogue".
Result<Def> find_fastener_def(const Project& project, std::string_view name);

// The `edge` of the first material named `material`; none when it has none or there is no such material.
std::optional<std::string> material_default_edge(const Project& project, std::string_view material);

// Gives a cabinet without bandings the ones that go with its materials; a door banding equal to
// the body banding is left out, since the doors fall back to it anyway.
void fill_default_edges(const Project& project, Cabinet& cabinet);

// Every free panel of the tree in depth-first order; blocks and hardware models are not listed.
// The pointers are never null and stay valid while the project's tree is unchanged.
std::vector<const FreePanel*> flatten_objects(const Project& project);
void collect_leaf_objects(const std::vector<Object>& objects, std::vector<const FreePanel*>& out);
void collect_leaf_objects(const SharedList<Object>& objects, std::vector<const FreePanel*>& out);

// The first object (panel, block or hardware model) with that id, depth-first; null when none.
const Object* find_object(const std::vector<Object>& objects, Id id);
Object* find_object(std::vector<Object>& objects, Id id);
const Object* find_object(const SharedList<Object>& objects, Id id);
// Makes only the top-level object that holds it the list's own.
Object* find_object(SharedList<Object>& objects, Id id);

// Removes the object with that id from the tree and returns it, children included. Each level's
// own list is searched before its blocks, which are searched in order, each to its full depth.
// None, and the tree unchanged, when the id is not in it.
std::optional<Object> take_object(std::vector<Object>& objects, Id id);
std::optional<Object> take_object(SharedList<Object>& objects, Id id);

bool eq_kitchen_decor(const KitchenDecor& a, const KitchenDecor& b);

}  // namespace velk
