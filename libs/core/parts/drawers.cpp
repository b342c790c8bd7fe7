/*
 * Plans the drawers of one cabinet as a stack of fronts with a box behind each. check_drawers
 * picks the section, takes the depth from runner_length and the heights from front_heights, then
 * climbs from the plinth, fitting one box per front and passing it to check_drawer_finite. Errors
 * travel up through VELK_TRY, so one refused drawer refuses the whole list. cabinet_drawer_boxes
 * derives the back measures first and turns such an error into an empty list.
 */
#include "core/parts/drawers.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <optional>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// The smallest front an automatic share may get.
constexpr double min_auto_front = 100;

// What a runner system needs of the box around it.
struct RunnerFit {
  double clearance;  // per side between the section and the box
  double depth;      // box depth
  double lowest_floor;
};

// The computed length is the largest multiple of 50 that leaves at least 10 mm of the inner depth:
// 560 gives 550 and 504 gives 450. A depth set on the cabinet replaces it. For Ball that depth is
// returned as it is, and fit_runner_box later holds it between 250 mm and the inner depth.
Result<double> runner_length(const Cabinet& cab, double inner_depth) {
  const double computed = std::floor((inner_depth - 10) / 50) * 50;
  switch (cab.runners) {
    case Runners::Ball:
      return cab.drawer_depth.value_or(computed);
    case Runners::BlumTandem550h: {
      // The cap acts on the computed length alone: a deep cabinet gets 550, while a set depth of
      // 600 is refused.
      const double p = cab.drawer_depth.value_or(std::min(computed, 550.0));
      const bool stocked = p >= 300 && p <= 550 && std::fmod(p, 50) == 0;
      if (!stocked) return fail(fmt::format(msg("Blum TANDEM 550H runners are 300 to 550 mm long by 50 mm, not {} mm"), message_number_text(p)));
      return p;
    }
    case Runners::HettichAtira: {
      constexpr double stocked = 470, needed = 480;
      const double p = cab.drawer_depth.value_or(stocked);
      if (p != stocked)
        return fail(fmt::format(msg("Hettich InnoTech Atira: only NL {} is in the fittings library, not {} mm"),
                                message_number_text(stocked), message_number_text(p)));
      // Negated so that a NaN depth is refused as well.
      if (!(inner_depth >= needed))
        return fail(fmt::format(msg("Hettich InnoTech Atira NL {} needs {} mm of inner depth, there is {} mm"),
                                message_number_text(stocked), message_number_text(needed), message_number_text(inner_depth)));
      return p;
    }
  }
  return fail(msg("unknown runner system"));
}

Result<std::vector<double>> front_heights(const Cabinet& cab) {
  if (std::ranges::find(cab.drawers, 0.0) == cab.drawers.end()) return cab.drawers;
  if (cab.doors != 0)
    return fail(msg("auto drawer fronts (height 0) fill a cabinet without doors; with doors give the heights"));
  const double total = cab.height - cab.plinth - 2 * cab.door_gap;
  // A 0 was found above, so the list is not empty and size() - 1 cannot wrap.
  const double gaps = static_cast<double>(cab.drawers.size() - 1) * cab.door_gap;
  return drawer_front_heights(cab.drawers, total, gaps);
}

// Ball and Blum boxes hang between the front's bottom and top clearances, never below the floor F.
Status fit_runner_box(DrawerBox& d, const RunnerFit& fit, double a, double inner_depth, std::size_t number) {
  const double h = d.front_height, y = d.front_y;
  // When the floor lifts the bottom, the height shrinks by the same amount, so the top stays 20 mm
  // under the front's top. With y 102, h 150 and a floor of 135 the box starts at 135 and is 150 -
  // 40 - 13 = 97 high, ending at 232.
  d.box_y = std::max(y + 20, fit.lowest_floor);
  d.box_height = h - 40 - std::max(fit.lowest_floor - (y + 20), 0.0);
  d.runner_y = d.box_y - 17.5;
  d.side_height = 0;
  // Written so that a NaN anywhere refuses the drawer.
  const bool buildable = d.front_width > 0 && h > 0 && d.box_height >= 60 && 2 * a < d.box_width &&
                         d.box_depth >= 250 && d.box_depth <= inner_depth;
  // The 60 mm of box height is what a 100 mm front leaves after the 40 mm of clearances; a box
  // lifted by the floor needs a front taller by that lift.
  if (buildable) return {};
  return fail(fmt::format(
      msg("drawer {} (front {} mm, box {}×{}×{}) cannot be built: a front ≥ 100 mm and depth ≥ 250 mm are required"),
      number, message_number_text(h), fixed_text(d.box_width, 0), fixed_text(d.box_height, 0), fixed_text(d.box_depth, 0)));
}

// Atira boxes take the tallest metal side that fits the front.
Status fit_atira_box(DrawerBox& d, double a, double plinth, std::size_t number) {
  struct Side { double room, side_height, box_height; };
  // Tallest first, because the loop takes the first row that fits.
  static constexpr Side sides[] = {{176, 176, 176}, {144, 144, 144}, {65.5, 70, 65.5}};
  const double h = d.front_height, y = d.front_y;
  const double z = std::fmax(y, a + plinth);
  // The a taken off here is added to the box height below, so the box top stays at or under the
  // front's top. With y 104, h 190, a 16 and plinth 100, z is 116 and the room 145.5, which picks
  // the 144 side.
  const double room = y + h - z - 16.5 - a;
  for (const Side& s : sides) {
    if (!(room >= s.room)) continue;
    d.side_height = s.side_height;
    d.box_height = s.box_height + a;
    d.box_y = z + 16.5;
    d.runner_y = z;
    return {};
  }
  return fail(fmt::format(msg("drawer {}: a {} mm front is too low for a Hettich InnoTech Atira box (70 mm sides)"),
                          number, message_number_text(h)));
}

// Infinite sizes pass the comparisons above; no part can be made of them.
Status check_drawer_finite(const DrawerBox& d, std::size_t number) {
  const double values[] = {d.front_x, d.front_y, d.front_width, d.front_height, d.section_x,
                           d.section_end, d.box_x, d.box_y, d.box_z, d.box_width,
                           d.box_height, d.box_depth, d.runner_y, d.side_height};
  for (double v : values)
    if (!std::isfinite(v))
      return fail(fmt::format(msg("drawer {} (front {} mm): a size is not a finite number"), number, message_number_text(d.front_height)));
  return {};
}

}  // namespace

std::vector<Section> cabinet_sections(const Cabinet& cab, double a) {
  std::vector<double> parts = cab.partitions;
  // strong_order ranks NaN too; a plain < would break the ordering that sort requires.
  std::ranges::sort(parts, [](double x, double y) { return std::strong_order(x, y) < 0; });
  std::vector<Section> sections;
  double start = a;
  // A partition is given by its left face, and the next section starts a board thickness further
  // on. A width of 1200 with partitions at 400 and 800 and a of 16 gives 16-400, 416-800 and
  // 816-1184.
  for (double p : parts) {
    sections.push_back({start, p - start});
    start = p + a;
  }
  sections.push_back({start, cab.width - a - start});
  return sections;
}

Result<std::vector<DrawerBox>> check_drawers(const Cabinet& cab, double a, double b, double c) {
  if (cab.drawers.empty()) return std::vector<DrawerBox>{};
  const std::vector<Section> sections = cabinet_sections(cab, a);
  if (cab.drawer_section >= sections.size())
    return fail(fmt::format(msg("drawers: no section {} (there are {})"), cab.drawer_section, sections.size()));
  const double inner_depth = cab.depth - c;
  const double p = VELK_TRY(runner_length(cab, inner_depth));
  const std::vector<double> heights = VELK_TRY(front_heights(cab));

  const Section& section = sections[cab.drawer_section];
  const bool first = cab.drawer_section == 0, last = cab.drawer_section + 1 == sections.size();
  // Fronts cover half of an inner partition but the whole of an outer side board, so the fronts of
  // neighbouring sections meet at the partition's middle.
  const double left = first ? 0 : section.start - a / 2;
  const double right = last ? cab.width : section.start + section.width + a / 2;

  std::optional<RunnerFit> fit;  // none for Atira, whose boxes are fixed by the runner set
  if (cab.runners == Runners::Ball) fit = RunnerFit{13, p, b + 3 + a + cab.plinth};
  // The box is 10 mm shorter than its runner. The 17.5 in the floor is the drop from box_y to
  // runner_y, which keeps runner_y at or above a + plinth.
  if (cab.runners == Runners::BlumTandem550h) fit = RunnerFit{5, p - 10, 17.5 + a + cab.plinth};
  const double clearance = fit ? fit->clearance : 38.5;
  const double box_depth = fit ? fit->depth : 480;

  std::vector<DrawerBox> boxes;
  double y = cab.plinth + cab.door_gap;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    DrawerBox d;
    d.front_x = left + cab.door_gap;
    d.front_y = y;
    d.front_width = right - left - 2 * cab.door_gap;
    d.front_height = heights[i];
    d.section_x = section.start;
    d.section_end = section.start + section.width;
    d.box_x = section.start + clearance;
    d.box_width = section.width - 2 * clearance;
    d.box_depth = box_depth;
    // Boxes end flush with the carcass front, so spare depth is left at the back.
    d.box_z = cab.depth - box_depth;
    if (fit) VELK_TRY(fit_runner_box(d, *fit, a, inner_depth, i + 1));
    else VELK_TRY(fit_atira_box(d, a, cab.plinth, i + 1));
    // Runs after the fitting, which fills in the vertical sizes tested here.
    VELK_TRY(check_drawer_finite(d, i + 1));
    boxes.push_back(d);
    y += heights[i] + cab.door_gap;
  }
  return boxes;
}

std::pair<std::vector<DrawerBox>, double> cabinet_drawer_boxes(std::span<const Material> materials,
                                                               const Cabinet& cab, double a) {
  std::optional<double> back_thickness;
  if (cab.back) {
    auto m = std::ranges::find(materials, *cab.back, &Material::name);
    if (m != materials.end()) back_thickness = m->thickness;
  }
  // No back, or a back whose name is not among the materials, counts as a board of thickness a.
  const double b = back_thickness.value_or(a);
  double c = 0;
  if (cab.back_groove) c = cab.back_groove->offset + cab.back_groove->width.value_or(b + 1);
  auto boxes = check_drawers(cab, a, b, c);
  // The error text is dropped here; a caller that needs the reason has to call check_drawers.
  return {boxes ? std::move(*boxes) : std::vector<DrawerBox>{}, b};
}

Result<std::vector<double>> drawer_front_heights(std::span<const double> heights, double total, double gaps) {
  if (std::ranges::any_of(heights, [](double h) { return h < 0; })) return fail(msg("drawer front heights cannot be negative"));
  const auto autos = std::ranges::count(heights, 0.0);
  if (autos == 0) return std::vector<double>(heights.begin(), heights.end());
  double fixed = 0;
  for (double h : heights) fixed += h;
  // Automatic fronts count as 0 in the sum. With a total of 614, gaps of 4 and three automatic
  // fronts, 610 is left: the share is 203 and the last front takes 610 - 406 = 204.
  const double rest = total - gaps - fixed;
  const double share = std::floor(rest / static_cast<double>(autos));
  if (!(share >= min_auto_front))
    return fail(fmt::format(msg("auto drawer fronts: {} mm left for {} of them, at least 100 mm each is needed"),
                            fixed_text(rest, 0), autos));
  std::vector<double> out(heights.begin(), heights.end());
  // Found before the loop overwrites the zeros that mark automatic fronts.
  auto last_auto = std::ranges::find(out.rbegin(), out.rend(), 0.0);
  for (double& h : out)
    if (h == 0) h = share;
  *last_auto = rest - share * static_cast<double>(autos - 1);
  return out;
}

}  // namespace velk
