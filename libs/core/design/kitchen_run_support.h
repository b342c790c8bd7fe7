#pragma once
// Small operations of the kitchen run: a wall's length, the per-wall id lists of the decor
// record, the side walls whose first stretch a corner wing takes, and the ids a run's reply names.
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/value.h"
#include "core/model/kitchen_decor.h"
#include "core/model/room.h"

namespace velk {

// The object's `length` when it is a JSON number; else with a room its width for "back" and its
// depth for the side walls; else none.
std::optional<double> wall_length(const json::Value& wall_params, const Room* room, std::string_view wall);

// The same wall: Back and Left by kind, Right by an exactly equal x.
bool same_wall(const Wall& a, const Wall& b);

// Appends the id to the list of that wall, or a new pair at the end when the wall has none.
void add_to_wall_list(std::vector<WallIds>& list, const Wall& wall, Id id);

// For each wall asked for, in order, that has an entry with at least one piece: the wall and a
// copy of its first piece.
template <class Piece>
std::vector<std::pair<Wall, Piece>> walls_with_units(const std::vector<std::pair<Wall, std::vector<Piece>>>& per_wall,
                                                     std::span<const Wall> walls) {
  std::vector<std::pair<Wall, Piece>> out;
  for (const Wall& w : walls)
    for (const auto& [wall, pieces] : per_wall)
      if (same_wall(wall, w)) {
        if (!pieces.empty()) out.emplace_back(w, pieces.front());
        break;
      }
  return out;
}

// The whole numbers under "ids", "countertops", "plinths", "moldings" and "visors", in order.
std::vector<Id> reply_ids(const json::Value& reply);

}  // namespace velk
