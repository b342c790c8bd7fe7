#pragma once
// The decisions of the armed tools' panels: the transform command over the selection's box, the
// fastener tool's apply, the guide list's texts and which rows the fastener definition shows.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/field_edits.h"
#include "app/palette_tools.h"
#include "core/model/fastener.h"
#include "core/model/guide.h"
#include "core/parts/built_part.h"

namespace velk {

struct App;

// The box over the parts (numbers that are not numbers skipped) and its centre in whole mm,
// halves away from zero.
struct SelectionBox {
  std::array<double, 3> lo{}, hi{}, centre{};
  bool operator==(const SelectionBox&) const = default;
};
std::optional<SelectionBox> selection_box(std::span<const BuiltPart> parts, std::span<const std::size_t> indices);

// The command of the armed transform tool over the objects; none for no tool.
std::optional<PendingEdit> transform_command(ModifyTool tool, const TransformParams& params, std::span<const std::uint32_t> ids,
                                             const SelectionBox& box);
// The transform command the panel's "Apply" runs now; none without a tool, a selection or parts.
std::optional<PendingEdit> transform_command(const App& app);

// The fastener tool's "Apply to selection": the kind on the selected cabinets and corner units,
// the joints of the selected free panels, the cam cup side of their fasteners; then the status
// text, and the "No joints found" message when nothing was fastened.
void apply_fastener_tool(App& app);

// A guide line's position as the list shows it: tenths, one decimal only when not whole.
std::string guide_position_text(double at);
// "X", "Y" or "Z" and the position.
std::string guide_row_text(const Guide& guide);

// The fastener definition's rows: "32 mm system" is the rounding of the spacing to 32 mm
// (`grid`); spare holes belong to a one-hole support of panel "a" on that system.
bool on_32_mm_system(const Def& def);
void set_32_mm_system(Def& def, bool on);
bool shows_spare_holes(const Def& def);

}  // namespace velk
