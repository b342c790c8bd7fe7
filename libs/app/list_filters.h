#pragma once
// Small helpers of the side windows, the project panel and the views: the orders list's filter,
// a free name for a new material or edge banding, and the ruler's per-axis texts.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/order_row.h"

namespace velk {

// The rows whose project, customer, phone or order number holds the search text (both in lower
// case; an empty text lets every row through) and, with a state chosen, whose newest state entry
// is exactly that state; in their order.
std::vector<OrderRow> order_row_filter(std::span<const OrderRow> rows, std::string_view search,
                                       const std::optional<std::string>& state);
// The same rows by their positions, for a window that shows them every frame without copies.
std::vector<std::size_t> order_row_indices(std::span<const OrderRow> rows, std::string_view search,
                                           const std::optional<std::string>& state);

// "{base} (2)", "{base} (3)", …: the first that no name in use equals.
std::string next_free_name(std::string_view base, std::span<const std::string> names_in_use);

// "ΔX 12.5", "ΔY 3", "ΔZ 600" for each axis whose difference is at least 0.05 mm, rounded to a tenth.
std::vector<std::string> ruler_axis_items(double dx, double dy, double dz);

}  // namespace velk
