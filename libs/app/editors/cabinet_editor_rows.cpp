/*
 * Turns a cabinet into two lists of editor rows: its grid of basic properties and its kitchen
 * options. Each row pairs a field showing the present value with a commit that later takes the
 * user's input and queues an edit in the PendingEdits it is given; the cabinet itself is only
 * read. The grid's commits go through queue_cabinet_set, the options' through queue_cabinet_patch.
 * Several rows exist only in certain states of the cabinet, and commits hold copies of the handle
 * or groove as it was when the rows were built, so rows must be built anew once the cabinet has
 * changed.
 */
#include "app/editors/cabinet_editor_rows.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/editor_names.h"
#include "core/i18n/message.h"
#include "core/io/units/cabinet_json.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Bounds handed to the number fields. The plinth and the door gap start at 0 instead of the
// smallest body size.
constexpr double largest_size = 6000, smallest_body_size = 50;
constexpr double deepest_groove = 100, deepest_recess = 200, farthest_handle = 1000;

// In each table the first text is the value the cabinet's record uses, the second the label. These
// keys must be spelled as message_number_text writes the rotation, and chooser_number must read
// them back: "-90" therefore has a plain hyphen, while its label has a typographic minus that
// from_chars would refuse.
constexpr std::array turn_table{
    ChoiceEntry{"0", msg("0° — on the back wall")},
    ChoiceEntry{"90", msg("90° — on the left wall")},
    ChoiceEntry{"-90", msg("−90° — on the right wall")},
    ChoiceEntry{"180", msg("180°")},
};
// Here "none" is a value of its own and is sent as that text, not as null.
constexpr std::array hinge_table{
    ChoiceEntry{"left", msg("on the left")},
    ChoiceEntry{"right", msg("on the right")},
    ChoiceEntry{"none", msg("none")},
};
// The empty key stands for no lift; the row sends it as null.
constexpr std::array lift_table{
    ChoiceEntry{"", msg("—")},
    ChoiceEntry{"gas", msg("gas lift")},
    ChoiceEntry{"blum-hk-s", msg("Blum AVENTOS HK-S")},
};
// No empty key: a cabinet always has some kind of runners, so this row never sends null.
constexpr std::array runner_table{
    ChoiceEntry{"ball", msg("ball-bearing")},
    ChoiceEntry{"blum-tandem-550h", msg("Blum TANDEM 550H")},
    ChoiceEntry{"hettich-atira", msg("Hettich InnoTech Atira")},
};
constexpr std::array handle_place_table{
    ChoiceEntry{"", msg("auto: top, bottom on wall units")},
    ChoiceEntry{"top", msg("top")},
    ChoiceEntry{"middle", msg("middle")},
    ChoiceEntry{"bottom", msg("bottom")},
};
constexpr std::array blind_table{
    ChoiceEntry{"", msg("—")},
    ChoiceEntry{"left", msg("on the left")},
    ChoiceEntry{"right", msg("on the right")},
};

// The stored record in its JSON form with one key replaced.
json::Value with_key(json::Value record, std::string_view key, json::Value value) {
  // Anything but an object gives way to an empty one, so that the insert below has an object to
  // work on. The record is taken by value, which leaves the caller's untouched.
  if (!record.is_object()) record = json::Object{};
  record.as_object().insert(std::string(key), std::move(value));
  return record;
}

// A chooser's picked text as a number; 0 when it does not read as one.
double chooser_number(const std::string& text) {
  double v = 0;
  // from_chars ignores the locale, so a point is the decimal sign whatever the window's language.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up: "90" gives 90, but "90x" gives 0 and not 90.
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

// Null when the input is of another kind; the commits then queue nothing.
const std::string* text_input(const RowInput& input) { return std::get_if<std::string>(&input); }

// A chooser whose empty value stands for none: null, else the text.
json::Value text_or_null(const std::string& text) { return text.empty() ? json::Value(nullptr) : json::Value(text); }

RowCommit patch_as_is(std::uint32_t id, std::string_view field) { return commit_as_is(queue_cabinet_patch, id, field); }

// The handle record with one key replaced, when the input is a new number for it.
RowCommit handle_number(std::uint32_t id, const Handle& handle, std::string_view key, double stored) {
  // The commit runs long after this call has returned, so it copies the whole handle. The key
  // stays a view and must point at text that outlives the row, such as a literal.
  return [=](const RowInput& input, PendingEdits& pending) {
    const double* value = std::get_if<double>(&input);
    // Input equal to the stored number queues nothing, so merely leaving the field makes no edit.
    if (!value || !number_differs(stored, *value)) return;
    // The whole record is sent, not the one key: a new dx goes out together with the place,
    // spacing and dy the handle had when the row was built.
    queue_cabinet_patch(id, pending, "handle", with_key(serialize_handle_value(handle), key, json::Value(*value)));
  };
}

// The counterpart of handle_number for the back groove: the same check for a real change and the
// same resending of the whole record, but queued as a set.
RowCommit groove_number(std::uint32_t id, const BackGroove& groove, std::string_view key, double stored) {
  return [=](const RowInput& input, PendingEdits& pending) {
    const double* value = std::get_if<double>(&input);
    if (!value || !number_differs(stored, *value)) return;
    queue_cabinet_set(id, pending, "back_groove", with_key(json::to_json(groove), key, json::Value(*value)));
  };
}

}  // namespace


std::vector<EditorRow> cabinet_grid_rows(const Project& project, const Cabinet& c) {
  const std::uint32_t id = c.id;
  // The row helpers capture by reference because they are used only during this call. The commits
  // outlive it and take the id by value.
  const auto size_row = [&](std::string_view label, std::string_view key, double value, double lowest) {
    return EditorRow{label, {}, NumberRow{key, number_field(NumberField::CabinetSize, lowest, largest_size), value},
                     commit_number(queue_cabinet_set, id, key, value)};
  };
  const std::vector<std::string> materials = material_names(project);
  // The names come by value since each row keeps its own list; the material names are copied into
  // three rows.
  const auto material_row = [&](std::string_view label, std::string_view key, const std::optional<std::string>& current,
                                bool allow_none, std::vector<std::string> names) {
    return EditorRow{label, {}, NameRow{key, current, std::move(names), {}, allow_none, true}, commit_as_is(queue_cabinet_set, id, key)};
  };

  std::vector<EditorRow> rows;
  rows.push_back({msg("Name"), {}, TextRow{"cab_name", c.name}, commit_as_is(queue_cabinet_set, id, "name")});
  rows.push_back(size_row(msg("Width"), "width", c.width, smallest_body_size));
  rows.push_back(size_row(msg("Height"), "height", c.height, smallest_body_size));
  rows.push_back(size_row(msg("Depth"), "depth", c.depth, smallest_body_size));
  rows.push_back(size_row(msg("Plinth"), "plinth", c.plinth, 0));
  rows.push_back(size_row(msg("Door gap"), "door_gap", c.door_gap, 0));
  // Legs stand in for the plinth, so with a plinth of 0 there is nothing to offer.
  if (c.plinth > 0)
    rows.push_back({msg("Plinth on legs"), msg("Adjustable legs instead of the plinth board: the side panels stand on them"),
                    CheckRow{"legs", c.legs}, commit_as_is(queue_cabinet_set, id, "legs")});
  rows.push_back({msg("Position X, Y, Z"), {}, PointRow{"position", c.position}, commit_as_is(queue_cabinet_set, id, "position")});
  rows.push_back({msg("Drawer depth"), {}, OptionalNumberRow{"drawer_depth", c.drawer_depth, "cabinet depth"},
                  commit_as_is(queue_cabinet_set, id, "drawer_depth")});
  // Two parallel lists: the stored names, which may hold a carriage return, and the shortened ones
  // to show. Both come from the same definitions in the same order, which keeps a shown name
  // matched to its stored one.
  rows.push_back({msg("Fasteners"), msg("Drilling for all cabinet joints; shelves on shelf supports"),
                  NameRow{"cab_fast", c.fastener, fastener_def_stored_names(project), fastener_def_names(project), true, false},
                  commit_as_is(queue_cabinet_set, id, "fastener")});
  rows.push_back({msg("Doors"), {}, CountRow{"doors", c.doors}, commit_number(queue_cabinet_set, id, "doors", c.doors)});
  // The body material is the only one of these four that cannot be set to none.
  rows.push_back(material_row(msg("Material"), "material", c.material, false, materials));
  rows.push_back(material_row(msg("Door material"), "door_material", c.door_material, true, materials));
  rows.push_back(material_row(msg("Back panel"), "back", c.back, true, materials));
  rows.push_back(material_row(msg("Edge banding"), "edge", c.edge, true, edge_banding_names(project)));
  // Only a cabinet with a back panel can be given grooves for it.
  if (c.back) {
    rows.push_back({msg("Back panel in grooves"),
                    msg("Grooves in the sides, bottom and top instead of nailing the back panel on; shelves and partitions "
                        "stop in front of it"),
                    CheckRow{"back_groove", c.back_groove.has_value()}, [id](const RowInput& input, PendingEdits& pending) {
                      const bool* ticked = std::get_if<bool>(&input);
                      if (!ticked) return;
                      // An empty record takes the stored defaults of a groove.
                      queue_cabinet_set(id, pending, "back_groove", *ticked ? json::Value(json::Object{}) : json::Value(nullptr));
                    }});
  }
  // Tested apart from the back panel: a groove record left after the panel was removed still shows
  // its numbers.
  if (c.back_groove) {
    const BackGroove& g = *c.back_groove;
    rows.push_back({msg("Groove from the back edge"), {}, NumberRow{"groove_offset", number_field(NumberField::BackGroove, 0, deepest_groove), g.offset},
                    groove_number(id, g, "offset", g.offset)});
    rows.push_back({msg("Groove depth"), {}, NumberRow{"groove_depth", number_field(NumberField::BackGroove, 0, deepest_groove), g.depth},
                    groove_number(id, g, "depth", g.depth)});
    // Ticked on, the groove is as wide as the back panel it holds, with 1 mm of play.
    const double back_fit = (c.back ? material_thickness_or_usual(project, *c.back) : 0) + 1;
    // A back panel 4 thick gives a back_fit of 5. A panel whose material is not in the project
    // counts as 16 and gives 17; without a panel it is 1.
    rows.push_back({msg("Groove width"), {}, OptionalNumberRow{"groove_width", g.width, "back panel + 1"},
                    [id, g, back_fit](const RowInput& input, PendingEdits& pending) {
                      const OptionalInput* o = std::get_if<OptionalInput>(&input);
                      if (!o) return;
                      // Off sends null. While no width is stored, a number can only mean the box
                      // was just ticked, so back_fit replaces it; once a width is stored, the
                      // number given is used.
                      const json::Value width = !o->value ? json::Value(nullptr) : json::Value(g.width ? *o->value : back_fit);
                      queue_cabinet_set(id, pending, "back_groove", with_key(json::to_json(g), "width", width));
                    }});
  }
  return rows;
}

std::vector<EditorRow> kitchen_option_rows(const Project& project, const Cabinet& c) {
  const std::uint32_t id = c.id;
  const std::vector<std::string> edges = edge_banding_names(project);
  // empty_is_null belongs with tables that have an empty key: lift passes true, while hinges and
  // runners pass false and send their text as it is.
  const auto value_row = [&](std::string_view label, std::string_view key, std::string current, std::span<const ChoiceEntry> table,
                             std::string_view field, bool empty_is_null) {
    return EditorRow{label, {}, ValueRow{key, std::move(current), table}, [=](const RowInput& input, PendingEdits& pending) {
                       if (const std::string* text = text_input(input))
                         queue_cabinet_patch(id, pending, field, empty_is_null ? text_or_null(*text) : json::Value(*text));
                     }};
  };

  std::vector<EditorRow> rows;
  // The rotation is a number in the cabinet but a text in the chooser: -90 is shown through the
  // key "-90" and sent back as the number -90.
  rows.push_back({msg("Turn"), {}, ValueRow{"turn", message_number_text(c.rotation), turn_table},
                  [id](const RowInput& input, PendingEdits& pending) {
                    if (const std::string* text = text_input(input))
                      queue_cabinet_patch(id, pending, "rotation", json::Value(chooser_number(*text)));
                  }});
  rows.push_back({msg("Rails instead of a top"), msg("Front and back rails of this width instead of a solid top (under a countertop)"),
                  OptionalNumberRow{"rails", c.rails, "a solid top"}, [id](const RowInput& input, PendingEdits& pending) {
                    const OptionalInput* o = std::get_if<OptionalInput>(&input);
                    if (!o) return;
                    // A width above widest_rails is cut down to it before it is sent. Null brings
                    // back the solid top.
                    queue_cabinet_patch(id, pending, "rails",
                                        o->value ? json::Value(std::min(*o->value, widest_rails)) : json::Value(nullptr));
                  }});
  // Both rows concern the plinth board, which is absent when the plinth is 0 or legs replace it.
  if (c.plinth > 0 && !c.legs) {
    rows.push_back({msg("Plinth recess"), {}, NumberRow{"plinth_recess", number_field(NumberField::Clamped, 0, deepest_recess), c.plinth_recess},
                    commit_number(queue_cabinet_patch, id, "plinth_recess", c.plinth_recess)});
    rows.push_back({msg("Back plinth"), {}, CheckRow{"plinth_back", c.plinth_back}, patch_as_is(id, "plinth_back")});
  }
  rows.push_back({msg("Wall hangers"), {}, CheckRow{"hangers", c.hangers}, patch_as_is(id, "hangers")});
  // The hinge side is a choice only for a single door that neither lifts up nor closes a blind
  // corner.
  if (c.doors == 1 && !c.lift && !c.blind)
    rows.push_back(value_row(msg("Hinges"), "hinges", hinge_side_to_str(c.door_hinges), hinge_table, "door_hinges", false));
  rows.push_back(value_row(msg("Lift-up door"), "lift", c.lift ? lift_to_str(*c.lift) : "", lift_table, "lift", true));
  if (!c.drawers.empty())
    rows.push_back(value_row(msg("Drawer runners"), "runners", runners_to_str(c.runners), runner_table, "runners", false));
  rows.push_back({msg("Front edge banding"), {}, NameRow{"door_edge", c.door_edge, edges, {}, true, false}, patch_as_is(id, "door_edge")});
  rows.push_back({msg("Drawer box edge banding"), {}, NameRow{"box_edge", c.box_edge, edges, {}, true, false},
                  patch_as_is(id, "box_edge")});
  const std::optional<Handle>& handle = c.handle;
  // A spacing of 0 is a knob and still a handle, so having no handle is an empty optional and not
  // 0.
  rows.push_back({msg("Handle"), msg("Hole spacing; 0 — a knob; off — no handles"),
                  HandleRow{"handle", handle ? std::optional(handle->centres) : std::nullopt},
                  [id, handle](const RowInput& input, PendingEdits& pending) {
                    // This row answers in two ways: a bool when its box is ticked or cleared, a
                    // number when the spacing is edited.
                    if (const bool* ticked = std::get_if<bool>(&input)) {
                      // A new handle takes the read defaults for everything but its hole spacing.
                      json::Object fresh;
                      fresh.insert("centres", json::Value(new_handle_centres));
                      queue_cabinet_patch(id, pending, "handle", *ticked ? json::Value(std::move(fresh)) : json::Value(nullptr));
                    } else if (handle) {
                      // The commit is built and run on the spot, which brings its check for a real
                      // change along. Without a handle there is no record to put a spacing in, so
                      // the number is dropped.
                      handle_number(id, *handle, "centres", handle->centres)(input, pending);
                    }
                  }});
  if (handle) {
    rows.push_back({msg("Handle on the door"), {},
                    ValueRow{"hplace", handle->place ? handle_place_to_str(*handle->place) : "", handle_place_table},
                    [id, h = *handle](const RowInput& input, PendingEdits& pending) {
                      // The empty key goes out as null, which leaves the place to the automatic
                      // choice; the handle's other keys are sent along unchanged.
                      if (const std::string* text = text_input(input))
                        queue_cabinet_patch(id, pending, "handle", with_key(serialize_handle_value(h), "place", text_or_null(*text)));
                    }});
    rows.push_back({msg("From the opening edge"), {}, NumberRow{"handle_dx", number_field(NumberField::Clamped, 0, farthest_handle), handle->dx},
                    handle_number(id, *handle, "dx", handle->dx)});
    rows.push_back({msg("From the door edge"), {}, NumberRow{"handle_dy", number_field(NumberField::Clamped, 0, farthest_handle), handle->dy},
                    handle_number(id, *handle, "dy", handle->dy)});
  }
  rows.push_back({msg("Blind corner"), msg("A blind panel at one end that the run along the other wall butts against; one door over the rest"),
                  ValueRow{"blind", c.blind ? end_to_str(c.blind->side) : "", blind_table},
                  [id](const RowInput& input, PendingEdits& pending) {
                    const std::string* text = text_input(input);
                    if (!text) return;
                    json::Object side;
                    side.insert("side", json::Value(*text));
                    // Picking "right" sends an object holding just that side; the empty key sends
                    // null, which removes the blind corner.
                    queue_cabinet_patch(id, pending, "blind", text->empty() ? json::Value(nullptr) : json::Value(std::move(side)));
                  }});
  rows.push_back({msg("Open bottom"), msg("No bottom panel — over a dish drainer"), CheckRow{"open_bottom", c.open_bottom},
                  patch_as_is(id, "open_bottom")});
  rows.push_back({msg("Under an oven"), msg("No back panel, an oven shelf 600 mm below the top, a panel under it; no doors"),
                  CheckRow{"oven", c.oven.has_value()}, [id](const RowInput& input, PendingEdits& pending) {
                    const bool* ticked = std::get_if<bool>(&input);
                    if (!ticked) return;
                    if (!*ticked) {
                      // The doors and the back panel the niche took stay gone.
                      queue_cabinet_patch(id, pending, "oven", json::Value(nullptr));
                      return;
                    }
                    // The niche, the loss of the doors and of the back panel: one command, one undo step.
                    json::Object patch;
                    // An empty object switches the niche on without giving it any values, as
                    // ticking the back groove does.
                    patch.insert("oven", json::Value(json::Object{}));
                    patch.insert("doors", json::Value(0));
                    patch.insert("back", json::Value(nullptr));
                    // The field name is empty because the object itself names the fields: oven,
                    // doors and back. Queued one by one they would be separate edits, and an undo
                    // could bring back the doors while the oven stays.
                    queue_cabinet_patch(id, pending, "", json::Value(std::move(patch)));
                  }});
  return rows;
}

}  // namespace velk
