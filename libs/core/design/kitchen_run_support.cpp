/*
 * Answers small questions for the kitchen run: how long a wall is, whether two walls are the same,
 * and which ids a reply names. The per-wall lists are matched through same_wall, so an id joins
 * the first list whose wall matches and otherwise opens a new one at the end.
 */
#include "core/design/kitchen_run_support.h"

#include <array>

namespace velk {

std::optional<double> wall_length(const json::Value& wall_params, const Room* room, std::string_view wall) {
  if (const json::Value* length = wall_params.find("length"); length != nullptr && length->is_number())
    return length->as_double();
  if (room == nullptr) return std::nullopt;
  return wall == "back" ? room->width : room->depth;
}

bool same_wall(const Wall& a, const Wall& b) {
  if (a.index() != b.index()) return false;
  const auto* ra = std::get_if<WallRight>(&a);
  return ra == nullptr || ra->x == std::get<WallRight>(b).x;
}

void add_to_wall_list(std::vector<WallIds>& list, const Wall& wall, Id id) {
  for (auto& [w, ids] : list)
    if (same_wall(w, wall)) {
      ids.push_back(id);
      return;
    }
  list.emplace_back(wall, std::vector<Id>{id});
}

std::vector<Id> reply_ids(const json::Value& reply) {
  std::vector<Id> ids;
  for (std::string_view key : std::array<std::string_view, 5>{"ids", "countertops", "plinths", "moldings", "visors"}) {
    const json::Value* list = reply.find(key);
    if (list == nullptr || !list->is_array()) continue;
    // Only unsigned numbers pass, so [3, -1, 2.5, 7] gives 3 and 7.
    for (const json::Value& v : list->as_array())
      if (v.type() == json::Type::Unsigned) ids.push_back(static_cast<Id>(v.as_unsigned()));
  }
  return ids;
}

}  // namespace velk
