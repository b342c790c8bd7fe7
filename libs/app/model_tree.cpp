#include "app/model_tree.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "core/design/molding.h"

namespace velk {

namespace {

using Indices = std::vector<std::size_t>;

// The parts of each unit (second id 0) by unit and of each free panel by panel, in list order,
// made in one pass so a big kitchen's tree costs linear time.
struct PartBuckets {
  std::unordered_map<std::uint32_t, Indices> of_unit;
  std::unordered_map<std::uint32_t, Indices> of_panel;

  explicit PartBuckets(std::span<const BuiltPart> parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].panel == 0) {
        of_unit[parts[i].object].push_back(i);
      } else {
        of_panel[parts[i].panel].push_back(i);
      }
    }
  }
  const Indices& unit(std::uint32_t id) const { return find(of_unit, id); }
  const Indices& panel(std::uint32_t id) const { return find(of_panel, id); }

 private:
  static const Indices& find(const std::unordered_map<std::uint32_t, Indices>& map, std::uint32_t id) {
    static const Indices none;
    const auto it = map.find(id);
    return it == map.end() ? none : it->second;
  }
};

StructureNode part_node(std::size_t index) { return {StructurePart{index}}; }

std::vector<StructureNode> part_nodes(const Indices& indices) {
  std::vector<StructureNode> nodes;
  nodes.reserve(indices.size());
  for (std::size_t i : indices) nodes.push_back(part_node(i));
  return nodes;
}

constexpr std::array<const char*, 4> kind_labels = {"Frame", "Back panels", "Doors", "Drawers"};

std::vector<StructureNode> unit_children(std::span<const BuiltPart> parts, const Indices& own, std::uint32_t object) {
  std::array<Indices, kind_labels.size()> by_kind;
  for (std::size_t i : own) {
    const auto kind = static_cast<std::size_t>(parts[i].kind);
    if (kind < by_kind.size()) by_kind[kind].push_back(i);
  }
  const auto present = std::ranges::count_if(by_kind, [](const Indices& k) { return !k.empty(); });
  if (present < 2) return part_nodes(own);
  std::vector<StructureNode> groups;
  for (std::size_t kind = 0; kind < by_kind.size(); ++kind) {
    if (by_kind[kind].empty()) continue;
    groups.push_back({StructureGroup{kind_labels[kind], fmt::format("t{}{}", object, kind), part_nodes(by_kind[kind]), std::nullopt}});
  }
  return groups;
}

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
      const Indices& own = buckets.panel(panel->id);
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

template <class Unit>
void add_units(std::vector<StructureNode>& nodes, const SharedList<Unit>& units, std::string_view prefix,
               std::span<const BuiltPart> parts, const PartBuckets& buckets) {
  for (const Unit& unit : units)
    nodes.push_back({StructureGroup{std::string(prefix) + unit.name, fmt::format("c{}", unit.id),
                                    unit_children(parts, buckets.unit(unit.id), unit.id), std::nullopt, unit.name}});
}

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

template <class List>
std::optional<std::uint32_t> find_block(const List& objects, const PartBuckets& buckets,
                                        std::span<const std::size_t> selected) {
  for (const Object& object : objects) {
    const auto* block = std::get_if<Block>(&object.v);
    if (!block) continue;
    Indices under;
    for (const StructureNode& node : tree_nodes(block->children, buckets)) collect_node_parts(node, under);
    std::ranges::sort(under);
    if (!under.empty() && std::ranges::equal(under, selected)) return block->id;
    if (auto inner = find_block(block->children, buckets, selected)) return inner;
  }
  return std::nullopt;
}

}  // namespace

std::vector<StructureNode> project_structure_nodes(std::span<const BuiltPart> parts, const Project* project) {
  if (!project) return model_object_nodes(parts);
  const PartBuckets buckets(parts);
  std::vector<StructureNode> nodes;
  add_units(nodes, project->cabinets, "Cabinet: ", parts, buckets);
  add_units(nodes, project->corners, "Corner unit: ", parts, buckets);
  add_units(nodes, project->countertops, "Countertop: ", parts, buckets);
  for (StructureNode& node : tree_nodes(project->objects, buckets)) nodes.push_back(std::move(node));
  for (StructureNode& node : molding_nodes(project->moldings)) nodes.push_back(std::move(node));
  return nodes;
}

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
  return find_block(objects, PartBuckets(parts), selected);
}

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
