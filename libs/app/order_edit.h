#pragma once
// The order card's working copy, tied to the document it was copied from.
#include <cstdint>

#include "core/model/order.h"

namespace velk {

struct OrderEdit {
  Order order;
  std::uint64_t document_serial = 0;  // the document whose order this is a copy of
  bool operator==(const OrderEdit&) const = default;
};

}  // namespace velk
