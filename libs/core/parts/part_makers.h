#pragma once
// The makers every cabinet, corner-unit and countertop part comes from: draw a body flat,
// then place it into a box of its unit.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/parts/built_part.h"
#include "core/model/cabinet.h"
#include "core/model/materials.h"
#include "core/model/countertop.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// The name, or the name, a carriage return and the article when there is one.
std::string material_text(const Material& m);
std::string material_text(const EdgeMaterial& m);

// A body in its own axes: the name key is translated, the size is the contour's upper corner,
// and one band of `edge` is laid on each listed segment (none without an edge material).
PartBody make_part(std::string_view name_key, const Material& material, std::vector<Seg> segs, Texture texture,
                   std::span<const Count> edge_segments, const std::optional<EdgeMaterial>& edge);

// A closed contour of lines: point i to point i + 1, the last back to the first.
std::vector<Seg> polygon_to_lines(const std::array<Pair, 4>& points);
std::vector<Seg> polygon_to_lines(std::span<const Pair> points);

// The outline of a corner unit's bottom, top and shelves: X width a, Z width b, depth c.
// Segments 3 and 4 of its lines are the two inner (front) edges.
std::array<Pair, 6> corner_l_shape(double a, double b, double c);

// An a × b rectangle whose segments lie on y = 0, x = 0, y = b and x = a, in that order.
PartBody make_cabinet_panel(std::string_view name_key, const Material& material, double a, double b, Texture texture,
                            std::span<const Count> edge_segments, const std::optional<EdgeMaterial>& edge);

// Lays the body into the box (origin, size) and checks that its world box, facings included,
// is exactly that box.
Result<BuiltPart> place_part(Id object, Kind kind, PartBody body, const Point& origin, const Point& size);

// The world box of a body whose frame is already set; kind body.
Result<BuiltPart> finish_part(Id object, PartBody body);

// Places a unit's part from a box relative to the unit's position and appends it.
Status push_unit_part(std::vector<BuiltPart>& parts, Id unit, const Point& unit_position, Kind kind, PartBody body,
                      const Point& origin, const Point& size);

// A cabinet's back groove with its width worked out.
struct BackGrooveCut {
  double offset = 0;  // from the back edge
  double width = 0;
  double depth = 0;
  bool operator==(const BackGrooveCut&) const = default;
};

enum class GrooveRun { AlongX, AlongY };

// Adds the "Back panel groove" to a body of board thickness t; nothing without a groove.
void add_back_groove(PartBody& body, const std::optional<BackGrooveCut>& groove, double t, GrooveRun run,
                     bool from_zero_face);

// The thickness of a back nailed onto the carcass; 0 without a back, with a grooved back, or
// when the back material is not in the project.
double back_thickness(const Project& project, const Cabinet& cab);

// (from, to): the stretch of the cabinet's width left for doors beside a blind panel.
// x is what stands in front of the carcass depth (back and door thickness).
std::pair<double, double> blind_door_span(const Cabinet& cab, double x);

// "countertop {id} “{name}”: {message}"
std::string countertop_error(const Countertop& top, std::string_view message);

}  // namespace velk
