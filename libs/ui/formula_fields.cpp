/*
 * Builds a FormulaFieldConfig for each kind of number field and hands it, with the caller's id and
 * value, to formula_field, whose response goes back unchanged. Plain limits go through range and
 * millimetre limits through mm_range; fields that need a prefix or a decimals setting spell the
 * config out. Nothing is kept between calls: the value belongs to the caller and is passed by
 * reference. Limits are doubles even where the value is an integer.
 */
#include "ui/formula_fields.h"

#include "core/i18n/message.h"

namespace velk::ui {

namespace {
// The leading space is part of the text, as the trailing space is in prefixes such as "width ",
// while the degree sign has none.
constexpr std::string_view mm_suffix = msg(" mm");
constexpr std::string_view degree_suffix = msg("°");
// For fields over integer values, whose whole range can be as short as 0 to 8; a quarter of the
// speed range gives by default.
constexpr double whole_speed = 0.25;

// Members not named here keep the defaults of FormulaFieldConfig. The speed is set in each case,
// to 1 unless given, whereas a config written out below without .speed takes the struct's own.
// Designators must stay in the order the struct declares its members.
constexpr FormulaFieldConfig range(double min, double max, double speed = 1, std::string_view suffix = {}) {
  return {.min = min, .max = max, .speed = speed, .suffix = suffix};
}
constexpr FormulaFieldConfig mm_range(double min, double max, double speed = 1) { return range(min, max, speed, mm_suffix); }
}  // namespace

FieldResponse formula_field_texture_size(const char* id, double& v) { return formula_field(id, v, range(10, 5000)); }
FieldResponse formula_field_material_trim_kerf(const char* id, double& v) { return formula_field(id, v, range(0, 50, 0.1)); }
FieldResponse formula_field_material_price_weight(const char* id, double& v) { return formula_field(id, v, range(0, 1e6, 0.1)); }
// Starts at 0.1 rather than 0, so a zero thickness is outside the range.
FieldResponse formula_field_new_material_thickness(const char* id, double& v) { return formula_field(id, v, range(0.1, 100)); }
FieldResponse formula_field_new_material_sheet_length(const char* id, double& v) { return formula_field(id, v, range(100, 6000)); }
FieldResponse formula_field_new_material_sheet_width(const char* id, double& v) { return formula_field(id, v, range(100, 6000)); }
FieldResponse formula_field_new_material_factor(const char* id, double& v) { return formula_field(id, v, range(1, 3, 0.01)); }
FieldResponse formula_field_edge_price(const char* id, double& v) { return formula_field(id, v, range(0, 1e6, 0.1)); }
// The caller sets the upper limit and it is passed on unchecked; it must be at least 0 for the
// range to hold any value.
FieldResponse formula_field_edge_allowance(const char* id, double& v, double highest) {
  return formula_field(id, v, range(0, highest, 0.1));
}
FieldResponse formula_field_new_edge_thickness(const char* id, double& v) { return formula_field(id, v, mm_range(0.1, 5, 0.1)); }
FieldResponse formula_field_new_edge_width(const char* id, double& v) { return formula_field(id, v, mm_range(1, 100)); }
// Empty braces leave each member at the struct's own default, so changing those defaults changes
// this field.
FieldResponse formula_field_script_value(const char* id, double& v) { return formula_field(id, v, {}); }

FieldResponse formula_field_edge_trim(const char* id, double& v) {
  return formula_field(id, v, {.min = 0, .max = 10, .speed = 0.1, .prefix = msg("allowance "), .suffix = mm_suffix});
}
FieldResponse formula_field_edge_op_size(const char* id, double& v, std::string_view prefix) {
  // The prefix comes from the caller ready to show, hence no translation. It is a view, so its
  // characters must live at least until the call returns.
  return formula_field(id, v, {.min = 1, .max = 2000, .prefix = prefix, .translate_prefix = false, .suffix = mm_suffix});
}
FieldResponse formula_field_edge_op_first(const char* id, double& v) {
  return formula_field(id, v, {.min = 1, .max = 50, .prefix = msg("width "), .suffix = mm_suffix});
}
FieldResponse formula_field_edge_op_second(const char* id, double& v) {
  return formula_field(id, v, {.min = 1, .max = 50, .prefix = msg("depth "), .suffix = mm_suffix});
}
FieldResponse formula_field_edge_op_third(const char* id, double& v) {
  // Zero is allowed here, unlike the first and second sizes, which start at 1.
  return formula_field(id, v, {.min = 0, .max = 2000, .prefix = msg("from the edge "), .suffix = mm_suffix});
}
FieldResponse formula_field_panel_length(const char* id, double& v) { return formula_field(id, v, mm_range(1, 6000)); }
FieldResponse formula_field_panel_width(const char* id, double& v) { return formula_field(id, v, mm_range(1, 6000)); }
// One full turn either way, so -90 and 270 are both in range.
FieldResponse formula_field_rotate_angle(const char* id, double& v) { return formula_field(id, v, range(-360, 360, 1, degree_suffix)); }

FieldResponse formula_field_bazis_sheet_length(const char* id, double& v) { return formula_field(id, v, range(500, 6000)); }
FieldResponse formula_field_bazis_sheet_width(const char* id, double& v) { return formula_field(id, v, range(500, 6000)); }
FieldResponse formula_field_cut_kerf(const char* id, double& v) { return formula_field(id, v, range(0, 10, 0.1)); }
FieldResponse formula_field_cut_sheet_trim(const char* id, double& v) { return formula_field(id, v, range(0, 50)); }

FieldResponse formula_field_fill_gap(const char* id, double& v) { return formula_field(id, v, mm_range(-100, 500)); }
// Only the suffix is set; the limits are the struct's defaults, as for the script value.
FieldResponse formula_field_copy_offset(const char* id, double& v) { return formula_field(id, v, {.suffix = mm_suffix}); }
FieldResponse formula_field_copy_angle(const char* id, double& v) { return formula_field(id, v, range(-360, 360, 1, degree_suffix)); }
FieldResponse formula_field_copy_count(const char* id, std::uint32_t& v) { return formula_field(id, v, range(1, 100, whole_speed)); }
FieldResponse formula_field_fastener_price(const char* id, double& v) { return formula_field(id, v, range(0, 1e6, 0.1)); }
FieldResponse formula_field_spare_holes(const char* id, std::uint64_t& v, SpareHoles which) {
  // The value is an integer, so no decimals are allowed. Any value of which other than Below gets
  // the "above " prefix.
  return formula_field(id, v, {.min = 0, .max = 10, .speed = whole_speed, .max_decimals = 0,
                               .prefix = which == SpareHoles::Below ? msg("below ") : msg("above ")});
}

FieldResponse formula_field_cabinet_size(const char* id, double& v, double lowest) { return formula_field(id, v, mm_range(lowest, 6000)); }
FieldResponse formula_field_partition_position(const char* id, double& v, double cabinet_width) {
  return formula_field(id, v, mm_range(0, cabinet_width));
}
FieldResponse formula_field_shelf_section(const char* id, std::uint64_t& v, std::uint64_t partitions) {
  // The highest section equals the number of partitions, not one less: 2 partitions part the
  // cabinet into sections 0, 1 and 2, and with none only section 0 is left.
  return formula_field(id, v, {.min = 0, .max = static_cast<double>(partitions), .speed = whole_speed, .prefix = "section",
                               .translate_prefix = false});
}
FieldResponse formula_field_shelf_height(const char* id, double& v, double cabinet_height) {
  return formula_field(id, v, mm_range(0, cabinet_height));
}
FieldResponse formula_field_drawer_section(const char* id, std::uint64_t& v, std::uint64_t partitions) {
  // Numbered like the shelf's section, from 0 up to and including the number of partitions; the
  // two limits must change together.
  return formula_field(id, v, {.min = 0, .max = static_cast<double>(partitions), .speed = whole_speed, .prefix = "in section",
                               .translate_prefix = false});
}
FieldResponse formula_field_door_count(const char* id, std::uint32_t& v) { return formula_field(id, v, range(0, 8, whole_speed)); }
FieldResponse formula_field_auto_front_height(const char* id, double& v) { return formula_field(id, v, mm_range(100, 1000)); }
FieldResponse formula_field_back_groove(const char* id, double& v) { return formula_field(id, v, mm_range(0, 100)); }
// Both limits come from the caller and are not compared here; lowest must not exceed highest.
FieldResponse formula_field_clamped(const char* id, double& v, double lowest, double highest) {
  return formula_field(id, v, mm_range(lowest, highest));
}
FieldResponse formula_field_position_xyz(const char* id, double& v) { return formula_field(id, v, range(-20000, 20000)); }

FieldResponse formula_field_pricing_rate(const char* id, double& v) { return formula_field(id, v, range(0, 1e9)); }
// Shares the limits of the rate, so percentages above 100 are in range.
FieldResponse formula_field_pricing_percent(const char* id, double& v) { return formula_field(id, v, range(0, 1e9)); }
FieldResponse formula_field_pricing_sets(const char* id, double& v) { return formula_field(id, v, range(1, 10000, 0.1)); }

}  // namespace velk::ui
