/*
 * Expands one cabinet record into placed parts: the carcass is built first, and the measures it
 * settles are handed on to the fronts. Fixed fillers are then flagged and a quarter-turn rotation
 * is applied. All of this works on the tail of the caller's vector, which is cut back to its old
 * length when any step fails. The other functions let one shape be built at the origin and its
 * parts be given an owner and a place afterwards.
 */
#include "core/parts/units/cabinet.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/parts/part_makers.h"
#include "core/parts/units/cabinet_carcass.h"
#include "core/parts/units/cabinet_fronts.h"
#include "core/parts/units/unit_checks.h"
#include "core/parts/units/unit_constants.h"
#include "core/geometry/frames.h"
#include "core/i18n/translate.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

Status build_cabinet(const Project& project, const Cabinet& cab, std::vector<BuiltPart>& parts) {
  const CabinetMeasures m = VELK_TRY(build_cabinet_carcass(project, cab, parts));
  return build_cabinet_fronts(project, cab, m, parts);
}

// Blind-corner and oven fillers by what they are, whatever the language of their names.
void mark_fillers(std::span<BuiltPart> parts) {
  // Matched against the part's untranslated name key, so these entries must stay identical to the
  // keys the builders use.
  constexpr std::string_view fillers[] = {msg("Blind panel"), msg("Blind panel spacer"), msg("Blind panel strip"),
                                          msg("Oven unit front panel")};
  for (BuiltPart& part : parts) part.filler = std::ranges::find(fillers, part.name_key) != std::end(fillers);
}

}  // namespace

bool builds_at_origin(const Cabinet& cab) {
  constexpr double farthest = 1e9;
  // A NaN coordinate fails the comparison too, so it gives false like one that is too far.
  return std::ranges::all_of(cab.position, [](double v) { return std::abs(v) <= farthest; });
}

Cabinet shape_of(const Cabinet& cab) {
  Cabinet out = cab;
  out.id = 0;
  out.name.clear();
  out.position = {0, 0, 0};
  return out;
}

bool place_parts(std::span<BuiltPart> parts, Id owner, const Point& at) {
  bool finite = true;
  for (BuiltPart& part : parts) {
    part.object = owner;
    for (int k = 0; k < 3; ++k) {
      // Every part must already have a frame. The loop goes on after a non-finite number, so on
      // false the parts have still been moved.
      part.frame->origin[k] += at[k];
      part.box_origin[k] += at[k];
      finite = finite && std::isfinite(part.frame->origin[k]) && std::isfinite(part.box_origin[k]);
    }
  }
  return finite;
}

Status turn_parts(std::span<BuiltPart> parts, double degrees, const Point& pivot) {
  for (BuiltPart& part : parts) {
    if (!part.frame) return fail(fmt::format(msg("part “{}” has no position"), part.name));
    // Only the body is turned and finished again, so panel, filler and kind have to be copied back
    // below.
    PartBody body = part;
    body.frame = rotate_frame(*body.frame, vertical_axis, degrees, pivot);
    BuiltPart turned = VELK_TRY(finish_part(part.object, std::move(body)));
    turned.panel = part.panel;
    turned.filler = part.filler;
    turned.kind = part.kind;
    part = std::move(turned);
  }
  return {};
}

Status expand_cabinet(const Project& project, const Cabinet& cab, std::vector<BuiltPart>& parts) {
  const std::size_t first = parts.size();
  auto undo = [&](std::string message) {
    parts.resize(first);
    return fail(std::move(message));
  };
  if (auto built = build_cabinet(project, cab, parts); !built) return undo(cabinet_error(cab, built.error()));
  // Taken only after building, because appending may reallocate the vector and leave an earlier
  // span dangling.
  std::span<BuiltPart> own(parts.begin() + static_cast<std::ptrdiff_t>(first), parts.end());
  mark_fillers(own);
  if (cab.rotation != 0) {
    if (!is_quarter_turn(cab.rotation))
      return undo(fmt::format(msg("cabinet {} “{}”: rotation {}° — only multiples of 90"), cab.id, cab.name,
                              message_number_text(cab.rotation)));
    if (auto turned = turn_parts(own, cab.rotation, cab.position); !turned) return undo(turned.error());
  }
  return {};
}

}  // namespace velk
