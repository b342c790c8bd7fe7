/*
 * Finds the unit price of hardware by name and applies the user's markups to a price.
 * hardware_price asks the price list through lookup_hardware_price before it turns to fastener
 * definitions. Keys are translated at each call, so results follow the current language.
 */
#include "core/production/hardware_prices.h"

#include "core/i18n/translate.h"
#include "core/model/queries.h"

namespace velk {

// The result points into the map passed in, so it must not outlive that map or the entry.
const std::optional<double>* lookup_hardware_price(const PriceMap& hardware, std::string_view name) {
  if (auto exact = hardware.find(std::string(name)); exact != hardware.end()) return &exact->second;
  // Translated each time: the language may have changed since the last call.
  for (const auto& [key, price] : hardware)
    if (translate(key) == name) return &price;
  return nullptr;
}

double hardware_price(const Pricing& pricing, const Project& project, std::string_view name) {
  if (const std::optional<double>* listed = lookup_hardware_price(pricing.hardware, name))
    return listed->value_or(0);
  if (auto def = find_fastener_def(project, name)) return def->price;
  return 0;
}

double apply_markup(const Pricing& pricing, std::string_view group, std::string_view item, double price) {
  const Markup* found = nullptr;
  for (const Markup& m : pricing.markups) {
    // An empty item can match only an empty `of`.
    if (m.of == item || (!item.empty() && translate(m.of) == item)) {
      found = &m;
      break;
    }
  }
  if (!found) {
    for (const Markup& m : pricing.markups) {
      if (m.of == group) {
        found = &m;
        break;
      }
    }
  }
  // With factor 1.2 and add 1, a price of 10 becomes 13.
  return found ? price * found->factor + found->add : price;
}

}  // namespace velk
