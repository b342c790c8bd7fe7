#pragma once
// The widgets of the editors' grids. Each shows the value the caller read from the project this
// frame and reports only a finished change that differs from it (focus lost, drag stopped, entry
// picked, box toggled); the caller turns the report into one design command. Widgets that keep
// state in the toolkit take an id source, as a rule the row's key text and the object's id
// (`id_source`), so the same widget on two objects keeps two states.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "ui/text_fit.h"

namespace velk::ui {

// Width of the label column of an editor grid, in points.
inline constexpr float field_label_width = 128;
// Width of a drop-down list of names or values.
inline constexpr float chooser_width = 150;
// Width the toolkit gives a drop-down list of its own (the cabinet's material rows).
inline constexpr float standard_chooser_width = 100;

// "key##id": the toolkit hashes all of it, the probe names the widget by the key.
std::string id_source(std::string_view key, std::uint64_t object_id);

// The label cell of a grid row: the English text translated, right-aligned in a cell 128 points
// wide, cut with "…" when longer; a cut label shows its whole text on hover, and `hover` (English,
// translated here) below it when given. True while the pointer rests on it.
bool field_label(std::string_view english, std::string_view hover = {});

// A one-line text field over a copy of `current`; the typed text is kept by the toolkit while the
// field has the keyboard. Returns the text when the field lost the keyboard with a text other than
// `current`.
std::optional<std::string> inline_text_edit(std::string_view id_source, const std::string& current);

// What a name chooser reports.
struct NameUnchanged {
  bool operator==(const NameUnchanged&) const = default;
};
struct NameSetNone {
  bool operator==(const NameSetNone&) const = default;
};
struct NameSet {
  std::string name;
  bool operator==(const NameSet&) const = default;
};
using NameChoice = std::variant<NameUnchanged, NameSetNone, NameSet>;

// A drop-down list of names (untranslated) with "—" first when `allow_none`. `shown`, when not
// empty, holds what each name shows as (one per name); the stored name is what is reported. A
// current name that is not among the names is still shown.
NameChoice name_chooser(std::string_view id_source, const std::optional<std::string>& current, std::span<const std::string> names,
                        bool allow_none, std::span<const std::string> shown = {}, float width = chooser_width);

// One entry of a value chooser: the stored value (empty for none) and its English label.
struct ValueEntry {
  std::string_view value;
  std::string_view label;
};
// A drop-down list over a fixed table; labels are translated. The closed list shows the entry
// of `current`, or `current` itself when none matches. Returns a picked value other than `current`.
std::optional<std::string> value_chooser(std::string_view id_source, std::string_view current, std::span<const ValueEntry> entries);

// What an optional number reports.
struct NumberUnchanged {
  bool operator==(const NumberUnchanged&) const = default;
};
struct NumberOff {
  bool operator==(const NumberOff&) const = default;
};
struct NumberSet {
  double value = 0;
  bool operator==(const NumberSet&) const = default;
};
using OptionalNumberChoice = std::variant<NumberUnchanged, NumberOff, NumberSet>;
// The number given to an optional number the moment its box is ticked.
inline constexpr double optional_number_ticked = 500;

// A box and, while the value is set, a number field of 1 to 3000 mm; while it is not, the `note`
// (shown as written) in the weak style. Ticking reports 500 at once, unticking off.
OptionalNumberChoice optional_number_field(std::string_view id, const std::optional<double>& current, std::string_view note);

// Three position fields (−20000 to 20000 mm); the whole point once one of them committed a
// change.
using Point3 = std::array<double, 3>;
std::optional<Point3> coordinate_row(std::string_view id, const Point3& current);

// A box without a text of its own (the label column names it); true when toggled, `ticked` then
// holds the new state. `text`, when given, is shown beside it as written.
bool checkbox(std::string_view id, bool& ticked, std::string_view text = {});

// The last widget's hover text (English, translated here), after the toolkit's hover delay.
void hover_text(std::string_view english);

// A collapsible section under the English title, translated; closed until opened, its state kept
// by the toolkit under the translated title. True while open.
bool section_header(std::string_view english);

}  // namespace velk::ui
