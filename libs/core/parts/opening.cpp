/*
 * Finds the free rectangle about a point by looking outward for the nearest box faces.
 * find_opening gets the bounds its plane needs, through opening_bounds for the front and
 * bounds_along for the other two, then takes the depth shared by one facing pair, subtracts the
 * gaps and hands the size to checked. A missing bound, no shared depth and an empty size are
 * reported in that order. Bounds are pointers into the caller's parts, which must outlive them.
 */
#include "core/parts/opening.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

bool bounds_openings(const BuiltPart& p) { return p.kind == Kind::Body || p.kind == Kind::Back; }

double lower(const BuiltPart& p, int k) { return p.box_origin[k]; }
double upper(const BuiltPart& p, int k) { return p.box_origin[k] + p.box_size[k]; }

std::string missing_bound(std::string_view where, const Pair& point) {
  return fmt::format(msg("no opening bound {} of point {}"), where, coords_text({point[0], point[1]}));
}

// The stretch along z that two bounds share, back to front; refused when it is empty.
struct Depth {
  double back = 0;
  double front = 0;
};
Result<Depth> depth_overlap(const BuiltPart& p, const BuiltPart& q) {
  const Depth d{std::max(lower(p, 2), lower(q, 2)), std::min(upper(p, 2), upper(q, 2))};
  // Bounds that only touch in depth, such as 0 to 16 and 16 to 32, are refused as well.
  if (!(d.front > d.back))
    return fail(fmt::format(msg("the bounds “{}” and “{}” do not overlap in depth"), p.name, q.name));
  return d;
}

Result<Opening> checked(double a, double b, const Point& position) {
  // The negated comparisons refuse zero and NaN along with negative sizes.
  if (!(a > 0) || !(b > 0))
    return fail(fmt::format(msg("the opening minus the offsets is empty: {}"), coords_text({a, b})));
  return Opening{{a, b}, position};
}

}  // namespace

AxisBounds bounds_along(std::span<const BuiltPart> parts, const Pair& point, int axis) {
  // Only axes 0 and 1 work here, since 1 - axis has to give the other axis of the front view.
  const int k = axis, other = 1 - axis;
  AxisBounds out;
  for (const BuiltPart& p : parts) {
    if (!bounds_openings(p) || !(lower(p, other) <= point[other] && point[other] <= upper(p, other))) continue;
    // A board that straddles the point passes neither this test nor the next and is skipped, while
    // a face exactly at the point still counts. The >= here against the < below makes the later
    // part win a tie before the point and the earlier one after it.
    if (upper(p, k) <= point[k] && (!out.before || upper(p, k) >= upper(*out.before, k))) out.before = &p;
    if (lower(p, k) >= point[k] && (!out.after || lower(p, k) < lower(*out.after, k))) out.after = &p;
  }
  return out;
}

Result<OpeningBounds> opening_bounds(std::span<const BuiltPart> parts, const Pair& point) {
  const AxisBounds across = bounds_along(parts, point, 0);
  if (!across.before) return fail(missing_bound(msg("on the left"), point));
  if (!across.after) return fail(missing_bound(msg("on the right"), point));
  const AxisBounds up = bounds_along(parts, point, 1);
  if (!up.before) return fail(missing_bound(msg("below"), point));
  if (!up.after) return fail(missing_bound(msg("above"), point));
  return OpeningBounds{across.before, across.after, up.before, up.after};
}

Result<Opening> find_opening(std::span<const BuiltPart> parts, Plane plane, const Pair& point, double inset,
                             const std::array<double, 4>& gaps) {
  switch (plane) {
    case Plane::Front: {
      const OpeningBounds o = VELK_TRY(opening_bounds(parts, point));
      // Only the two sides set the depth, so a shallower shelf below or above does not move the
      // opening.
      const Depth d = VELK_TRY(depth_overlap(*o.left, *o.right));
      const double a = lower(*o.right, 0) - upper(*o.left, 0) - gaps[0] - gaps[1];
      const double b = lower(*o.above, 1) - upper(*o.below, 1) - gaps[2] - gaps[3];
      // The inset moves the position and leaves the size alone: sides ending at z 560 with an
      // inset of 16 put the back at 544.
      return checked(a, b, {upper(*o.left, 0) + gaps[0], upper(*o.below, 1) + gaps[2], d.front - inset});
    }
    // Needs no bound below or above; the opening lies at the height of the point itself.
    case Plane::Horizontal: {
      const AxisBounds x = bounds_along(parts, point, 0);
      if (!x.before) return fail(missing_bound(msg("on the left"), point));
      if (!x.after) return fail(missing_bound(msg("on the right"), point));
      const Depth d = VELK_TRY(depth_overlap(*x.before, *x.after));
      const double a = lower(*x.after, 0) - upper(*x.before, 0) - gaps[0] - gaps[1];
      const double b = d.front - d.back - gaps[2] - gaps[3];
      return checked(a, b, {upper(*x.before, 0) + gaps[0], point[1], d.back + gaps[2]});
    }
    case Plane::Vertical: {
      const AxisBounds y = bounds_along(parts, point, 1);
      if (!y.before) return fail(missing_bound(msg("below"), point));
      if (!y.after) return fail(missing_bound(msg("above"), point));
      const Depth d = VELK_TRY(depth_overlap(*y.before, *y.after));
      // Here the first size runs along the depth, so the first two gaps are back and front: a
      // shared depth of 560 with gaps 1 and 2 leaves 557.
      const double a = d.front - d.back - gaps[0] - gaps[1];
      const double b = lower(*y.after, 1) - upper(*y.before, 1) - gaps[2] - gaps[3];
      return checked(a, b, {point[0], upper(*y.before, 1) + gaps[2], d.back + gaps[0]});
    }
  }
  // Reached only by a plane value outside the three cases, each of which returns by itself.
  return fail(missing_bound(msg("on the left"), point));
}

}  // namespace velk
