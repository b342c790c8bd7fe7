/*
 * Adds up what a job's parts use, by material and unit, and turns the net amounts into amounts to
 * buy. Part rows are tallied, given their waste factor and sorted by name; hardware rows follow,
 * then prices are filled in from the project. Moldings come last and bring their own price, since
 * they are added after the pricing loop. Without a project, prices and weights stay 0 and there
 * are no moldings.
 */
#include "core/production/material_usage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/geometry/segments.h"
#include "core/production/hardware_prices.h"
#include "core/production/offcuts.h"

namespace velk {

namespace {

// Rows keep the order in which they were first seen; the index maps a key to a row's place. `take`
// moves the rows out, so it must be the last call.
class UsageTally {
 public:
  void add(const std::string& name, std::string_view unit, double amount) {
    // The zero byte keeps name and unit apart, so two different pairs cannot join into one key.
    auto [at, fresh] = index_.try_emplace(name + '\0' + std::string(unit), rows_.size());
    if (fresh) rows_.push_back({name, std::string(unit), 1, 0, 0, 0, 0});
    rows_[at->second].net += amount;
  }
  std::vector<UsageRow> take() { return std::move(rows_); }

 private:
  std::vector<UsageRow> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

double round6(double v) { return std::round(v * 1e6) / 1e6; }

// Metres round up to whole ones, other units to tenths: a net 2.31 m² at factor 1.1 is 2.541,
// bought as 2.6. The 1e-9 keeps floating-point noise just above a step from buying another.
double bought_quantity(const UsageRow& r) {
  if (r.unit == unit_metres) return round6(std::ceil(r.net * r.factor - 1e-9));
  return round6(std::ceil(r.net * r.factor / 0.1 - 1e-9) * 0.1);
}

// The rows of any list of bodies: a span of them, or a job's parts however it holds them.
template <class Bodies>
std::vector<UsageRow> rows_of_bodies(const Bodies& parts, const Job& job, double default_factor) {
  UsageTally tally;
  for (const PartBody& part : parts) {
    const double area = part.size[0] * part.size[1] / 1e6;
    tally.add(part.material, unit_square_metres, area);
    for (const PartFacing& f : part.facings) tally.add(f.material, unit_square_metres, area);
    for (const Edge& band : part.edges) {
      if (!(band.thickness > 0)) continue;
      // A band whose segment does not exist adds no length, yet its material still gets a row.
      const double run = band.segment < part.segs.size() ? segment_length(part.segs[band.segment]) / 1000 : 0;
      tally.add(band.material, unit_metres, run);
    }
  }
  std::vector<UsageRow> rows = tally.take();
  for (UsageRow& r : rows) {
    const std::string_view base = material_name_of(r.name);
    r.factor = default_factor;
    if (job.project) {
      for (const Material& m : job.project->materials) {
        if (m.name == base) {
          r.factor = m.coef;
          break;
        }
      }
    }
    r.quantity = bought_quantity(r);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const UsageRow& a, const UsageRow& b) { return a.name < b.name; });
  return rows;
}

}  // namespace

std::vector<UsageRow> usage_rows(std::span<const PartBody> parts, const Job& job, double default_factor) {
  return rows_of_bodies(parts, job, default_factor);
}

std::vector<UsageRow> material_usage(const Job& job, double default_factor) {
  std::vector<UsageRow> rows = rows_of_bodies(job.parts, job, default_factor);
  for (const HardwareRow& h : job_hardware(job)) {
    const double count = static_cast<double>(h.count);
    rows.push_back({h.name, std::string(unit_pieces), 1, count, count, 0, 0});
  }
  if (!job.project) return rows;
  const Project& p = *job.project;
  for (UsageRow& r : rows) {
    if (r.unit == unit_square_metres) {
      for (const Material& m : p.materials) {
        // Prices match on name and article together, while the factor above matches on the name
        // alone.
        if (material_text_of(m.name, m.article) != r.name) continue;
        r.price = m.price;
        r.weight = r.net * m.weight;
        break;
      }
    } else if (r.unit == unit_metres) {
      for (const EdgeMaterial& e : p.edges) {
        if (material_text_of(e.name, e.article) != r.name) continue;
        r.price = e.price;
        break;
      }
    } else {
      r.price = hardware_price(p.pricing, p, r.name);
    }
  }
  struct Group {
    std::string profile;
    double run = 0, bought = 0;
  };
  std::vector<Group> groups;
  for (const Molding& m : p.moldings) {
    auto g = std::ranges::find(groups, m.profile, &Group::profile);
    if (g == groups.end()) g = groups.insert(groups.end(), Group{m.profile});
    double run = 0, pieces = 0;
    for (std::size_t i = 1; i < m.path.size(); ++i) {
      const double dx = m.path[i][0] - m.path[i - 1][0];
      const double dz = m.path[i][2] - m.path[i - 1][2];
      const double seg = std::sqrt(dx * dx + dz * dz);
      run += seg;
      // Each segment is cut from its own whole pieces, at least one: 3000 with pieces of 2400
      // takes two, so 4.8 m is bought for a run of 3 m.
      if (m.piece > 0) pieces += std::max(1.0, std::ceil(seg / m.piece - 1e-9));
    }
    g->run += run / 1000;
    g->bought += (m.piece > 0 ? m.piece * pieces : run) / 1000;
  }
  for (const Group& g : groups)
    rows.push_back({g.profile, std::string(unit_metres), g.run > 0 ? g.bought / g.run : 1, g.bought, g.run,
                    hardware_price(p.pricing, p, g.profile), 0});
  return rows;
}

}  // namespace velk
