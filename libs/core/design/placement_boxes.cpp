/*
 * Turns built parts, molding paths and room items into plain lists of world boxes. One object's
 * list starts with its part boxes, then gains the space under a cabinet or a molding's runs; a
 * selection joins such lists, while the obstacle lists leave the selected ids out. The parts
 * should be built from the same project state as the one passed in, as positions are read from
 * both.
 */
#include "core/design/placement_boxes.h"

#include <algorithm>

#include "core/check/room_check.h"
#include "core/design/id_lists.h"
#include "core/design/molding.h"

namespace velk {

namespace {

// The origin is the low corner: origin y 100 with size 16 spans y 100 to 116.
Box part_box(const BuiltPart& p) {
  Box b{p.box_origin, p.box_origin};
  for (int k = 0; k < 3; ++k) b.hi[k] += p.box_size[k];
  return b;
}

// The pointer leads into the list itself, so it holds only while the list stays unchanged.
template <class List>
const typename List::value_type* first_with(const List& list, Id id) {
  auto it = std::ranges::find(list, id, &List::value_type::id);
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Panel 0 means no panel, so id 0 must not match through it. A part matching by both owner and
// panel is added once.
std::vector<Box> object_part_boxes(std::span<const BuiltPart> parts, Id id) {
  std::vector<Box> boxes;
  for (const BuiltPart& p : parts)
    if (p.object == id || (p.panel != 0 && p.panel == id)) boxes.push_back(part_box(p));
  return boxes;
}

std::vector<Box> path_segments(std::span<const Point> path, const Pair& size) {
  std::vector<Box> boxes;
  // Written as i + 1 because size() - 1 would wrap around on an empty path.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    boxes.push_back(molding_run_box(path[i], path[i + 1], size[0], size[1]));
  return boxes;
}

std::vector<Box> object_boxes(const Project& project, std::span<const BuiltPart> parts, Id id) {
  std::vector<Box> boxes = object_part_boxes(parts, id);
  // Without boxes there is no front() to start from, so such a cabinet gets no space either.
  if (const Cabinet* cabinet = first_with(project.cabinets, id); cabinet != nullptr && !boxes.empty()) {
    Box all = boxes.front();
    for (const Box& b : boxes)
      for (int k = 0; k < 3; ++k) {
        all.lo[k] = std::min(all.lo[k], b.lo[k]);
        all.hi[k] = std::max(all.hi[k], b.hi[k]);
      }
    // Legs leave the space under the carcass empty, yet the cabinet stands on it.
    const double floor = cabinet->position[1];
    // With parts from y 100 and the position at y 0, the added box fills y 0 to 100.
    if (all.lo[1] > floor) boxes.push_back(Box{{all.lo[0], floor, all.lo[2]}, {all.hi[0], all.lo[1], all.hi[2]}});
  }
  if (const Molding* molding = first_with(project.moldings, id)) {
    const std::vector<Box> runs = path_segments(molding->path, molding->size);
    boxes.insert(boxes.end(), runs.begin(), runs.end());
  }
  return boxes;
}

// An id listed twice gives its boxes twice.
std::vector<Box> selection_boxes(const Project& project, std::span<const BuiltPart> parts, std::span<const Id> ids) {
  std::vector<Box> boxes;
  for (Id id : ids) {
    const std::vector<Box> own = object_boxes(project, parts, id);
    boxes.insert(boxes.end(), own.begin(), own.end());
  }
  return boxes;
}

std::vector<Box> obstacle_part_boxes(std::span<const BuiltPart> parts, std::span<const Id> ids) {
  std::vector<Box> boxes;
  for (const BuiltPart& p : parts)
    if (!listed(ids, p.object) && (p.panel == 0 || !listed(ids, p.panel))) boxes.push_back(part_box(p));
  return boxes;
}

std::vector<Box> obstacle_molding_boxes(const SharedList<Molding>& moldings, std::span<const Id> ids) {
  std::vector<Box> boxes;
  for (const Molding& m : moldings) {
    if (listed(ids, m.id)) continue;
    const std::vector<Box> runs = path_segments(m.path, m.size);
    boxes.insert(boxes.end(), runs.begin(), runs.end());
  }
  return boxes;
}

std::vector<Box> room_item_boxes(const std::optional<Room>& room) {
  std::vector<Box> boxes;
  if (!room) return boxes;
  for (const Item& item : room->items) boxes.push_back(room_item_box(*room, item));
  return boxes;
}

}  // namespace velk
