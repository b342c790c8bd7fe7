/*
 * Holds the configuration of each kind of number field in one compile-time table and hands out
 * copies of it. Small constexpr builders fill in the parts that kinds have in common, and a
 * static_assert ties the table's order to the enum, which lets a lookup be plain indexing. The
 * functions at the end take such a copy and replace a bound or the prefix for one particular
 * field.
 */
#include "app/formula/number_fields.h"

#include <array>
#include <utility>

#include "core/i18n/message.h"

namespace velk {

namespace {

constexpr std::string_view mm_suffix = msg(" mm");
constexpr std::string_view degree_suffix = msg("°");
// Slows the drag to a quarter of the builders' default of 1. It does not limit decimals by itself;
// `whole` sets `max_decimals` to 0 for that.
constexpr double whole_speed = 0.25;

constexpr FormulaFieldConfig range(double min, double max, double speed = 1, std::string_view suffix = {}) {
  return {.min = min, .max = max, .speed = speed, .suffix = suffix};
}
constexpr FormulaFieldConfig mm_range(double min, double max, double speed = 1) { return range(min, max, speed, mm_suffix); }
// Leaves the speed out, so it stays at the default of `FormulaFieldConfig`, as does every member
// that a builder or an entry does not name.
constexpr FormulaFieldConfig sized(double min, double max, std::string_view prefix) {
  return {.min = min, .max = max, .prefix = prefix, .suffix = mm_suffix};
}
constexpr FormulaFieldConfig whole(double min, double max, std::string_view prefix = {}, bool translate_prefix = true) {
  return {.min = min, .max = max, .speed = whole_speed, .max_decimals = 0, .prefix = prefix, .translate_prefix = translate_prefix};
}

using enum NumberField;
// A kind's numeric value is its index here, so a new kind goes at the same place in the enum and
// in this table.
constexpr std::pair<NumberField, FormulaFieldConfig> fields[] = {
    {TextureSize, range(10, 5000)},
    {TrimKerf, range(0, 50, 0.1)},
    {PriceWeight, range(0, 1e6, 0.1)},
    {NewMaterialThickness, range(0.1, 100)},
    {NewMaterialSheetLength, range(100, 6000)},
    {NewMaterialSheetWidth, range(100, 6000)},
    {NewMaterialFactor, range(1, 3, 0.01)},
    {EdgePrice, range(0, 1e6, 0.1)},
    {EdgeAllowance, range(0, 10, 0.1)},
    {NewEdgeThickness, mm_range(0.1, 5, 0.1)},
    {NewEdgeWidth, mm_range(1, 100)},
    {ScriptValue, {}},
    {EdgeTrim, {.min = 0, .max = 10, .speed = 0.1, .prefix = msg("allowance "), .suffix = mm_suffix}},
    {EdgeOpSize, {.min = 1, .max = 2000, .translate_prefix = false, .suffix = mm_suffix}},
    {EdgeOpFirst, sized(1, 50, msg("width "))},
    {EdgeOpSecond, sized(1, 50, msg("depth "))},
    {EdgeOpThird, sized(0, 2000, msg("from the edge "))},
    {PanelLength, mm_range(1, 6000)},
    {PanelWidth, mm_range(1, 6000)},
    {RotateAngle, range(-360, 360, 1, degree_suffix)},
    {BazisSheetLength, range(500, 6000)},
    {BazisSheetWidth, range(500, 6000)},
    {CutKerf, range(0, 10, 0.1)},
    {CutSheetTrim, range(0, 50)},
    {FillGap, mm_range(-100, 500)},
    {CopyOffset, {.suffix = mm_suffix}},
    {CopyAngle, range(-360, 360, 1, degree_suffix)},
    {CopyCount, range(1, 100, whole_speed)},
    {FastenerPrice, range(0, 1e6, 0.1)},
    {SpareHolesBelow, whole(0, 10, msg("below "))},
    {SpareHolesAbove, whole(0, 10, msg("above "))},
    {CabinetSize, mm_range(0, 6000)},
    // The section and height bounds are the cabinet's, put in by the row.
    {PartitionPosition, mm_range(0, 0)},
    {ShelfSection, {.min = 0, .max = 0, .speed = whole_speed, .prefix = "section", .translate_prefix = false}},
    {ShelfHeight, mm_range(0, 0)},
    {DrawerSection, {.min = 0, .max = 0, .speed = whole_speed, .prefix = "in section", .translate_prefix = false}},
    {DoorCount, range(0, 8, whole_speed)},
    {AutoFrontHeight, mm_range(100, 1000)},
    {BackGroove, mm_range(0, 100)},
    {HandleCentres, mm_range(0, 1200)},
    {Clamped, mm_range(0, 0)},
    {PricingRate, range(0, 1e9)},
    {PricingPercent, range(0, 1e9)},
    {PricingSets, range(1, 10000, 0.1)},
};

// Compares each entry's kind with its index, then the length with the last kind's value plus one.
// With EdgePrice and EdgeAllowance swapped, entry 7 would hold kind 8 and the build would stop.
// `PricingSets` stands for the last kind, so a kind added after it must take its place in the
// length check.
constexpr bool in_kind_order() {
  for (std::size_t i = 0; i < std::size(fields); ++i)
    if (static_cast<std::size_t>(fields[i].first) != i) return false;
  return std::size(fields) == static_cast<std::size_t>(PricingSets) + 1;
}
static_assert(in_kind_order(), "one entry per kind, in the order of the kinds");

}  // namespace

// Returns a copy, so callers may change the result without touching the table.
FormulaFieldConfig number_field(NumberField kind) { return fields[static_cast<std::size_t>(kind)].second; }

// The new bounds replace the kind's own and are not intersected with them: ShelfSection with 1 and
// 3 goes from 0..0 to 1..3 and keeps its speed and prefix.
FormulaFieldConfig number_field(NumberField kind, double lowest, double highest) {
  FormulaFieldConfig config = number_field(kind);
  config.min = lowest;
  config.max = highest;
  return config;
}

// The kind's own minimum stays: DoorCount up to 4 gives 0 to 4.
FormulaFieldConfig number_field_up_to(NumberField kind, double highest) {
  FormulaFieldConfig config = number_field(kind);
  config.max = highest;
  return config;
}

// The kind's own maximum stays: EdgeOpSize from 10 gives 10 to 2000.
FormulaFieldConfig number_field_from(NumberField kind, double lowest) {
  FormulaFieldConfig config = number_field(kind);
  config.min = lowest;
  return config;
}

// `translate_prefix` stays as the kind has it, so a prefix to be shown as written needs a kind
// where it is false, such as EdgeOpSize. The text is not copied and must outlive the
// configuration.
FormulaFieldConfig number_field_with_prefix(NumberField kind, std::string_view prefix) {
  FormulaFieldConfig config = number_field(kind);
  config.prefix = prefix;
  return config;
}

}  // namespace velk
