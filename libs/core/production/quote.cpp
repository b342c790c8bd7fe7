/*
 * Prices a project line by line and turns the lines into rounded totals. quote_project expands the
 * project into parts, and a QuoteBuilder makes the lines, adds the cost of boards, work and
 * hardware to them, and scales them by the number of sets last. Amounts in the lines stay
 * unrounded; quote_totals rounds their sums, and spread_quote_totals shares the rounded sums out
 * over the lines again through apportion_rounded. Lengths are in millimetres while rates are per
 * metre or square metre, hence the divisions by 1000 and 1e6.
 */
#include "core/production/quote.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "core/geometry/segments.h"
#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/model/object_walk.h"
#include "core/parts/expand/expand_parts.h"
#include "core/parts/joints/fastener_plan.h"
#include "core/parts/joints/hardware_drill.h"
#include "core/parts/panel_measures.h"
#include "core/production/hardware_prices.h"
#include "core/production/nest.h"
#include "core/production/offcuts.h"
#include "core/util/number_text.h"

namespace velk {

namespace {

// Edge banding is bought with this much more than its run, whatever the board's usage factor.
constexpr double banding_factor = 1.2;

// A part of 600 by 400 gives 0.24.
double area_m2(const PartBody& p) { return p.size[0] * p.size[1] / 1e6; }

// Keeps references to the project and the parts, so both must outlive it. build() moves the lines
// out, so a builder serves for one call.
class QuoteBuilder {
 public:
  QuoteBuilder(const Project& project, const std::vector<BuiltPart>& parts)
      : p_(project), pricing_(project.pricing), parts_(parts) {
    // Labels stay in step with p_.materials and p_.edges, so an index found in one list is valid
    // in the other. Parts refer to a material by this combined text of name and article.
    for (const Material& m : p_.materials) material_labels_.push_back(material_text_of(m.name, m.article));
    for (const EdgeMaterial& e : p_.edges) edge_labels_.push_back(material_text_of(e.name, e.article));
  }

  Result<std::vector<QuoteLine>> build() {
    // The lines must exist first, as each pricing step looks its line up by object id. price_part
    // also gathers the board areas that price_whole_sheets shares costs by, and apply_sets comes
    // last because it multiplies whatever has been added up for one set.
    make_lines();
    for (const BuiltPart& part : parts_) price_part(part);
    if (pricing_.by_sheets) price_whole_sheets();
    price_hardware_items();
    price_moldings();
    VELK_TRY(price_fasteners());
    apply_sets();
    return std::move(lines_);
  }

 private:
  void add_line(std::string name, std::array<double, 3> size, Id id) {
    // The index is taken before the push, so it is that of the new line. An id seen before keeps
    // its earlier entry.
    line_of_.try_emplace(id, lines_.size());
    lines_.push_back({std::move(name), size, 0, 0, 0, id});
  }

  std::optional<std::size_t> line_for(Id id) const {
    auto it = line_of_.find(id);
    if (it == line_of_.end()) return std::nullopt;
    return it->second;
  }

  // Size of the box around the parts whose object is `top`, or zeros if there are none. The first
  // part sets both corners outright; otherwise the origin would be drawn into the box.
  std::array<double, 3> parts_extent(Id top) const {
    bool any = false;
    Point lo{}, hi{};
    for (const BuiltPart& part : parts_) {
      if (part.object != top) continue;
      for (int a = 0; a < 3; ++a) {
        const double l = part.box_origin[a];
        const double h = part.box_origin[a] + part.box_size[a];
        lo[a] = any ? std::min(lo[a], l) : l;
        hi[a] = any ? std::max(hi[a], h) : h;
      }
      any = true;
    }
    if (!any) return {0, 0, 0};
    return {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
  }

  void make_lines() {
    for (const Cabinet& c : p_.cabinets) add_line(c.name, {c.width, c.height, c.depth}, c.id);
    for (const Corner& c : p_.corners) add_line(c.name, {c.width_x, c.height, c.width_z}, c.id);
    for (const Countertop& c : p_.countertops) {
      // Stays 0 when no material has this name; with several, the first counts.
      double thickness = 0;
      for (const Material& m : p_.materials) {
        if (m.name == c.material) {
          thickness = m.thickness;
          break;
        }
      }
      add_line(c.name, {c.length, thickness, c.depth}, c.id);
    }
    for (const Molding& m : p_.moldings) add_line(m.name, {horizontal_run(m), m.size[0], m.size[1]}, m.id);
    for (const Object& top : p_.objects) {
      const Id id = object_id(top);
      const std::string& name = std::visit([](const auto& r) -> const std::string& { return r.name; }, top.v);
      add_line(name, parts_extent(id), id);
      // A top-level object maps to itself and whatever lies inside a block maps to that block, so
      // nested hardware is charged to the block's line.
      top_of_.try_emplace(id, id);
      if (const auto* block = std::get_if<Block>(&top.v)) {
        walk_objects(block->children, [&](const Object& o) {
          top_of_.try_emplace(object_id(o), id);
          return true;
        });
        assembled_.push_back(id);
      }
    }
    for (const Cabinet& c : p_.cabinets) assembled_.push_back(c.id);
    for (const Corner& c : p_.corners) assembled_.push_back(c.id);
  }

  // Length of each step of the path seen from above: the height, coordinate 1, is left out. The
  // path (0, 2000, 0), (3000, 2100, 0), (3000, 2100, 400) gives 3000 and 400. A path with fewer
  // than two points gives no runs.
  static std::vector<double> segment_runs(const Molding& m) {
    std::vector<double> runs;
    for (std::size_t i = 1; i < m.path.size(); ++i) {
      const double dx = m.path[i][0] - m.path[i - 1][0];
      const double dz = m.path[i][2] - m.path[i - 1][2];
      runs.push_back(std::sqrt(dx * dx + dz * dz));
    }
    return runs;
  }

  static double horizontal_run(const Molding& m) {
    const std::vector<double> runs = segment_runs(m);
    return std::accumulate(runs.begin(), runs.end(), 0.0);
  }

  double marked(std::string_view group, std::string_view item, double price) const {
    return apply_markup(pricing_, group, item, price);
  }
  double hardware_unit(std::string_view name) const {
    return marked(markup_group_hardware, name, hardware_price(pricing_, p_, name));
  }
  // A name without an entry and an entry without a price both cost nothing.
  double install_price(std::string_view name) const {
    const std::optional<double>* found = lookup_hardware_price(pricing_.install, name);
    return found ? found->value_or(0) : 0;
  }

  // The accessories that come with `units` units of `of`, each added on its own.
  void add_accessories(QuoteLine& line, std::string_view of, double units) const {
    // An extra may name its owner as written or in translation. With 2 screws per handle at 0.5
    // each, one handle adds 1. Only hardware cost is added: accessories bring no installation work
    // and no accessories of their own.
    for (const Extra& e : pricing_.extras)
      if (e.of == of || translate(e.of) == of) line.hardware += e.per * units * hardware_unit(e.name);
  }

  std::optional<std::size_t> material_index(const std::string& label) const {
    for (std::size_t i = 0; i < material_labels_.size(); ++i)
      if (material_labels_[i] == label) return i;
    return std::nullopt;
  }

  // Picks the most specific rate that fits the hole. A rate that names a kind or a diameter must
  // match it; one that leaves either open fits any.
  double hole_price(const Hole& h, double thickness) const {
    // A hole whose direction lies mostly in the plane of the board is an edge hole, however deep.
    // The 0.01 tolerance makes a depth of 15.995 in a board of 16 a through hole.
    const HoleKind kind = std::abs(h.dir[2]) < 0.5          ? HoleKind::Edge
                          : h.depth >= thickness - 0.01 ? HoleKind::Through
                                                          : HoleKind::Blind;
    const HoleRate* best = nullptr;
    // Starting at -1 lets a rate with neither kind nor diameter, which scores 0, be chosen. The
    // strict comparison below keeps the first of equally specific rates.
    int best_given = -1;
    for (const HoleRate& r : pricing_.holes) {
      if (r.kind && *r.kind != kind) continue;
      if (r.diameter && !(std::abs(*r.diameter - h.diameter) < 0.05)) continue;
      const int given = (r.kind ? 1 : 0) + (r.diameter ? 1 : 0);
      if (given > best_given) {
        best = &r;
        best_given = given;
      }
    }
    return best ? best->price : pricing_.drilling;
  }

  void price_part(const BuiltPart& part) {
    const auto at = line_for(part.object);
    if (!at) return;
    QuoteLine& line = lines_[*at];
    const double area = area_m2(part);
    if (auto m = material_index(part.material)) {
      const Material& mat = p_.materials[*m];
      // With whole sheets the cost is known only after nesting, so just the area is noted here.
      if (pricing_.by_sheets) shares_.push_back({*m, *at, area});
      else line.materials += mat.coef * area * marked(markup_group_boards, mat.name, mat.price);
      add_accessories(line, mat.name, area);
    }
    // Facings are priced by area even when boards are bought by the sheet.
    for (const PartFacing& f : part.facings) {
      if (auto m = material_index(f.material)) {
        const Material& mat = p_.materials[*m];
        line.materials += mat.coef * area * marked(markup_group_boards, mat.name, mat.price);
      }
    }
    double edged = 0;
    for (const Edge& band : part.edges) {
      // Written as a negation so that a NaN thickness is skipped too.
      if (!(band.thickness > 0)) continue;
      // A band on a segment the outline does not have gets length 0 and so costs nothing.
      const double run = band.segment < part.segs.size() ? segment_length(part.segs[band.segment]) / 1000 : 0;
      edged += run;
      for (std::size_t e = 0; e < edge_labels_.size(); ++e) {
        if (edge_labels_[e] != band.material) continue;
        const EdgeMaterial& em = p_.edges[e];
        // A band of 0.6 m at price 5 costs 0.6 × 1.2 × 5 = 3.6, while the edging work below is
        // charged on the plain 0.6 m.
        line.materials += run * banding_factor * marked(markup_group_edges, em.name, em.price);
        break;
      }
    }
    double straight = 0, curved = 0;
    for (const Seg& s : part.segs) (std::holds_alternative<SegLine>(s) ? straight : curved) += segment_length(s) / 1000;
    double grooving = 0;
    for (const Groove& g : part.grooves)
      grooving += std::hypot(g.path[1][0] - g.path[0][0], g.path[1][1] - g.path[0][1]) / 1000;
    double holes = 0;
    for (const Hole& h : part.holes) holes += hole_price(h, part.thickness);
    // Without a rate of their own, curves are cut at the straight rate.
    const double curved_rate = pricing_.cutting_curved > 0 ? pricing_.cutting_curved : pricing_.cutting;
    line.work += straight * pricing_.cutting + curved * curved_rate + edged * pricing_.edging + holes +
                 grooving * pricing_.grooving;
  }

  double sets() const { return pricing_.sets == 0 ? 1.0 : static_cast<double>(pricing_.sets); }

  // Nests the parts of each material on sheets and divides the cost among the lines by board area.
  // Needs shares_ complete, so it runs after price_part has seen every part.
  void price_whole_sheets() {
    const std::size_t n = pricing_.sets == 0 ? 1 : pricing_.sets;
    for (std::size_t m = 0; m < p_.materials.size(); ++m) {
      const Material& mat = p_.materials[m];
      std::vector<const BuiltPart*> collected;
      for (const BuiltPart& part : parts_)
        if (part.material == material_labels_[m]) collected.push_back(&part);
      if (collected.empty()) continue;
      // Every set is nested unless that is too many parts; then one set stands for each of them.
      const bool every_set = n <= max_sheet_nest_parts / collected.size();
      const std::size_t copies = every_set ? n : 1;
      std::vector<NestItem> items;
      items.reserve(copies * collected.size());
      for (std::size_t c = 0; c < copies; ++c) {
        for (std::size_t i = 0; i < collected.size(); ++i) {
          const Pair cut = cut_size(*collected[i]);
          // The id packs set and part together, so id % collected.size() gives the part back
          // whichever set it came from.
          items.push_back({c * collected.size() + i, cut[0], cut[1], collected[i]->texture != Texture::Default});
        }
      }
      const SheetSpec sheet{mat.sheet[0], mat.sheet[1], mat.kerf.value_or(4), mat.trim.value_or(10)};
      const NestResult nested = nest_sheets(items, sheet);
      double unplaced = 0;
      for (std::uint64_t u : nested.unplaced) unplaced += area_m2(*collected[u % collected.size()]);
      const double price = marked(markup_group_boards, mat.name, mat.price);
      double q = 0;
      for (const BoardShare& s : shares_)
        if (s.material == m) q += s.area;
      // Keeps the division by q below from dividing by zero. It also skips a second material with
      // the same label: it collects the same parts, but their shares were noted under the first.
      if (!(q > 0)) continue;
      const double sheets = static_cast<double>(nested.sheets.size());
      // Whole sheets are charged without the usage factor; parts that fit on no sheet are priced
      // by area with it.
      const double all = sheets * sheet.length * sheet.width / 1e6 * price + unplaced * mat.coef * price;
      // This must be the cost of one set, since apply_sets multiplies by n. Four sets sharing one
      // sheet of 57.96 give 14.49 here and 57.96 in the end. If only one set was nested, its cost
      // already is that.
      const double cost = every_set ? all / static_cast<double>(n) : all;
      // Parts of 0.24 and 0.12 m² on that sheet pay 38.64 and 19.32.
      for (const BoardShare& s : shares_)
        if (s.material == m) lines_[s.line].materials += s.area * cost / q;
    }
  }

  void price_hardware_items() {
    std::vector<HardwareItem> items;
    collect_furniture(p_.objects, Frame{}, items);
    collect_cabinet_hardware(p_, items);
    for (const HardwareItem& item : items) {
      Id owner = item.furniture.id;
      // An owner that is not in the tree of objects, such as a cabinet, is looked up under its own
      // id.
      if (auto it = top_of_.find(owner); it != top_of_.end()) owner = it->second;
      const auto at = line_for(owner);
      if (!at) continue;
      const std::string& name = item.furniture.name;
      lines_[*at].hardware += hardware_unit(name);
      lines_[*at].work += install_price(name);
      add_accessories(lines_[*at], name, 1);
    }
  }

  void price_moldings() {
    for (const Molding& m : p_.moldings) {
      const auto at = line_for(m.id);
      if (!at) continue;
      const std::vector<double> runs = segment_runs(m);
      const double run = std::accumulate(runs.begin(), runs.end(), 0.0);
      double bought = run;
      if (m.piece > 0) {
        double pieces = 0;
        // Each run is bought in whole pieces of its own, at least one, and offcuts do not carry
        // over. Runs of 3000 and 1000 with pieces of 2500 take 2 + 1 pieces, 7500 in all, while
        // fitting is charged for 4000. The 1e-9 stops rounding noise in an exact multiple from
        // adding a piece.
        for (double r : runs) pieces += std::max(1.0, std::ceil(r / m.piece - 1e-9));
        bought = m.piece * pieces;
      }
      lines_[*at].hardware += bought / 1000 * hardware_unit(m.profile);
      lines_[*at].work += run / 1000 * install_price(m.profile);
    }
  }

  Status price_fasteners() {
    const std::vector<PlannedFastener> plan = VELK_TRY(plan_fastener_holes(p_, parts_));
    for (const PlannedFastener& f : plan) {
      // The joint's first part carries the whole cost of the fastener; an index beyond the parts
      // is passed over.
      if (f.joint.a >= parts_.size()) continue;
      const auto at = line_for(parts_[f.joint.a].object);
      if (!at) continue;
      std::vector<std::pair<std::string, std::uint32_t>> items = f.def.items;
      // A definition that lists no items is sold as one piece under its own name.
      if (items.empty()) items.push_back({f.def.name, 1});
      for (const auto& [name, count] : items) {
        // Two dowels per fastener at three positions make 6.
        const double k = static_cast<double>(count) * static_cast<double>(f.positions.size());
        lines_[*at].hardware += k * hardware_unit(name);
        lines_[*at].work += k * install_price(name);
        add_accessories(lines_[*at], name, k);
      }
    }
    return {};
  }

  // Turns amounts for one set into amounts for the order. The serial step with the highest `from`
  // not above n sets the work factor, whatever order the steps come in; on a tie the later one
  // wins. With steps at 1, 5 and 10 sets, 9 sets use the factor of step 5: 20 × 0.9 × 9 = 162.
  void apply_sets() {
    const double n = sets();
    double serial = 1;
    std::optional<std::uint32_t> from;
    for (const SerialStep& s : pricing_.serial) {
      if (s.from <= n && (!from || s.from >= *from)) {
        from = s.from;
        serial = s.work;
      }
    }
    for (QuoteLine& line : lines_) {
      double w = line.work;
      if (std::ranges::find(assembled_, line.object) != assembled_.end()) w += pricing_.assembly;
      // Assembly is already in the sum, so it is marked up too. Marking up before multiplying
      // means a fixed amount in the markup counts once per set.
      w = marked(markup_group_work, "", w);
      line.work = w * serial * n;
      line.materials *= n;
      line.hardware *= n;
      if (pricing_.sets >= 2) line.name = fmt::format("{} × {}", line.name, pricing_.sets);
    }
  }

  // The board area one part adds to a line, with indices into p_.materials and lines_.
  struct BoardShare {
    std::size_t material;
    std::size_t line;
    double area;
  };

  const Project& p_;
  const Pricing& pricing_;
  const std::vector<BuiltPart>& parts_;
  std::vector<std::string> material_labels_;
  std::vector<std::string> edge_labels_;
  std::vector<QuoteLine> lines_;
  std::unordered_map<Id, std::size_t> line_of_;  // the first line of each object
  std::unordered_map<Id, Id> top_of_;            // tree object → its top-level object
  std::vector<Id> assembled_;
  // Filled only when pricing by whole sheets, and for one set of parts.
  std::vector<BoardShare> shares_;
};

bool finite_totals(const QuoteTotals& t) {
  for (double v : {t.materials, t.hardware, t.work, t.subtotal, t.overhead, t.profit, t.tax, t.total})
    if (!std::isfinite(v)) return false;
  return true;
}

// Adding 0.0 turns a negative zero, as from rounding -0.4, into a plain zero.
double whole(double v) { return std::round(v) + 0.0; }

}  // namespace

Result<Quote> quote_project(const Project& project) {
  const std::vector<BuiltPart> parts = VELK_TRY(expand_parts(project));
  // The quote takes its own copy of the pricing and the order, so its totals can be worked out
  // later without the project.
  Quote quote{VELK_TRY(QuoteBuilder(project, parts).build()), project.pricing, project.order};
  for (const QuoteLine& line : quote.lines)
    if (!std::isfinite(line.materials) || !std::isfinite(line.hardware) || !std::isfinite(line.work))
      return fail(fmt::format(msg("the price of “{}” is not a finite number"), line.name));
  // Finite lines can still overflow here, through their sum or through huge percentages.
  if (!finite_totals(quote_totals(quote))) return fail(std::string(msg("the quote's totals are not finite numbers")));
  return quote;
}

// Each amount is rounded before the next is taken from it, so the printed figures add up exactly.
// Sums of 31, 1 and 15 give 47; 10 % overhead is 4.7, so 5; 20 % profit on 52 is 10; 12 % tax on
// 62 is 7; the total is 69.
QuoteTotals quote_totals(const Quote& quote) {
  QuoteTotals t;
  for (const QuoteLine& l : quote.lines) {
    t.materials += l.materials;
    t.hardware += l.hardware;
    t.work += l.work;
  }
  t.materials = whole(t.materials);
  t.hardware = whole(t.hardware);
  t.work = whole(t.work);
  t.subtotal = t.materials + t.hardware + t.work;
  const Pricing& p = quote.pricing;
  t.overhead = whole(p.overhead * t.subtotal / 100);
  t.profit = whole(p.profit * (t.subtotal + t.overhead) / 100);
  t.tax = whole(p.tax * (t.subtotal + t.overhead + t.profit) / 100);
  t.total = t.subtotal + t.overhead + t.profit + t.tax;
  return t;
}

std::vector<SpreadRow> spread_quote_totals(const Quote& quote) {
  const QuoteTotals t = quote_totals(quote);
  // Each column is apportioned separately, so a row's total need not equal its own sum with the
  // percentages applied.
  const auto m = apportion_rounded(quote.lines, [](const QuoteLine& l) { return l.materials; }, t.materials);
  const auto h = apportion_rounded(quote.lines, [](const QuoteLine& l) { return l.hardware; }, t.hardware);
  const auto w = apportion_rounded(quote.lines, [](const QuoteLine& l) { return l.work; }, t.work);
  const Pricing& p = quote.pricing;
  // The factor is the same for each line, so it leaves their proportions alone; t.total sets the
  // scale.
  const double raise = (1 + p.overhead / 100) * (1 + p.profit / 100) * (1 + p.tax / 100);
  const auto total = apportion_rounded(
      quote.lines, [raise](const QuoteLine& l) { return (l.materials + l.hardware + l.work) * raise; }, t.total);
  std::vector<SpreadRow> rows;
  for (std::size_t i = 0; i < quote.lines.size(); ++i) rows.push_back({m[i], h[i], w[i], m[i] + h[i] + w[i], total[i]});
  return rows;
}

std::vector<double> apportion_rounded(std::span<const double> values, double amount) {
  const std::size_t n = values.size();
  const double g = std::accumulate(values.begin(), values.end(), 0.0);
  std::vector<double> share(n, 0), floor(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // Values that cancel out or are all zero give no proportions to go by, so the shares become 0
    // instead of dividing by almost nothing.
    share[i] = std::abs(g) > 1e-9 ? values[i] * amount / g : 0;
    if (!std::isfinite(share[i])) share[i] = 0;
    floor[i] = std::floor(share[i]);
  }
  // For values 1, 1, 1 and amount 10 the shares of 3.33 are floored to 3, which leaves 1 to hand
  // out and gives 4, 3, 3.
  const double missing_d = std::round(amount - std::accumulate(floor.begin(), floor.end(), 0.0));
  std::int64_t missing = 0;
  // Converting a double outside the range of int64_t is undefined, so large values are clamped
  // just inside 2^63. NaN goes first because it would fail both comparisons and reach the cast.
  if (std::isnan(missing_d)) missing = 0;
  else if (missing_d >= 9.2e18) missing = std::numeric_limits<std::int64_t>::max();
  else if (missing_d <= -9.2e18) missing = std::numeric_limits<std::int64_t>::min();
  else missing = static_cast<std::int64_t>(missing_d);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Largest remainder first; the stable sort leaves equal remainders in line order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::strong_order(share[a] - floor[a], share[b] - floor[b]) > 0;
  });
  // At most two rounds over the values, so a huge remainder cannot keep the loop running. The
  // result may then fall short of the amount: values 0, 0 with amount 5 give 2, 2.
  for (std::size_t k = 0; missing > 0 && n > 0 && k < 2 * n; ++k, --missing) floor[order[k % n]] += 1;
  return floor;
}

std::vector<double> apportion_rounded(std::span<const QuoteLine> lines, const std::function<double(const QuoteLine&)>& key,
                                      double amount) {
  std::vector<double> values;
  values.reserve(lines.size());
  for (const QuoteLine& l : lines) values.push_back(key(l));
  return apportion_rounded(values, amount);
}

std::string format_money(double amount) {
  // Rounding comes before the sign is chosen, so -0.4 becomes "0" without a minus.
  const double r = std::round(amount);
  const std::string digits = fixed_text(std::abs(r), 0);
  std::string out = r < 0 ? "-" : "";
  for (std::size_t j = 0; j < digits.size(); ++j) {
    // A space goes in wherever a multiple of three digits is left, except in front: "1234567" is
    // split before the 2 and the 5.
    if (j >= 1 && (digits.size() - j) % 3 == 0) out += "\u2009";
    out += digits[j];
  }
  return out;
}

}  // namespace velk
