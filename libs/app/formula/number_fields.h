#pragma once
// The window's number fields, one table: each kind with its range, drag speed, decimals and texts,
// written once here. A field bounded by its object (a partition by the cabinet's width, a shelf by
// its number of sections) takes the kind's configuration with the bound put in.
#include <cstdint>
#include <string_view>

#include "app/formula/field_config.h"

namespace velk {

enum class NumberField : std::uint8_t {
  // Material editor, new-material and edge-banding forms.
  TextureSize, TrimKerf, PriceWeight, NewMaterialThickness, NewMaterialSheetLength, NewMaterialSheetWidth,
  NewMaterialFactor, EdgePrice, EdgeAllowance, NewEdgeThickness, NewEdgeWidth,
  // A script form's number: any finite value.
  ScriptValue,
  // Properties tab.
  EdgeTrim, EdgeOpSize, EdgeOpFirst, EdgeOpSecond, EdgeOpThird, PanelLength, PanelWidth, RotateAngle,
  // Cutting tab.
  BazisSheetLength, BazisSheetWidth, CutKerf, CutSheetTrim,
  // Fill, copy and fastener panels.
  FillGap, CopyOffset, CopyAngle, CopyCount, FastenerPrice, SpareHolesBelow, SpareHolesAbove,
  // Cabinet editor: a size, the places inside it (bounded by the cabinet), fronts, the groove.
  CabinetSize, PartitionPosition, ShelfSection, ShelfHeight, DrawerSection, DoorCount, AutoFrontHeight, BackGroove,
  HandleCentres,
  // A size in millimetres within the row's own bounds.
  Clamped,
  // Pricing editor.
  PricingRate, PricingPercent, PricingSets,
};

FormulaFieldConfig number_field(NumberField kind);

// The kind's configuration within other bounds, or with a prefix shown as written ("R ", "leg").
FormulaFieldConfig number_field(NumberField kind, double lowest, double highest);
FormulaFieldConfig number_field_up_to(NumberField kind, double highest);
FormulaFieldConfig number_field_from(NumberField kind, double lowest);
FormulaFieldConfig number_field_with_prefix(NumberField kind, std::string_view prefix);

}  // namespace velk
