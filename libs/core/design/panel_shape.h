#pragma once
// Reshaping one free panel of the object tree: panel.contour, panel.corner (fillet or chamfer),
// panel.cutout, panel.resize and panel.box. The panel never moves in the world: a contour whose
// box no longer starts at (0, 0) is shifted back, the frame origin the other way.
#include <span>
#include <string_view>

#include "core/io/args.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// One edit of a panel copy with its command's parameters and its material's thickness.
using ShapeEdit = Status (*)(FreePanel& panel, const ShapeArgs& args, double thickness);

// What the five commands share: reads the parameters (their errors behind the command's name),
// finds the free panel, runs the edit on a copy and puts the copy back; null on success.
Result<json::Value> edit_panel_shape(Project& project, std::string_view name, const json::Value& params, ShapeEdit edit);

// panel.contour, panel.corner, panel.cutout, panel.resize, panel.box.
Result<json::Value> replace_panel_contour(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> shape_panel_corner(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> add_panel_cutout(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> resize_panel(Project& project, std::string_view name, const json::Value& params);
Result<json::Value> fit_panel_box(Project& project, std::string_view name, const json::Value& params);

// The thickness of the material of the free panel with that id.
Result<double> panel_thickness(const Project& project, Id id);

// Checks the contour, moves it so its box starts at (0, 0) with the frame origin moved back, and
// drops the bands of segments that no longer exist.
Status set_panel_contour(FreePanel& panel, std::span<const Seg> segs);

}  // namespace velk
