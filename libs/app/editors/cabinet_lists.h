#pragma once
// The edits of a cabinet's inner divisions: partitions and shelves have commands of their own,
// every other change sends the whole changed list as one `cabinet.set`.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/field_edits.h"
#include "core/model/project.h"

namespace velk {

// Where "+ Partition in the middle" puts the partition's left face: (width − T) / 2, halves away
// from zero, T the body material's thickness (16 when the project lacks it).
double middle_partition_x(const Project& project, const Cabinet& cabinet);
void queue_partition_in_middle(const Project& project, const Cabinet& cabinet, PendingEdits& pending);
void queue_partition_position(const Cabinet& cabinet, std::size_t index, double x, PendingEdits& pending);
void queue_partition_remove(const Cabinet& cabinet, std::size_t index, PendingEdits& pending);

// A shelf row committed: the list with this shelf replaced, when it changed.
void queue_shelf_change(const Cabinet& cabinet, std::size_t index, std::uint64_t section, double height, PendingEdits& pending);
void queue_shelf_remove(const Cabinet& cabinet, std::size_t index, PendingEdits& pending);
// The height a new shelf of the section gets: 350 above the section's highest, 350 in an empty
// one; none when that shelf would not fit inside the cabinet.
std::optional<double> new_shelf_height(const Project& project, const Cabinet& cabinet, std::uint64_t section);
void queue_shelf_add(const Project& project, const Cabinet& cabinet, std::uint64_t section, PendingEdits& pending);

void queue_drawer_section(const Cabinet& cabinet, std::uint64_t section, PendingEdits& pending);
// The front's "auto" box toggled: 0 (automatic) or a fixed 140.
void queue_drawer_auto(const Cabinet& cabinet, std::size_t index, bool automatic, PendingEdits& pending);
void queue_drawer_height(const Cabinet& cabinet, std::size_t index, double height, PendingEdits& pending);
void queue_drawer_remove(const Cabinet& cabinet, std::size_t index, PendingEdits& pending);
// "+ Drawer": 140 for the first front, 280 for each further one.
void queue_drawer_add(const Cabinet& cabinet, PendingEdits& pending);

// The corner unit's shelves: a height replaced, removed, or one 300 above the highest (300 in an
// empty unit; none when it would not fit inside).
void queue_corner_shelf_height(const Corner& corner, std::size_t index, double height, PendingEdits& pending);
void queue_corner_shelf_remove(const Corner& corner, std::size_t index, PendingEdits& pending);
std::optional<double> new_corner_shelf_height(const Project& project, const Corner& corner);
void queue_corner_shelf_add(const Project& project, const Corner& corner, PendingEdits& pending);

}  // namespace velk
