#pragma once
// The edits an object editor queues while it is drawn: a design command each, run in order after
// the editor through the one command path. A field edit names the object's id and one changed
// field under its stored key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_params.h"
#include "core/json/value.h"

namespace velk {

struct PendingEdit {
  std::string name;      // "cabinet.set"
  CommandParams params;  // a JSON object
  bool operator==(const PendingEdit&) const = default;
};
using PendingEdits = std::vector<PendingEdit>;

// {"id": id, field: value} as `cabinet.set`, `corner.set`, `panel.set` or `countertop.set`.
void queue_cabinet_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value);
void queue_corner_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value);
void queue_panel_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value);
void queue_countertop_set(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value);
// `pricing.set` with the field alone: the pricing belongs to the project, not to an object.
void queue_pricing_set(PendingEdits& pending, std::string_view field, const json::Value& value);
// `cabinet.set` with one field, or with an empty field name every entry of an object value, so
// that several fields change in one command and one undo step; `id` is always the cabinet's.
void queue_cabinet_patch(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value);

// A command of the editor other than a field edit: {"id": id}, or the given parameters.
void queue_command(PendingEdits& pending, std::string_view name, CommandParams params);

// A number the user committed changes the stored one; a stored value that is no number (NaN)
// always counts as changed.
inline bool number_differs(double stored, double value) { return !(stored == value); }

}  // namespace velk
