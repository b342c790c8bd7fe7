/*
 * Builds the property grids of a free panel and of a countertop as lists of rows. A row pairs a
 * label and a widget description with a callback that turns the user's input into a queued edit,
 * so nothing here changes the project itself. The callbacks hold the object's id and, where they
 * need to detect a change or fill in the rest of a value, a copy of what was stored when the rows
 * were built. Rows built before an edit therefore still compare against the old value until they
 * are built again.
 */
#include "app/editors/panel_editor_rows.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/editor_names.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/tree/panel_geometry_json.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Both the length and the depth of a countertop are clamped to this one range.
constexpr double smallest_countertop_size = 10, largest_countertop_size = 6000;

// The stored texts of `kind` and `texture`, with the labels the lists show untranslated.
constexpr std::array purpose_table{
    ChoiceEntry{"body", "Carcass"},
    ChoiceEntry{"back", "Back panel"},
    ChoiceEntry{"door", "Door"},
    ChoiceEntry{"drawer", "Drawer front"},
};
// The first text of an entry has to match what texture_text returns for the same texture;
// otherwise the row's current value would not be among its names. The order here is the order of
// the list.
constexpr std::array grain_table{
    ChoiceEntry{"Horizontal", "along contour X"},
    ChoiceEntry{"Vertical", "along contour Y"},
    ChoiceEntry{"Default", "no direction"},
};

// The returned view points at a literal, so callbacks may keep it for as long as they like. The
// switch has no default, which lets a compiler warn when a new kind is not handled; the last
// return only serves a value outside the enumerators.
std::string_view kind_text(Kind kind) {
  switch (kind) {
    case Kind::Body: return "body";
    case Kind::Back: return "back";
    case Kind::Door: return "door";
    case Kind::Drawer: return "drawer";
  }
  return "body";
}

// These texts go into the edit as the stored value and are compared with the picked name, so they
// must agree letter for letter with grain_table.
std::string_view texture_text(Texture texture) {
  switch (texture) {
    case Texture::Default: return "Default";
    case Texture::Horizontal: return "Horizontal";
    case Texture::Vertical: return "Vertical";
  }
  return "Default";
}

// A chooser over a fixed table whose labels are shown as written: the stored values are the
// names, the labels what they show as.
NameRow fixed_list_row(std::string_view key, std::string_view current, std::span<const ChoiceEntry> table) {
  NameRow row{key, std::string(current), {}, {}, false, true};
  for (const ChoiceEntry& e : table) {
    // The two lists run in parallel: the label at an index belongs to the name at the same index,
    // so they must grow together.
    row.names.emplace_back(e.value);
    row.shown.emplace_back(e.label);
  }
  return row;
}

// A picked name that differs from the stored one, as its text.
RowCommit commit_changed_name(std::uint32_t id, std::string_view field, std::string_view stored) {
  // The capture copies the views, not the characters behind them, so field and stored must refer
  // to text that outlives the row. The callers pass literals.
  return [=](const RowInput& input, PendingEdits& pending) {
    const auto* name = std::get_if<NameInput>(&input);
    // Input of another type, an empty choice and the name already stored all queue nothing. With
    // "drawer" stored, picking "drawer" is ignored and picking "door" queues kind "door".
    if (!name || !name->name || *name->name == stored) return;
    queue_panel_set(id, pending, field, json::Value(*name->name));
  };
}

}  // namespace


// The panel supplies the editable values, while the dimensions come from the caller as built and
// are only displayed. The callbacks take the id and copied values rather than the panel, so they
// do not depend on p staying alive.
std::vector<EditorRow> free_panel_grid_rows(const Project& project, const FreePanel& p, const BuiltSize& built) {
  const std::uint32_t id = p.id;
  std::vector<EditorRow> rows;
  rows.push_back({msg("Item name"), {}, TextRow{"panel_name", p.name}, commit_as_is(queue_panel_set, id, "name")});
  rows.push_back({msg("Material"), {}, NameRow{"pm", p.material, material_names(project), {}, false, false},
                  commit_as_is(queue_panel_set, id, "material")});
  rows.push_back({msg("Purpose"), {}, fixed_list_row("pk", kind_text(p.kind), purpose_table),
                  commit_changed_name(id, "kind", kind_text(p.kind))});
  rows.push_back({msg("Texture"), {}, fixed_list_row("pt", texture_text(p.texture), grain_table),
                  commit_changed_name(id, "texture", texture_text(p.texture))});
  // The numbers are filled in before translate runs, so it receives the finished text, such as
  // "600 × 399.5 × 16 mm", and not the template.
  const std::string dimensions = translate(fmt::format(msg("{} × {} × {} mm"), message_number_text(built.length),
                                                       message_number_text(built.width), message_number_text(built.thickness)));
  // The row is read-only, but it still gets a callable that does nothing, so committing it is
  // harmless.
  rows.push_back({msg("Dimensions"), {}, LabelRow{dimensions}, [](const RowInput&, PendingEdits&) {}});
  const Frame frame = p.frame;
  rows.push_back({msg("Panel origin"), msg("Contour corner (0, 0) on the back face; thickness runs along the panel Z axis"),
                  PointRow{"origin", frame.origin}, [id, frame](const RowInput& input, PendingEdits& pending) {
                    const Point* origin = std::get_if<Point>(&input);
                    if (!origin) return;
                    // The edit replaces the whole frame, so the stored axes have to travel with
                    // the new origin. Sending the origin alone would lose the panel's orientation.
                    Frame moved = frame;
                    moved.origin = *origin;
                    queue_panel_set(id, pending, "frame", json::to_json(moved));
                  }});
  return rows;
}

std::vector<EditorRow> countertop_grid_rows(const Project& project, const Countertop& c) {
  const std::uint32_t id = c.id;
  // The key names both the widget and the field of the queued edit, so it has to be the stored
  // field's name. The current value goes along so that an unchanged number queues nothing: with a
  // depth of 600, entering 600 is ignored and 650 is queued.
  const auto size_row = [&](std::string_view label, std::string_view key, double value) {
    return EditorRow{label, {}, NumberRow{key, number_field(NumberField::Clamped, smallest_countertop_size, largest_countertop_size), value},
                     commit_number(queue_countertop_set, id, key, value)};
  };
  std::vector<EditorRow> rows;
  rows.push_back({msg("Name"), {}, TextRow{"ct_name", c.name}, commit_as_is(queue_countertop_set, id, "name")});
  rows.push_back(size_row(msg("Length"), "length", c.length));
  rows.push_back(size_row(msg("Depth"), "depth", c.depth));
  rows.push_back({msg("Position X, Y, Z"), {}, PointRow{"position", c.position}, commit_as_is(queue_countertop_set, id, "position")});
  rows.push_back({msg("Material"), {}, NameRow{"ct_mat", c.material, material_names(project), {}, false, false},
                  commit_as_is(queue_countertop_set, id, "material")});
  // Unlike the material, the banding may be cleared: the first flag allows an empty choice, which
  // is queued as a null edge.
  rows.push_back({msg("Edge banding"), {}, NameRow{"ct_edge", c.edge, edge_banding_names(project), {}, true, false},
                  commit_as_is(queue_countertop_set, id, "edge")});
  return rows;
}

}  // namespace velk
