#pragma once
// Prices for the estimate and the quote.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/cabinet.h"

namespace velk {

enum class HoleKind { Blind, Through, Edge };

struct HoleRate {
  std::optional<HoleKind> kind;
  std::optional<double> diameter;
  double price = 0;
  bool operator==(const HoleRate&) const = default;
};

struct Extra {
  std::string of;
  std::string name;
  double per = 0;
  bool operator==(const Extra&) const = default;
};

struct SerialStep {
  std::uint32_t from = 0;  // number of sets from which the step applies
  double work = 0;         // work factor
  bool operator==(const SerialStep&) const = default;
};

// A marked-up price is price * factor + add.
struct Markup {
  std::string of;  // an item name, a group name or the empty text
  double factor = 1;
  double add = 0;
  bool operator==(const Markup&) const = default;
};

// A model line a kitchen can be built from.
struct Collection {
  std::string name;
  std::optional<std::string> material;
  std::optional<std::string> door_material;
  std::optional<std::string> edge;
  std::optional<std::string> door_edge;
  std::optional<std::string> back;
  std::optional<std::string> countertop;
  std::optional<Handle> handle;
  bool operator==(const Collection&) const = default;
};

// Maps keep their keys in byte order; a null price marks a piece without a price.
using PriceMap = std::map<std::string, std::optional<double>>;

struct Pricing {
  std::string currency;
  std::string firm;
  PriceMap hardware;
  double cutting = 0;
  double edging = 0;
  double drilling = 0;
  double grooving = 0;
  double assembly = 0;
  double overhead = 0;  // percent, applied first
  double profit = 0;    // percent, applied next
  double tax = 0;       // percent, applied last
  std::vector<HoleRate> holes;
  double cutting_curved = 0;
  PriceMap install;
  std::vector<Extra> extras;
  bool by_sheets = false;
  std::uint32_t sets = 0;
  std::vector<SerialStep> serial;
  std::vector<Markup> markups;
  std::vector<Collection> collections;
  bool operator==(const Pricing&) const = default;
};

// True when the pricing holds nothing but its defaults (the project file then leaves it out).
bool pricing_is_default(const Pricing& p);

}  // namespace velk
