#pragma once
// Unit prices of hardware by name and the user's markups on boards, edge bandings, hardware and
// work. The price list may have been typed in another language than the one names are shown in,
// so both lookups also accept a key whose translation is the name looked up.
#include <optional>
#include <string_view>

#include "core/model/pricing.h"
#include "core/model/project.h"

namespace velk {

// The groups a markup can name besides single items.
inline constexpr std::string_view markup_group_boards = "boards";
inline constexpr std::string_view markup_group_edges = "edges";
inline constexpr std::string_view markup_group_hardware = "hardware";
inline constexpr std::string_view markup_group_work = "work";

// The stored value of the entry for `name`: the exact key, else the first key in key order whose
// translation is `name`. Null when there is no such entry; an entry without a price is still a
// hit and points at its empty value.
const std::optional<double>* lookup_hardware_price(const PriceMap& hardware, std::string_view name);

// The price list's price (an entry without a price costs 0), else the price of the fastener
// definition of that name, else 0.
double hardware_price(const Pricing& pricing, const Project& project, std::string_view name);

// price × factor + add of the first markup for the item (by name, or by translated name when the
// item has one), else of the first markup for the group; the price unchanged when neither exists.
double apply_markup(const Pricing& pricing, std::string_view group, std::string_view item, double price);

}  // namespace velk
