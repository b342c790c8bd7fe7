#pragma once
// The number fields of the window, one operation per kind: each is the formula field with its own
// fixed range, drag speed, decimals and texts. The label beside a field is the caller's.
#include <cstdint>
#include <string_view>

#include "ui/formula_field.h"

namespace velk::ui {

// Material editor, new-material and edge-banding dialogs.
FieldResponse formula_field_texture_size(const char* id, double& value);
FieldResponse formula_field_material_trim_kerf(const char* id, double& value);
FieldResponse formula_field_material_price_weight(const char* id, double& value);
FieldResponse formula_field_new_material_thickness(const char* id, double& value);
FieldResponse formula_field_new_material_sheet_length(const char* id, double& value);
FieldResponse formula_field_new_material_sheet_width(const char* id, double& value);
FieldResponse formula_field_new_material_factor(const char* id, double& value);
FieldResponse formula_field_edge_price(const char* id, double& value);
FieldResponse formula_field_edge_allowance(const char* id, double& value, double highest);
FieldResponse formula_field_new_edge_thickness(const char* id, double& value);
FieldResponse formula_field_new_edge_width(const char* id, double& value);
// A script form's number: any finite value.
FieldResponse formula_field_script_value(const char* id, double& value);

// Properties tab.
FieldResponse formula_field_edge_trim(const char* id, double& value);
// `prefix` is shown as written: "R ", "leg" or "radius".
FieldResponse formula_field_edge_op_size(const char* id, double& value, std::string_view prefix);
FieldResponse formula_field_edge_op_first(const char* id, double& value);
FieldResponse formula_field_edge_op_second(const char* id, double& value);
FieldResponse formula_field_edge_op_third(const char* id, double& value);
FieldResponse formula_field_panel_length(const char* id, double& value);
FieldResponse formula_field_panel_width(const char* id, double& value);
FieldResponse formula_field_rotate_angle(const char* id, double& value);

// Cutting tab.
FieldResponse formula_field_bazis_sheet_length(const char* id, double& value);
FieldResponse formula_field_bazis_sheet_width(const char* id, double& value);
FieldResponse formula_field_cut_kerf(const char* id, double& value);
FieldResponse formula_field_cut_sheet_trim(const char* id, double& value);

// Fill, copy and fastener panels.
FieldResponse formula_field_fill_gap(const char* id, double& value);
FieldResponse formula_field_copy_offset(const char* id, double& value);
FieldResponse formula_field_copy_angle(const char* id, double& value);
FieldResponse formula_field_copy_count(const char* id, std::uint32_t& value);
FieldResponse formula_field_fastener_price(const char* id, double& value);
enum class SpareHoles : std::uint8_t { Below, Above };
FieldResponse formula_field_spare_holes(const char* id, std::uint64_t& value, SpareHoles which);

// Cabinet editor; the partition, shelf and drawer fields are bounded by the cabinet's width,
// height or number of partitions.
FieldResponse formula_field_cabinet_size(const char* id, double& value, double lowest);
FieldResponse formula_field_partition_position(const char* id, double& value, double cabinet_width);
FieldResponse formula_field_shelf_section(const char* id, std::uint64_t& value, std::uint64_t partitions);
FieldResponse formula_field_shelf_height(const char* id, double& value, double cabinet_height);
FieldResponse formula_field_drawer_section(const char* id, std::uint64_t& value, std::uint64_t partitions);
FieldResponse formula_field_door_count(const char* id, std::uint32_t& value);
FieldResponse formula_field_auto_front_height(const char* id, double& value);
FieldResponse formula_field_back_groove(const char* id, double& value);
FieldResponse formula_field_clamped(const char* id, double& value, double lowest, double highest);
FieldResponse formula_field_position_xyz(const char* id, double& value);

// Pricing editor.
FieldResponse formula_field_pricing_rate(const char* id, double& value);
FieldResponse formula_field_pricing_percent(const char* id, double& value);
FieldResponse formula_field_pricing_sets(const char* id, double& value);

}  // namespace velk::ui
