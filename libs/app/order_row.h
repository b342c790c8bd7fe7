#pragma once
// One row of the Orders window: a project file of the orders folder as the table shows it.
#include <filesystem>
#include <optional>
#include <string>

#include "core/design/order_sums.h"
#include "core/model/order.h"

namespace velk {

struct OrderRow {
  std::optional<OrderSum> sum;  // none when the project's quote fails
  std::filesystem::path path;
  std::string project_name;
  Order order;
  bool operator==(const OrderRow&) const = default;
};

}  // namespace velk
