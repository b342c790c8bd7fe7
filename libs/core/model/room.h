#pragma once
// The room with its windows, doors, pipes and other items on the walls.
#include <string>
#include <vector>

#include "core/model/basic.h"

namespace velk {

enum class ItemKind { Window, Door, Opening, Pipe, Radiator, Column, Box };
enum class Side { Back, Left, Right, Front };

struct Item {
  ItemKind kind = ItemKind::Window;
  std::string name;
  Side wall = Side::Back;
  double at = 0;      // along the wall: x from the left for back/front, z from the back for left/right
  double width = 0;   // extent along the wall
  double height = 0;  // vertical extent
  double bottom = 0;  // lower edge above the floor
  double depth = 0;   // how far it stands into the room from the wall face plus off
  double off = 0;     // gap between the wall face and the item
  bool operator==(const Item&) const = default;
};

struct Room {
  Point origin{0, 0, 0};  // back left corner on the floor
  double width = 0;
  double depth = 0;
  double height = 2700;
  double wall = 100;  // wall thickness
  std::vector<Item> items;
  bool operator==(const Room&) const = default;
};

// Whether two rooms are the same: every number and every item equal (a NaN equals nothing).
bool room_eq(const Room& a, const Room& b);

}  // namespace velk
