#pragma once
// Gathering the placed hardware (tree models and cabinet hardware) and drilling its holes into
// the built parts that it touches.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/parts/built_part.h"
#include "core/parts/units/hardware_item.h"
#include "core/geometry/frames.h"
#include "core/model/project.h"

namespace velk {

// An item with holes that enter no panel.
struct StrayRow {
  std::string name;
  std::size_t count = 0;
  bool operator==(const StrayRow&) const = default;
};

// Appends the hardware models of `objects` and their blocks, depth first in list order, each
// with its frame placed in its enclosing blocks as `world`.
void collect_furniture(const std::vector<Object>& objects, const Frame& parent, std::vector<HardwareItem>& out);
void collect_furniture(const SharedList<Object>& objects, const Frame& parent, std::vector<HardwareItem>& out);

// Appends every cabinet's hardware, in the order of the cabinets.
void collect_cabinet_hardware(const Project& project, std::vector<HardwareItem>& out);

// The tree's hardware followed by the cabinets'.
std::vector<HardwareItem> hardware_items(const Project& project);

// The item's holes mapped through its world frame.
std::vector<Hole> holes_to_world(const HardwareItem& item);

// Records each world hole in the first piece it enters (in that piece's axes) and returns how
// many enter none. Pieces and boxes pair up by index, as far as the shorter list goes.
std::size_t count_stray_holes(std::span<BuiltPart> pieces, std::span<const std::optional<Box>> boxes,
                              std::span<const Hole> holes);

// Appends to every part the hardware holes that enter it; returns the items whose holes enter no part.
std::vector<StrayRow> drill_hardware_holes(const Project& project, std::vector<BuiltPart>& parts);
// The same for hardware items made already, group after group.
std::vector<StrayRow> drill_hardware_holes(std::span<const std::span<const HardwareItem>> groups,
                                           std::vector<BuiltPart>& parts);

// The world box of each part with its facings, as the drilling tests it; none for a part without
// a frame.
std::vector<std::optional<Box>> drill_boxes(std::span<const BuiltPart> parts);

// A world hole as it enters one part whose world box is `box`, in the part's axes; none when it
// does not enter it.
std::optional<Hole> hole_into_part(const BuiltPart& part, const std::optional<Box>& box, const Hole& hole);

// Where a world hole goes: the first part it enters, by index, with the hole in that part's axes.
struct HoleDrop {
  std::size_t part = 0;
  Hole hole;
  bool operator==(const HoleDrop&) const = default;
};

// Each world hole's drop (none for a hole that enters no part), as drill_hardware_holes finds it.
std::vector<std::optional<HoleDrop>> drop_holes(std::span<const Hole> holes, std::span<const BuiltPart> parts,
                                                std::span<const std::optional<Box>> boxes);

// What drill_hardware_holes would answer for these parts, without drilling anything.
std::vector<StrayRow> stray_hardware_rows(const Project& project, std::span<const BuiltPart> parts);
// The same for hardware given in groups, in the order of the hardware collection.
std::vector<StrayRow> stray_hardware_rows(std::span<const std::span<const HardwareItem>> groups,
                                          std::span<const BuiltPart> parts);

}  // namespace velk
