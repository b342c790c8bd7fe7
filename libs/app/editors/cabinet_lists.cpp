/*
 * Turns single edits of the inner divisions of a cabinet or corner unit into queued commands. The
 * stored model is only read: list edits copy the stored list, alter the copy and queue it whole,
 * while adding or removing a partition or cabinet shelf queues a command with just its parameters.
 * What is already pending is not looked at, so a further edit needs a cabinet or corner that
 * already holds the earlier ones. The two height functions decide whether another shelf has room,
 * and the add functions ask them before queueing.
 */
#include "app/editors/cabinet_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/editor_names.h"
#include "core/io/units/cabinet_json.h"

namespace velk {

namespace {

constexpr double shelf_step = 350, corner_shelf_step = 300;
// The first and fixed fronts are equal but separate: one is for adding to an empty list, the other
// for switching a front from automatic to a set height.
constexpr double first_drawer_front = 140, further_drawer_front = 280, fixed_drawer_front = 140;

json::Value numbers_json(const std::vector<double>& list) {
  json::Array out;
  for (double v : list) out.emplace_back(v);
  return json::Value(std::move(out));
}

json::Value shelves_json(const std::vector<Shelf>& shelves) { return json::to_json(shelves); }

// The index is a position in the stored list, not an id, so it names the right entry only while
// the list keeps the order the caller saw.
json::Object cabinet_index(const Cabinet& cabinet, std::size_t index) {
  json::Object params;
  params.insert("cabinet", json::Value(cabinet.id));
  params.insert("index", json::Value(static_cast<std::uint64_t>(index)));
  return params;
}

// The free height inside a unit between its bottom and top boards.
double inner_height(double height, double plinth, double board) { return height - plinth - 2 * board; }

// A shelf of this board at this height above the bottom lies inside.
bool shelf_fits(double height, double board, double inside) { return height >= 0 && height + board <= inside; }

}  // namespace

// Taking off the thickness first centres the board rather than its left face. Width 600 with a 16
// board gives 292, leaving 292 on either side; width 601 gives 292.5, rounded to 293.
double middle_partition_x(const Project& project, const Cabinet& cabinet) {
  return std::round((cabinet.width - material_thickness_or_usual(project, cabinet.material)) / 2);
}

void queue_partition_in_middle(const Project& project, const Cabinet& cabinet, PendingEdits& pending) {
  json::Object params;
  params.insert("cabinet", json::Value(cabinet.id));
  params.insert("x", json::Value(middle_partition_x(project, cabinet)));
  queue_command(pending, "partition.add", std::move(params));
}

void queue_partition_position(const Cabinet& cabinet, std::size_t index, double x, PendingEdits& pending) {
  // The range test has to stand first, since the comparison reads the entry. A value that does not
  // differ queues nothing.
  if (index >= cabinet.partitions.size() || !number_differs(cabinet.partitions[index], x)) return;
  std::vector<double> list = cabinet.partitions;
  list[index] = x;
  queue_cabinet_set(cabinet.id, pending, "partitions", numbers_json(list));
}

void queue_partition_remove(const Cabinet& cabinet, std::size_t index, PendingEdits& pending) {
  queue_command(pending, "partition.remove", cabinet_index(cabinet, index));
}

void queue_shelf_change(const Cabinet& cabinet, std::size_t index, std::uint64_t section, double height, PendingEdits& pending) {
  if (index >= cabinet.shelves.size()) return;
  const Shelf& stored = cabinet.shelves[index];
  // A new section alone or a new height alone is enough to send the list.
  if (stored.section == section && !number_differs(stored.height, height)) return;
  std::vector<Shelf> list = cabinet.shelves;
  // The shelf is rebuilt from section and height, so a field added to Shelf later would have to be
  // carried over from the stored one here.
  list[index] = Shelf{static_cast<Count>(section), height};
  queue_cabinet_set(cabinet.id, pending, "shelves", shelves_json(list));
}

void queue_shelf_remove(const Cabinet& cabinet, std::size_t index, PendingEdits& pending) {
  queue_command(pending, "shelf.remove", cabinet_index(cabinet, index));
}

std::optional<double> new_shelf_height(const Project& project, const Cabinet& cabinet, std::uint64_t section) {
  // Seeding with the first matching height lets a negative one count as it is: a lone shelf at -50
  // gives 300. Shelves of other sections play no part.
  std::optional<double> highest;
  for (const Shelf& s : cabinet.shelves)
    if (s.section == section) highest = std::max(highest.value_or(s.height), s.height);
  const double height = shelf_step + highest.value_or(0);
  const double board = material_thickness_or_usual(project, cabinet.material);
  // The new board must fit below the top board with its full thickness. Height 720, plinth 100 and
  // board 16 leave 588 inside: a first shelf needs 350 + 16 = 366 and fits, one above it needs 716
  // and gets none.
  if (!shelf_fits(height, board, inner_height(cabinet.height, cabinet.plinth, board))) return std::nullopt;
  return height;
}

void queue_shelf_add(const Project& project, const Cabinet& cabinet, std::uint64_t section, PendingEdits& pending) {
  const std::optional<double> height = new_shelf_height(project, cabinet, section);
  if (!height) return;
  json::Object params;
  params.insert("cabinet", json::Value(cabinet.id));
  params.insert("section", json::Value(section));
  params.insert("height", json::Value(*height));
  queue_command(pending, "shelf.add", std::move(params));
}

void queue_drawer_section(const Cabinet& cabinet, std::uint64_t section, PendingEdits& pending) {
  if (section == cabinet.drawer_section) return;
  queue_cabinet_set(cabinet.id, pending, "drawer_section", json::Value(section));
}

// The new state is not compared with the stored one, so call this only on a real toggle: passing
// false for a front already fixed at 280 would set it to 140.
void queue_drawer_auto(const Cabinet& cabinet, std::size_t index, bool automatic, PendingEdits& pending) {
  if (index >= cabinet.drawers.size()) return;
  std::vector<double> list = cabinet.drawers;
  list[index] = automatic ? 0 : fixed_drawer_front;
  queue_cabinet_set(cabinet.id, pending, "drawers", numbers_json(list));
}

void queue_drawer_height(const Cabinet& cabinet, std::size_t index, double height, PendingEdits& pending) {
  if (index >= cabinet.drawers.size() || !number_differs(cabinet.drawers[index], height)) return;
  std::vector<double> list = cabinet.drawers;
  list[index] = height;
  queue_cabinet_set(cabinet.id, pending, "drawers", numbers_json(list));
}

void queue_drawer_remove(const Cabinet& cabinet, std::size_t index, PendingEdits& pending) {
  if (index >= cabinet.drawers.size()) return;
  std::vector<double> list = cabinet.drawers;
  // The range test above keeps the iterator valid, as erasing at the end is undefined. Later
  // fronts move down one place, so their old indexes no longer apply.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  queue_cabinet_set(cabinet.id, pending, "drawers", numbers_json(list));
}

void queue_drawer_add(const Cabinet& cabinet, PendingEdits& pending) {
  std::vector<double> list = cabinet.drawers;
  list.push_back(list.empty() ? first_drawer_front : further_drawer_front);
  queue_cabinet_set(cabinet.id, pending, "drawers", numbers_json(list));
}

void queue_corner_shelf_height(const Corner& corner, std::size_t index, double height, PendingEdits& pending) {
  if (index >= corner.shelves.size() || !number_differs(corner.shelves[index], height)) return;
  std::vector<double> list = corner.shelves;
  list[index] = height;
  queue_corner_set(corner.id, pending, "shelves", numbers_json(list));
}

void queue_corner_shelf_remove(const Corner& corner, std::size_t index, PendingEdits& pending) {
  if (index >= corner.shelves.size()) return;
  std::vector<double> list = corner.shelves;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  queue_corner_set(corner.id, pending, "shelves", numbers_json(list));
}

std::optional<double> new_corner_shelf_height(const Project& project, const Corner& corner) {
  double height = corner_shelf_step;
  if (!corner.shelves.empty()) {
    // Starting from 0 is what lifts negative heights to the bottom: a lone shelf at -50 gives 300
    // here, and shelves at 300 and 600 give 900.
    double highest = 0;
    // A height that is no number is skipped; one below the bottom counts as the bottom.
    for (double s : corner.shelves)
      if (std::isfinite(s)) highest = std::max(highest, s);
    height += highest;
  }
  const double board = material_thickness_or_usual(project, corner.material);
  if (!shelf_fits(height, board, inner_height(corner.height, corner.plinth, board))) return std::nullopt;
  return height;
}

// The new shelf goes to the end of the list, so the indexes of the existing ones stay as they are.
void queue_corner_shelf_add(const Project& project, const Corner& corner, PendingEdits& pending) {
  const std::optional<double> height = new_corner_shelf_height(project, corner);
  if (!height) return;
  std::vector<double> list = corner.shelves;
  list.push_back(*height);
  queue_corner_set(corner.id, pending, "shelves", numbers_json(list));
}

}  // namespace velk
