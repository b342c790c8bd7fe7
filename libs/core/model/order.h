#pragma once
// The order card.
#include <string>
#include <vector>

namespace velk {

struct Service {
  std::string name;
  double price = 0;
  double qty = 1;
  bool percent = false;  // price is a percentage of the units total
  bool operator==(const Service&) const = default;
};

struct Payment {
  double amount = 0;  // never exactly 0
  std::string date;
  std::string kind;
  std::string note;
  bool operator==(const Payment&) const = default;
};

struct State {
  std::string state;
  std::string date;
  bool operator==(const State&) const = default;
};

struct Order {
  std::string number;
  std::string client;
  std::string phone;
  std::string address;
  std::string manager;
  std::string accepted;
  std::string due;
  std::string note;
  double discount = 0;          // money, not negative
  double discount_percent = 0;  // of the units total, 0 to 100
  std::vector<Service> services;
  std::vector<Payment> payments;
  std::vector<State> states;
  bool operator==(const Order&) const = default;
};

// True when the order holds nothing but its defaults (the project file then leaves it out).
bool order_is_default(const Order& o);

}  // namespace velk
