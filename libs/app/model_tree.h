#pragma once
// The model structure tree: the active document as nodes (cabinets, corner units, countertops,
// the object tree and moldings of an own project, or the objects of a read-only Bazis model), each
// down to its parts. Plain data made from the parts list and the project; the labels are English
// and translated where they are drawn.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/model/project.h"
#include "core/parts/built_part.h"
#include "core/parts/part_key.h"

namespace velk {

struct StructureNode;

struct StructurePart {
  std::size_t index = 0;  // in the parts list
  bool operator==(const StructurePart&) const = default;
};
struct StructureHardware {
  std::string name;
  std::uint32_t id = 0;
  bool operator==(const StructureHardware&) const = default;
};
struct StructureMolding {
  std::string name;
  double length_m = 0;
  std::uint32_t id = 0;
  bool operator==(const StructureMolding&) const = default;
};
struct StructureGroup {
  std::string label;    // English: "Cabinet: Base", "Frame", "Block: Shelf unit"
  std::string id_text;  // keeps the section's open state: "c12", "t120", "b7", "p9", "o3"
  std::vector<StructureNode> children;
  std::optional<std::uint32_t> block_id;  // only for blocks of the object tree
  std::string name;  // the user's name that ends the label ("Base"); empty for a group of kind
  bool operator==(const StructureGroup&) const = default;
};

struct StructureNode {
  std::variant<StructurePart, StructureHardware, StructureMolding, StructureGroup> v;
  bool operator==(const StructureNode&) const = default;
};

// The top-level nodes: with a project its cabinets, corner units, countertops, object tree and
// moldings in that order; without one, a "Bazis model" group per model object in the order the
// parts list first names them.
std::vector<StructureNode> project_structure_nodes(std::span<const BuiltPart> parts, const Project* project);

// The children of a cabinet, corner unit or countertop: its parts, grouped by kind (Frame, Back
// panels, Doors, Drawers) when more than one kind is present.
std::vector<StructureNode> object_part_nodes(std::span<const BuiltPart> parts, std::uint32_t object);

// One row per molding, with its horizontal length in metres.
std::vector<StructureNode> molding_nodes(const SharedList<Molding>& moldings);

// Appends the part indices under the node, depth first, in order.
void collect_node_parts(const StructureNode& node, std::vector<std::size_t>& into);

// The block whose parts are exactly `selected` (sorted ascending), outer blocks before the blocks
// inside them; none when no block matches.
std::optional<std::uint32_t> find_selected_block(std::span<const BuiltPart> parts, const SharedList<Object>& objects,
                                                 std::span<const std::size_t> selected);
// A plain vector of objects (a test's) is given as a shared list.
template <class List>
  requires std::same_as<List, std::vector<Object>>
std::optional<std::uint32_t> find_selected_block(std::span<const BuiltPart> parts, const List& objects,
                                                 std::span<const std::size_t> selected) {
  return find_selected_block(parts, SharedList<Object>(objects), selected);
}

// The tree of the parts list kept between frames: built again only when the parts revision or the
// list itself changes (every edit and every hide makes a new revision). The part keys come along,
// so a frame looks the hidden and selected parts up without making them again.
struct StructureTree {
  std::uint64_t revision = 0;
  const void* parts = nullptr;
  bool built = false;
  std::vector<StructureNode> nodes;
  std::vector<PartKey> keys;  // one per part, in list order
};

// Makes the tree afresh when (revision, parts) differs from what it was built from; true when it did.
bool refresh_structure_tree(StructureTree& tree, std::span<const BuiltPart> parts, const Project* project,
                            std::uint64_t revision);

}  // namespace velk
