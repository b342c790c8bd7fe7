#pragma once
// The rows of an object editor's grid as data: a label, the widget that shows the stored value,
// and the commit that turns what the user finished in it into the editor's pending edits. The
// drawing picks the widget from the row and calls the commit; the tests call the commits alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/field_edits.h"
#include "app/formula/number_fields.h"
#include "core/model/basic.h"

namespace velk {

// One entry of a chooser over fixed values: the stored text (empty for none) and its English label.
struct ChoiceEntry {
  std::string_view value;
  std::string_view label;
};

// The widgets, each with the stored value it shows. `key` names the widget among the grid's.
struct TextRow {
  std::string_view key;
  std::string text;
};
struct NumberRow {  // the whole field: its range, speed, decimals and texts
  std::string_view key;
  FormulaFieldConfig field = number_field(NumberField::Clamped);
  double value = 0;
};
struct CountRow {  // doors: a whole number of 0 to 8
  std::string_view key;
  std::uint32_t value = 0;
};
struct CheckRow {
  std::string_view key;
  bool ticked = false;
};
struct OptionalNumberRow {
  std::string_view key;
  std::optional<double> value;
  std::string_view note;  // shown as written while unticked
};
struct PointRow {
  std::string_view key;
  Point point{0, 0, 0};
};
struct NameRow {
  std::string_view key;
  std::optional<std::string> current;
  std::vector<std::string> names;  // what is stored and reported
  std::vector<std::string> shown;  // what each name shows as; empty: the names themselves
  bool allow_none = true;
  bool standard_width = false;  // the toolkit's own width rather than the choosers' 150 points
};
struct ValueRow {
  std::string_view key;
  std::string current;
  std::span<const ChoiceEntry> entries;
};
struct HandleRow {  // a box, and the hole spacing while there is a handle
  std::string_view key;
  std::optional<double> centres;
};
struct LabelRow {  // a text shown as it is, no widget
  std::string text;
};
using RowWidget =
    std::variant<TextRow, NumberRow, CountRow, CheckRow, OptionalNumberRow, PointRow, NameRow, ValueRow, HandleRow, LabelRow>;

// What the user finished in a widget: a text (typed, or a chooser's value), a number, a whole
// number, a box's new state, a name or none, an optional number or off, a point.
struct NameInput {
  std::optional<std::string> name;
  bool operator==(const NameInput&) const = default;
};
struct OptionalInput {
  std::optional<double> value;
  bool operator==(const OptionalInput&) const = default;
};
using RowInput = std::variant<std::string, double, std::uint64_t, bool, NameInput, OptionalInput, Point>;

using RowCommit = std::function<void(const RowInput&, PendingEdits&)>;

struct EditorRow {
  std::string_view label;  // English
  std::string_view hover;  // English, or empty
  RowWidget widget;
  RowCommit commit;
};

// The row of that label; none when it is not shown.
const EditorRow* find_row(std::span<const EditorRow> rows, std::string_view label);

// The JSON form of an input: a string, number, unsigned, boolean, name or null, number or null,
// [x, y, z].
json::Value input_json(const RowInput& input);

// How an editor queues one field of its object.
using QueueField = void (*)(std::uint32_t id, PendingEdits& pending, std::string_view field, const json::Value& value);

// Commits for the common rows: the input as it is under `field`, or a number under `field` when it
// differs from the stored one.
RowCommit commit_as_is(QueueField queue, std::uint32_t id, std::string_view field);
RowCommit commit_number(QueueField queue, std::uint32_t id, std::string_view field, double stored);

}  // namespace velk
