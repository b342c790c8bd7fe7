/*
 * Pairs each stored value of a corner unit with the widget that shows it and the commit that
 * queues it through queue_corner_set. Sizes go through commit_number, which drops a number equal
 * to the one held when the rows were built; the other rows queue whatever they are given. The
 * commits capture the id and those stored sizes, so the rows must be built again once the unit
 * changes.
 */
#include "app/editors/corner_editor_rows.h"

#include "app/editor_names.h"
#include "core/i18n/message.h"

namespace velk {

namespace {
constexpr double largest_corner_size = 6000;
}  // namespace

std::vector<EditorRow> corner_grid_rows(const Project& project, const Corner& u) {
  const std::uint32_t id = u.id;
  // One key serves as both the widget's key and the queued field. The commit keeps it as a view,
  // so its text must outlive the row, as the literals below do.
  const auto size_row = [&](std::string_view label, std::string_view key, double value) {
    return EditorRow{label, {}, NumberRow{key, number_field(NumberField::Clamped, 0, largest_corner_size), value},
                     commit_number(queue_corner_set, id, key, value)};
  };
  const std::vector<std::string> materials = material_names(project);
  const auto name_row = [&](std::string_view label, std::string_view key, const std::optional<std::string>& current, bool allow_none,
                            std::vector<std::string> names) {
    return EditorRow{label, {}, NameRow{key, current, std::move(names), {}, allow_none, false}, commit_as_is(queue_corner_set, id, key)};
  };
  std::vector<EditorRow> rows;
  rows.push_back({msg("Name"), {}, TextRow{"corner_name", u.name}, commit_as_is(queue_corner_set, id, "name")});
  rows.push_back(size_row(msg("Wing X"), "width_x", u.width_x));
  rows.push_back(size_row(msg("Wing Z"), "width_z", u.width_z));
  rows.push_back(size_row(msg("Height"), "height", u.height));
  rows.push_back(size_row(msg("Depth"), "depth", u.depth));
  rows.push_back(size_row(msg("Plinth"), "plinth", u.plinth));
  rows.push_back(size_row(msg("Door gap"), "door_gap", u.door_gap));
  rows.push_back({msg("Position X, Y, Z"), {}, PointRow{"position", u.position}, commit_as_is(queue_corner_set, id, "position")});
  rows.push_back({msg("Doors"), {}, CheckRow{"doors", u.doors}, commit_as_is(queue_corner_set, id, "doors")});
  // The widget key corner_fast differs from the field fastener here, which name_row cannot
  // express. The stored and the shown names are matched by position, so both lists must keep the
  // same order.
  rows.push_back({msg("Fasteners"), {},
                  NameRow{"corner_fast", u.fastener, fastener_def_stored_names(project), fastener_def_names(project), true, false},
                  commit_as_is(queue_corner_set, id, "fastener")});
  rows.push_back(name_row(msg("Material"), "material", u.material, false, materials));
  rows.push_back(name_row(msg("Door material"), "door_material", u.door_material, true, materials));
  rows.push_back(name_row(msg("Back panel"), "back", u.back, true, materials));
  rows.push_back(name_row(msg("Edge banding"), "edge", u.edge, true, edge_banding_names(project)));
  return rows;
}

}  // namespace velk
