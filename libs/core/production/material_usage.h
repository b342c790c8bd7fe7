#pragma once
// What a job needs bought: square metres of every board and facing, metres of every edge banding
// and molding profile, pieces of every hardware item, each raised by its usage factor and rounded
// up to what can be bought, with unit prices and weights from the project's catalogue.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/parts/built_part.h"
#include "core/production/job.h"

namespace velk {

inline constexpr std::string_view unit_square_metres = "m²";
inline constexpr std::string_view unit_metres = "m";
inline constexpr std::string_view unit_pieces = "pcs";

struct UsageRow {
  std::string name;  // a material label, a hardware name or a molding profile
  std::string unit;  // "m²", "m" or "pcs"
  double factor = 1;
  double quantity = 0;  // to buy, in `unit`
  double net = 0;       // what the model uses, before the factor
  double price = 0;     // per unit; 0 when none is known
  double weight = 0;    // kg; boards and facings only
  bool operator==(const UsageRow&) const = default;
};

// The board, facing and banding rows of `parts`, factor applied, sorted by name byte for byte.
std::vector<UsageRow> usage_rows(std::span<const PartBody> parts, const Job& job, double default_factor);

// The rows of the whole job: boards, facings and banding by name, then the hardware in the job's
// order, then the moldings by profile; priced from the project (a Bazis model has no prices).
std::vector<UsageRow> material_usage(const Job& job, double default_factor);

}  // namespace velk
