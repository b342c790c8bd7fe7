#pragma once
// The order card's working copy, tied to the document it was copied from, and what the card's
// rows hold between frames: the state picked, the service and the payment being typed, and the
// money figures of the last project revision they were worked out for.
#include <cstdint>
#include <optional>
#include <string>

#include "core/design/order_sums.h"
#include "core/model/order.h"

namespace velk {

struct OrderEdit {
  Order order;
  std::uint64_t document_serial = 0;  // the document whose order this is a copy of
  bool operator==(const OrderEdit&) const = default;
};

struct NewService {
  std::string name;
  double price = 0;
  double qty = 1;
  bool percent = false;
  bool operator==(const NewService&) const = default;
};

struct NewPayment {
  std::string date;
  std::string kind;
  double amount = 0;
  std::string note;
  bool operator==(const NewPayment&) const = default;
};

// The sum is worked out at most once per parts revision and document; absent when the quote fails.
struct OrderSumCache {
  std::uint64_t revision = 0;
  std::uint64_t document_serial = 0;
  std::optional<OrderSum> sum;
  bool operator==(const OrderSumCache&) const = default;
};

// Kept while the program runs, across closing the card.
struct OrderCardInputs {
  std::string state_choice;  // an English key of order_states, empty until one is picked
  NewService new_service;
  NewPayment new_payment;
  std::optional<OrderSumCache> sum_cache;
  bool operator==(const OrderCardInputs&) const = default;
};

}  // namespace velk
