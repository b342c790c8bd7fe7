/*
 * Decides which fastener goes on which joint and how far along it each one sits; nothing is
 * drilled here. A definition is looked up by name and checked. Joints are then found among a
 * unit's body parts, or between the two panels of a fastener instance, and each joint becomes a
 * PlannedFastener with its own copy of the definition. plan_fastener_holes plans all units and
 * then the instances, while plan_unit_fasteners plans chosen units through the same plan_unit. The
 * first error ends the planning, and the caller gets that error instead of a partial plan.
 */
#include "core/parts/joints/fastener_plan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/model/queries.h"
#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

// The name goes through name_proper first, so a definition named "Step\rA-1" is reported as
// “Step”.
std::string def_error(const Def& def, std::string_view message) {
  return fmt::format(msg("fastener “{}”: {}"), name_proper(def.name), message);
}

// Needed because NaN slips through ordinary comparisons: a NaN offset makes the span NaN, `span <=
// 0` is then false, and NaN positions would come out. A NaN step or grid would quietly count as
// not set.
Status check_finite(const Def& def, std::string_view field, double v) {
  if (std::isfinite(v)) return {};
  return fail(def_error(def, fmt::format(msg("{} {} is not a finite number"), field, message_number_text(v))));
}

// The message names the field and the bad value, not which of the coordinates it was.
Status check_finite(const Def& def, std::string_view field, const Point& p) {
  for (double v : p) VELK_TRY(check_finite(def, field, v));
  return {};
}

// Every definition a unit or an instance names comes through here, so planning code below can rely
// on the bounds having been checked.
Result<Def> checked_def(const Project& project, std::string_view name) {
  Def def = VELK_TRY(find_fastener_def(project, name));
  VELK_TRY(check_fastener_def(def));
  return def;
}

// Whether a part's name holds the English `word`: a built-in part is asked by its English key;
// a part the user named, by its name in the user's own words, whichever of the languages they are
// in. So the plan is the same in every language.
bool name_holds(const BuiltPart& part, std::string_view word) {
  if (!part.name_key.empty()) return utf8_to_lower(part.name_key).find(utf8_to_lower(word)) != std::string::npos;
  const std::string name = utf8_to_lower(part.name);
  for (const std::string& w : {std::string(word), translate_ru(word), translate_uz(word)})
    if (name.find(utf8_to_lower(w)) != std::string::npos) return true;
  return false;
}

// Whether a part is called exactly `english`, asked the same way.
bool name_is(const BuiltPart& part, std::string_view english) {
  if (!part.name_key.empty()) return part.name_key == english;
  return part.name == english || part.name == translate_ru(english) || part.name == translate_uz(english);
}

// The word match is loose and the exception is exact: any name containing "shelf" in any case
// qualifies, and only a part called precisely "Oven shelf" is left to the unit's own fastener.
bool takes_shelf_supports(const BuiltPart& edge_panel) {
  return name_holds(edge_panel, msg("Shelf")) && !name_is(edge_panel, msg("Oven shelf"));
}

// The first tree part that comes from panel `id`; unit parts (panel 0) never match.
std::optional<std::size_t> part_of_panel(std::span<const BuiltPart> parts, Id id) {
  if (id == 0) return std::nullopt;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].panel == id) return i;
  return std::nullopt;
}

// The shelf-support definition, when the project has one; checked only where it is used.
struct ShelfSupport {
  std::optional<Def> def;
  // Worked out once at lookup but consulted only when a shelf joint turns up, so an unusable
  // support definition does not stop the plan of a project that has no shelves to hold.
  Status usable;
};

// A unit's joints are made among its body parts other than drawer boxes.
bool carcass_body(const BuiltPart& p) { return p.kind == Kind::Body && !name_holds(p, msg("drawer")); }

// The parts of each unit to plan, by index in list order: one pass over the list for many units.
class UnitParts {
 public:
  // With fewer than two units the index is not built, since one scan of the list in carcass()
  // costs no more. The index holds parts of every kind; carcass() filters them at lookup and keeps
  // list order, so both ways give the same indices. The span is not copied, so the parts must
  // outlive this object.
  UnitParts(std::span<const BuiltPart> parts, std::size_t units) : parts_(parts) {
    if (units < 2) return;
    by_object_.emplace();
    for (std::size_t i = 0; i < parts.size(); ++i) (*by_object_)[parts[i].object].push_back(i);
  }
  std::vector<std::size_t> carcass(Id unit) const {
    if (!by_object_) return carcass_part_indices(parts_, unit);
    std::vector<std::size_t> out;
    auto it = by_object_->find(unit);
    if (it == by_object_->end()) return out;
    for (std::size_t i : it->second)
      if (carcass_body(parts_[i])) out.push_back(i);
    return out;
  }

 private:
  std::span<const BuiltPart> parts_;
  std::optional<std::unordered_map<Id, std::vector<std::size_t>>> by_object_;
};

// The shelf-support definition of the project, when it has one.
ShelfSupport shelf_support_of(const Project& project) {
  ShelfSupport shelf_support;
  if (auto def = find_fastener_def(project, "Shelf support 5")) {
    shelf_support.usable = check_fastener_def(*def);
    shelf_support.def = std::move(*def);
  }
  return shelf_support;
}

template <class Unit>
Status plan_unit(const Project& project, std::span<const BuiltPart> parts, const std::vector<std::size_t>& indices,
                 const Unit& unit, const ShelfSupport& shelf_support, std::vector<PlannedFastener>& out) {
  // The unit must name a fastener; callers skip units that name none. The lookup comes before the
  // joints, so a bad name is an error even for a unit in which no parts meet.
  const Def def = VELK_TRY(checked_def(project, *unit.fastener));
  for (const Joint& joint : find_joints(parts, indices)) {
    // joint.b is the edge panel, the one that butts against the face of joint.a, so the shelf is
    // looked for there and not among the sides.
    const bool support = shelf_support.def && takes_shelf_supports(parts[joint.b]);
    if (support) VELK_TRY(shelf_support.usable);
    const Def& used = support ? *shelf_support.def : def;
    out.push_back({used, joint, fastener_positions(used, joint.length)});
  }
  return {};
}

// Every unit's fasteners, cabinets then corner units.
Result<std::vector<PlannedFastener>> plan_every_unit(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<PlannedFastener> out;
  // Leaves before the shelf-support lookup when there is no unit that could need it.
  if (project.cabinets.empty() && project.corners.empty()) return out;
  const ShelfSupport shelf_support = shelf_support_of(project);
  const UnitParts unit_parts(parts, project.cabinets.size() + project.corners.size());
  const auto plan = [&](const auto& unit) -> Status {
    if (!unit.fastener) return {};
    return plan_unit(project, parts, unit_parts.carcass(unit.id), unit, shelf_support, out);
  };
  for (const Cabinet& cab : project.cabinets) VELK_TRY(plan(cab));
  for (const Corner& corner : project.corners) VELK_TRY(plan(corner));
  return out;
}

}  // namespace

// The order of checks matters: the number of holes, the rows and the counts are each bounded
// first, and only then multiplied. A definition that passes gives at most max_holes_per_joint
// holes when its positions come from fastener_positions; an instance with its own positions needs
// a separate check.
Status check_fastener_def(const Def& def) {
  VELK_TRY(check_finite(def, "offset", def.offset));
  VELK_TRY(check_finite(def, "step", def.step));
  VELK_TRY(check_finite(def, "grid", def.grid));
  if (def.holes.size() > max_holes_per_fastener)
    return fail(def_error(def, fmt::format(msg("{} holes is more than {} holes per fastener"), def.holes.size(),
                                           max_holes_per_fastener)));
  for (const HoleDef& h : def.holes) {
    VELK_TRY(check_finite(def, "hole position", h.at));
    VELK_TRY(check_finite(def, "hole position", h.at_t));
    VELK_TRY(check_finite(def, "hole position", h.at_tb));
    VELK_TRY(check_finite(def, "hole direction", h.dir));
    VELK_TRY(check_finite(def, "hole diameter", h.diameter));
    VELK_TRY(check_finite(def, "hole depth", h.depth));
    VELK_TRY(check_finite(def, "hole depth", h.depth_t));
  }
  // Both counts are raised to 2 just as fastener_positions does, so min 0 with max 0 is accepted
  // and means two fasteners. The messages still show the numbers as the definition has them.
  const std::uint32_t lo = std::max<std::uint32_t>(def.min, 2);
  const std::uint32_t hi = std::max<std::uint32_t>(def.max, 2);
  if (lo > max_fasteners_per_joint)
    return fail(def_error(def, fmt::format(msg("min {} is more than {} fasteners per joint"), def.min,
                                           max_fasteners_per_joint)));
  if (hi > max_fasteners_per_joint)
    return fail(def_error(def, fmt::format(msg("max {} is more than {} fasteners per joint"), def.max,
                                           max_fasteners_per_joint)));
  if (hi < lo) return fail(def_error(def, fmt::format(msg("max {} is below min {}"), def.max, def.min)));
  for (std::uint32_t rows : def.rows)
    if (rows > max_hole_rows)
      return fail(def_error(def, fmt::format(msg("rows {} is more than {}"), rows, max_hole_rows)));
  // Within the bounds above this product stays far below overflow.
  if (const std::uint64_t most = holes_per_fastener(def) * hi; most > max_holes_per_joint)
    return fail(def_error(def, fmt::format(msg("up to {} holes per joint is more than {}"), most, max_holes_per_joint)));
  return {};
}

std::uint64_t holes_per_fastener(const Def& def) {
  // Added in 64 bits, so two large row counts cannot wrap even when the definition was not
  // checked. With rows {2, 2} and a grid a face hole counts 5 and an edge hole 1; without a grid
  // both count 1.
  const std::uint64_t rows = def.grid > 0 ? std::uint64_t{def.rows[0]} + def.rows[1] : 0;
  std::uint64_t n = 0;
  for (const HoleDef& h : def.holes) n += h.panel == "a" ? 1 + rows : 1;
  return n;
}

std::vector<double> fastener_positions(const Def& def, double length) {
  const double span = length - 2 * def.offset;
  // A joint too short for both offsets gets one fastener in its middle, even though min asks for
  // two or more.
  if (span <= 0) return {length / 2};
  // The least count is 2, which keeps the divisions by n - 1 below away from zero. The second
  // clamp starts from lo, so a max below min gives exactly min.
  const std::uint32_t lo = std::clamp<std::uint32_t>(def.min, 2, max_fasteners_per_joint);
  const std::uint32_t hi = std::clamp<std::uint32_t>(def.max, lo, max_fasteners_per_joint);
  std::uint32_t n = lo;
  // Enough gaps that none is wider than the step, plus one for the fastener at the far end: a span
  // of 1100 with step 400 gives ceil(2.75) + 1 = 4. The upper limit wins over the step.
  if (def.step > 0) {
    // Clamped as a double first, so that a tiny step cannot overflow the count.
    const double wanted = std::ceil(span / def.step) + 1;
    if (wanted >= hi) n = hi;
    else if (wanted > lo) n = static_cast<std::uint32_t>(wanted);
  }
  std::vector<double> out;
  out.reserve(n);
  if (def.grid > 0) {
    // The gap is rounded down to a whole number of grid steps, so the row never outgrows the span.
    // The 1e-9 keeps a quotient such as 10.9999999999 from losing a whole step through rounding
    // error.
    const double pitch = std::floor(span / (n - 1) / def.grid + 1e-9) * def.grid;
    if (pitch > 0) {
      // What the rounding leaves over is shared between both ends. For length 1200, offset 50,
      // grid 32 and n = 4: 1100 / 3 / 32 rounds down to 11, the pitch is 352, and the first
      // position is (1200 - 1056) / 2 = 72.
      const double first = (length - (n - 1) * pitch) / 2;
      for (std::uint32_t i = 0; i < n; ++i) out.push_back(first + i * pitch);
      return out;
    }
  }
  // Without a grid, or with gaps smaller than one grid step, the fasteners run evenly from one
  // offset to the other.
  for (std::uint32_t i = 0; i < n; ++i) out.push_back(def.offset + i * span / (n - 1));
  return out;
}

std::vector<std::size_t> carcass_part_indices(std::span<const BuiltPart> parts, Id unit) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const BuiltPart& p = parts[i];
    // The same test as UnitParts::carcass and plan_unit_fasteners use; all three must agree for
    // the plans to match.
    if (p.object == unit && carcass_body(p)) out.push_back(i);
  }
  return out;
}

Result<std::vector<PlannedFastener>> plan_unit_fasteners(const Project& project, std::span<const BuiltPart> parts,
                                                         std::span<const UnitInList> units,
                                                         std::vector<std::size_t>* starts) {
  std::vector<PlannedFastener> out;
  std::optional<ShelfSupport> shelf_support;  // looked up once a unit needs it
  std::vector<std::size_t> indices;
  const auto plan = [&](const auto& unit, const UnitInList& placed) -> Status {
    if (!unit.fastener) return {};
    if (!shelf_support) shelf_support = shelf_support_of(project);
    indices.clear();
    // The range may hold parts of other units as well, hence the test on the object. Indices refer
    // to the whole list, not to the range.
    for (std::size_t i = placed.first; i < placed.last; ++i)
      if (parts[i].object == unit.id && carcass_body(parts[i])) indices.push_back(i);
    return plan_unit(project, parts, indices, unit, *shelf_support, out);
  };
  for (const UnitInList& u : units) {
    // Noted before planning, so a unit without fasteners starts where the next one does. Values
    // are appended; the vector is not cleared first.
    if (starts != nullptr) starts->push_back(out.size());
    // Exactly one pointer is expected to be set: with no cabinet, the corner is dereferenced
    // without a test.
    VELK_TRY(u.cabinet != nullptr ? plan(*u.cabinet, u) : plan(*u.corner, u));
  }
  return out;
}

// An item with 2 per fastener on a joint with 4 positions gives a count of 8. Equal names are not
// added up, so a caller wanting totals has to sum them.
std::vector<FastenerCount> fastener_counts(std::span<const PlannedFastener> plan) {
  std::vector<FastenerCount> out;
  for (const PlannedFastener& planned : plan) {
    const std::uint64_t fasteners = planned.positions.size();
    if (planned.def.items.empty()) {
      out.push_back({planned.def.name, fasteners});
      continue;
    }
    for (const auto& [name, per_fastener] : planned.def.items) out.push_back({name, per_fastener * fasteners});
  }
  return out;
}

// Errors in the definition or the positions are reported before the panels are looked up, so a bad
// instance fails the plan even if its panels are gone. An instance whose panels are missing or do
// not meet is skipped without an error.
Result<std::vector<PlannedFastener>> plan_instance_fasteners(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<PlannedFastener> out;
  for (const FastenerInst& inst : project.fasteners) {
    const Def def = VELK_TRY(checked_def(project, inst.kind));
    if (inst.positions && inst.positions->size() > max_fasteners_per_joint)
      return fail(fmt::format(msg("fastener {}: {} positions is more than {} fasteners per joint"), inst.id,
                              inst.positions->size(), max_fasteners_per_joint));
    if (inst.positions)
      for (double t : *inst.positions)
        if (!std::isfinite(t))
          return fail(fmt::format(msg("fastener {}: position {} is not a finite number"), inst.id, message_number_text(t)));
    // The definition's own check counts with its max, which an instance's positions can exceed, so
    // the product is taken again with their real number.
    if (inst.positions)
      if (const std::uint64_t most = holes_per_fastener(def) * inst.positions->size(); most > max_holes_per_joint)
        return fail(fmt::format(msg("fastener {}: up to {} holes per joint is more than {}"), inst.id, most,
                                max_holes_per_joint));
    const auto a = part_of_panel(parts, inst.a);
    const auto b = part_of_panel(parts, inst.b);
    if (!a || !b) continue;
    // The joint is tried with a as the face panel, then with the two swapped, so the order in
    // which the instance names its panels does not matter.
    std::optional<Joint> joint = find_joint(parts, *a, *b);
    if (!joint) joint = find_joint(parts, *b, *a);
    if (!joint) continue;
    if (inst.outside) joint->side = -joint->side;
    // A list that is present but empty is kept as it is: the joint is planned with no fasteners,
    // and the spacing rule is not used in its place.
    std::vector<double> positions = inst.positions ? *inst.positions : fastener_positions(def, joint->length);
    out.push_back({def, *joint, std::move(positions)});
  }
  return out;
}


Result<std::vector<PlannedFastener>> plan_fastener_holes(const Project& project, std::span<const BuiltPart> parts) {
  std::vector<PlannedFastener> out = VELK_TRY(plan_every_unit(project, parts));
  std::vector<PlannedFastener> instances = VELK_TRY(plan_instance_fasteners(project, parts));
  // Moved rather than copied, since each entry carries a whole definition and its positions.
  out.insert(out.end(), std::make_move_iterator(instances.begin()), std::make_move_iterator(instances.end()));
  return out;
}

}  // namespace velk
