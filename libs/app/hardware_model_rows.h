#pragma once
// The Properties tab's view of a focused hardware model without the toolkit: the item it shows,
// its missed holes, the texts of its grid and what moving, rotating and deleting it queue.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/field_edits.h"
#include "core/check/hardware_checks.h"
#include "core/model/project.h"
#include "core/parts/units/hardware_item.h"

namespace velk {

// The first hardware item (tree models, then the cabinets' hardware) whose owner is the object.
std::optional<HardwareItem> focused_hardware_item(const Project& project, std::uint32_t focused);

// The stray holes reported for the model of that name; 0 when none are.
std::size_t missed_holes(std::span<const StrayRow> strays, const std::string& name);

// The values of the grid's first four rows, not translated.
struct HardwareModelTexts {
  std::string type;   // the library kind, or "—"
  std::string file;
  std::string size;   // "120 × 40 × 8 mm", whole millimetres
  std::string holes;  // "4 (missed panels: 0)"
  bool operator==(const HardwareModelTexts&) const = default;
};
HardwareModelTexts hardware_model_texts(const HardwareItem& item, std::size_t missed);

// The origin row committed at `to`: a move by the difference; none when it did not move.
std::optional<PendingEdit> hardware_move_edit(std::uint32_t focused, const Point& origin, const Point& to);
// "Rotate" about the item's origin.
PendingEdit hardware_rotate_edit(std::uint32_t focused, char axis, double angle, const Point& centre);
PendingEdit hardware_remove_edit(std::uint32_t focused);

}  // namespace velk
