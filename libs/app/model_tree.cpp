/*
 * Turns the flat parts list and an optional project into a tree whose part leaves are indices into
 * that list. With a project, the parts are first sorted by owner in `PartBuckets`, then each unit,
 * block and free panel looks up its own run while the nodes are made; without one, the parts are
 * grouped by object id alone. The way back from a selection to a block builds each block's nodes
 * again and compares the part indices under them. `refresh_structure_tree` keeps the result
 * between frames, and the indices in it hold only for the list it was built from.
 */
#include "app/model_tree.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include <fmt/format.h>

#include "core/design/molding.h"

namespace velk {

namespace {

using Indices = std::vector<std::size_t>;
using IndexRun = std::span<const std::size_t>;

// The parts of each unit (second id 0) by unit and of each free panel by panel, in list order:
// two lists of part indices sorted by their owner, so that a big kitchen's tree costs one sort and
// a few blocks of memory, not a map entry and a growing list per unit.
class PartBuckets {
 public:
  // A part goes into exactly one list: by its object when its panel is 0, else by its panel alone.
  // Parts 0, 1 and 2 of objects 5, 3 and 5 give `of_unit_` as 1, 0, 2.
  explicit PartBuckets(std::span<const BuiltPart> parts) : parts_(parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) (parts[i].panel == 0 ? of_unit_ : of_panel_).push_back(i);
    // The sort must be stable so that the parts of one owner stay in list order, and must use the
    // same key as `run`, whose binary search relies on it.
    std::ranges::stable_sort(of_unit_, {}, [&](std::size_t i) { return parts[i].object; });
    std::ranges::stable_sort(of_panel_, {}, [&](std::size_t i) { return parts[i].panel; });
  }
  IndexRun unit(Id id) const { return run(of_unit_, id, &BuiltPart::object); }
  IndexRun panel(Id id) const { return run(of_panel_, id, &BuiltPart::panel); }

 private:
  // Finds the stretch of indices whose owner equals the id; an id that owns no parts gives an
  // empty run. The result points into the bucket's own memory, so it must not outlive the
  // `PartBuckets`.
  IndexRun run(const Indices& sorted, Id id, Id BuiltPart::*owner) const {
    const auto found = std::ranges::equal_range(sorted, id, {}, [&](std::size_t i) { return parts_[i].*owner; });
    return {found.begin(), found.end()};
  }
  std::span<const BuiltPart> parts_;
  Indices of_unit_, of_panel_;
};

StructureNode part_node(std::size_t index) { return {StructurePart{index}}; }

std::vector<StructureNode> part_nodes(IndexRun indices) {
  std::vector<StructureNode> nodes;
  nodes.reserve(indices.size());
  for (std::size_t i : indices) nodes.push_back(part_node(i));
  return nodes;
}

// The position in this array is the number `kind_of` returns, so the order must follow the values
// of the part's kind. That number also goes into the open-state id.
constexpr std::array<const char*, 4> kind_labels = {"Frame", "Back panels", "Doors", "Drawers"};

std::size_t kind_of(const BuiltPart& part) { return static_cast<std::size_t>(part.kind); }

// Counts the parts of each kind first, then makes one group per kind that occurs, in label order
// and with the parts of each group in list order.
std::vector<StructureNode> unit_children(std::span<const BuiltPart> parts, IndexRun own, std::uint32_t object) {
  std::array<std::size_t, kind_labels.size()> counts{};
  // The bound keeps a kind number past the last label from writing outside `counts`.
  for (std::size_t i : own)
    if (kind_of(parts[i]) < counts.size()) ++counts[kind_of(parts[i])];
  const auto present = std::ranges::count_if(counts, [](std::size_t n) { return n > 0; });
  // A single kind needs no heading, so the parts hang directly under the unit. Counts of 6, 0, 2,
  // 0 make `present` 2 and give the groups Frame and Doors.
  if (present < 2) return part_nodes(own);
  std::vector<StructureNode> groups;
  groups.reserve(static_cast<std::size_t>(present));
  for (std::size_t kind = 0; kind < counts.size(); ++kind) {
    if (counts[kind] == 0) continue;
    std::vector<StructureNode> children;
    children.reserve(counts[kind]);
    for (std::size_t i : own)
      if (kind_of(parts[i]) == kind) children.push_back(part_node(i));
    // The kind is a single digit, so the last digit of the id is the kind and the rest is the
    // object: object 12 gives "t120" for Frame and "t122" for Doors, and no two pairs share an id.
    groups.push_back({StructureGroup{kind_labels[kind], fmt::format("t{}{}", object, kind), std::move(children), std::nullopt}});
  }
  return groups;
}

// Walks the objects in their own order and calls itself for a block's children, with the same
// buckets at every depth. An object of none of the three types adds no row.
template <class List>
std::vector<StructureNode> tree_nodes(const List& objects, const PartBuckets& buckets) {
  std::vector<StructureNode> nodes;
  nodes.reserve(objects.size());
  for (const Object& object : objects) {
    if (const auto* block = std::get_if<Block>(&object.v)) {
      nodes.push_back({StructureGroup{"Block: " + block->name, fmt::format("b{}", block->id),
                                      tree_nodes(block->children, buckets), block->id, block->name}});
    } else if (const auto* hardware = std::get_if<Furniture>(&object.v)) {
      nodes.push_back({StructureHardware{hardware->name, hardware->id}});
    } else if (const auto* panel = std::get_if<FreePanel>(&object.v)) {
      const IndexRun own = buckets.panel(panel->id);
      // A panel made of one part is shown as that part, without a group around it. With no parts
      // or several it becomes a group, so a panel without parts still has a row.
      if (own.size() == 1) {
        nodes.push_back(part_node(own.front()));
      } else {
        nodes.push_back({StructureGroup{"Panel: " + panel->name, fmt::format("p{}", panel->id), part_nodes(own),
                                        std::nullopt, panel->name}});
      }
    }
  }
  return nodes;
}

// Adds one group per unit after the nodes already there. All callers share the "c" ids, so open
// states stay apart only while unit ids differ across the lists.
template <class Unit>
void add_units(std::vector<StructureNode>& nodes, const SharedList<Unit>& units, std::string_view prefix,
               std::span<const BuiltPart> parts, const PartBuckets& buckets) {
  nodes.reserve(nodes.size() + units.size());
  for (const Unit& unit : units)
    nodes.push_back({StructureGroup{std::string(prefix) + unit.name, fmt::format("c{}", unit.id),
                                    unit_children(parts, buckets.unit(unit.id), unit.id), std::nullopt, unit.name}});
}

// The map has no order of its own, so `order` remembers when each object id was first met. Objects
// 7, 3, 7 give group "o7" with parts 0 and 2, then "o3" with part 1.
std::vector<StructureNode> model_object_nodes(std::span<const BuiltPart> parts) {
  std::vector<std::uint32_t> order;
  std::unordered_map<std::uint32_t, Indices> of_object;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto [it, fresh] = of_object.try_emplace(parts[i].object);
    if (fresh) order.push_back(parts[i].object);
    it->second.push_back(i);
  }
  std::vector<StructureNode> nodes;
  nodes.reserve(order.size());
  for (std::uint32_t id : order)
    nodes.push_back({StructureGroup{"Bazis model", fmt::format("o{}", id), part_nodes(of_object[id]), std::nullopt}});
  return nodes;
}

// Tests a block before going into it, so when an outer block holds nothing but an inner one and
// both cover the same parts, the outer id is returned. A block without parts never matches, but
// the blocks inside it are still searched.
template <class List>
std::optional<std::uint32_t> find_block(const List& objects, const PartBuckets& buckets,
                                        std::span<const std::size_t> selected) {
  for (const Object& object : objects) {
    const auto* block = std::get_if<Block>(&object.v);
    if (!block) continue;
    Indices under;
    for (const StructureNode& node : tree_nodes(block->children, buckets)) collect_node_parts(node, under);
    // The indices come in tree order, while `selected` is ascending; without the sort, equal sets
    // could compare as different.
    std::ranges::sort(under);
    if (!under.empty() && std::ranges::equal(under, selected)) return block->id;
    if (auto inner = find_block(block->children, buckets, selected)) return inner;
  }
  return std::nullopt;
}

}  // namespace

std::vector<StructureNode> project_structure_nodes(std::span<const BuiltPart> parts, const Project* project) {
  if (!project) return model_object_nodes(parts);
  // Sorted once here and shared by the units and the object tree below.
  const PartBuckets buckets(parts);
  std::vector<StructureNode> nodes;
  add_units(nodes, project->cabinets, "Cabinet: ", parts, buckets);
  add_units(nodes, project->corners, "Corner unit: ", parts, buckets);
  add_units(nodes, project->countertops, "Countertop: ", parts, buckets);
  for (StructureNode& node : tree_nodes(project->objects, buckets)) nodes.push_back(std::move(node));
  for (StructureNode& node : molding_nodes(project->moldings)) nodes.push_back(std::move(node));
  return nodes;
}

// Uses the same rule as the unit buckets (panel 0), but one pass is enough for a single object, so
// nothing is sorted.
std::vector<StructureNode> object_part_nodes(std::span<const BuiltPart> parts, std::uint32_t object) {
  Indices own;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].object == object && parts[i].panel == 0) own.push_back(i);
  return unit_children(parts, own, object);
}

std::vector<StructureNode> molding_nodes(const SharedList<Molding>& moldings) {
  std::vector<StructureNode> nodes;
  nodes.reserve(moldings.size());
  // Built in place: moving a fresh node in trips g++'s uninitialised-variant warning.
  for (const Molding& m : moldings) nodes.emplace_back().v.emplace<StructureMolding>(m.name, molding_length(m), m.id);
  return nodes;
}

// Hardware and molding nodes add nothing, as they carry no part index. `into` is not cleared, so
// the indices of several nodes can be gathered in one list.
void collect_node_parts(const StructureNode& node, std::vector<std::size_t>& into) {
  if (const auto* part = std::get_if<StructurePart>(&node.v)) {
    into.push_back(part->index);
  } else if (const auto* group = std::get_if<StructureGroup>(&node.v)) {
    for (const StructureNode& child : group->children) collect_node_parts(child, into);
  }
}

std::optional<std::uint32_t> find_selected_block(std::span<const BuiltPart> parts, const SharedList<Object>& objects,
                                                 std::span<const std::size_t> selected) {
  if (selected.empty()) return std::nullopt;
  // The temporary buckets live until the whole return expression is done, and the id comes back by
  // value, so nothing points into them afterwards.
  return find_block(objects, PartBuckets(parts), selected);
}

// Compares only the revision and the address of the list, not the contents or the project, so a
// change to either must come with a new revision to be seen. `built` is needed because a fresh
// tree has revision 0 and a null address, which an empty list at revision 0 could match.
bool refresh_structure_tree(StructureTree& tree, std::span<const BuiltPart> parts, const Project* project,
                            std::uint64_t revision) {
  if (tree.built && tree.revision == revision && tree.parts == parts.data()) return false;
  tree.nodes = project_structure_nodes(parts, project);
  tree.keys = part_keys(parts);
  tree.revision = revision;
  tree.parts = parts.data();
  tree.built = true;
  return true;
}

}  // namespace velk
