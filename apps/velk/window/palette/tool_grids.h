#pragma once
// The parameter grids of the armed tools: the opening tool's ("fill_params"), the transform
// tool's ("modify_params") and the fastener tool's ("fastener_params"). They edit the tool's
// settings in place; a changed fastener definition is handed back for `fastener.def`.
#include <optional>
#include <span>
#include <string>

#include "app/palette_tools.h"
#include "core/model/project.h"

namespace velk {

void opening_tool_panel(OpeningTool& tool, std::span<const std::string> material_names);
void modify_tool_panel(ModifyTool tool, TransformParams& params);
// The edited copy of the kind's definition when it differs from the stored one.
std::optional<Def> fastener_tool_panel(FastenerTool& tool, const Project& project);

// Selectable labels: "overlay", "half overlay", "inset" over the mount text; "X", "Y", "Z" over
// the axis; "inside", "outside" over the cam cup face.
void door_mount_chooser(std::string& mount);
void axis_chooser(char& axis);
void cam_cup_chooser(bool& outside);

}  // namespace velk
