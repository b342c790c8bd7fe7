/*
 * Works out what the window's lists and ruler show: the order rows that pass a search and a state,
 * a numbered name not yet in use, and the distance labels per axis. The row filter copies the rows
 * whose indices `order_row_indices` finds, so both keep the same rule and order.
 */
#include "app/list_filters.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/util/number_text.h"
#include "core/util/utf8.h"

namespace velk {

namespace {
// `lowered` must already be in lower case; only the texts are folded here.
bool any_holds(std::initializer_list<std::string_view> texts, std::string_view lowered) {
  return std::ranges::any_of(texts, [&](std::string_view t) { return utf8_to_lower(t).find(lowered) != std::string::npos; });
}

// Anything smaller would round to 0.0 at one decimal.
constexpr double least_ruler_difference = 0.05;
}  // namespace

std::vector<std::size_t> order_row_indices(std::span<const OrderRow> rows, std::string_view search,
                                           const std::optional<std::string>& state) {
  const std::string lowered = utf8_to_lower(search);
  std::vector<std::size_t> passed;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Order& o = rows[i].order;
    if (!lowered.empty() && !any_holds({rows[i].project_name, o.client, o.phone, o.number}, lowered)) continue;
    // Only the latest state counts, and an order without states matches none.
    if (state && (o.states.empty() || o.states.back().state != *state)) continue;
    passed.push_back(i);
  }
  return passed;
}

std::vector<OrderRow> order_row_filter(std::span<const OrderRow> rows, std::string_view search,
                                       const std::optional<std::string>& state) {
  std::vector<OrderRow> passed;
  for (const std::size_t i : order_row_indices(rows, search, state)) passed.push_back(rows[i]);
  return passed;
}

std::string next_free_name(std::string_view base, std::span<const std::string> names_in_use) {
  // Counting starts at 2, as the bare `base` stands for the first.
  for (std::uint64_t n = 2;; ++n) {
    std::string candidate = fmt::format("{} ({})", base, n);
    if (std::ranges::find(names_in_use, candidate) == names_in_use.end()) return candidate;
  }
}

std::vector<std::string> ruler_axis_items(double dx, double dy, double dz) {
  std::vector<std::string> items;
  const struct {
    char axis;
    double difference;
  } axes[] = {{'X', dx}, {'Y', dy}, {'Z', dz}};
  for (const auto& [axis, difference] : axes) {
    const double size = std::abs(difference);
    // Not finite: no distance to show.
    if (!(size >= least_ruler_difference) || !std::isfinite(size)) continue;
    // Rounding comes before the choice of decimals: 11.96 becomes 120 tenths and shows as 12,
    // while 12.34 shows as 12.3.
    const double tenths = std::round(size * 10);
    const int decimals = std::fmod(tenths, 10) == 0 ? 0 : 1;
    items.push_back(fmt::format("Δ{} {}", axis, fixed_text(tenths / 10, decimals)));
  }
  return items;
}

}  // namespace velk
