/*
 * Default checks compare against a freshly constructed section, so new fields count once == covers
 * them.
 */
#include "core/model/order.h"
#include "core/model/pricing.h"
#include "core/model/room.h"

namespace velk {

bool pricing_is_default(const Pricing& p) { return p == Pricing{}; }

bool order_is_default(const Order& o) { return o == Order{}; }

bool room_eq(const Room& a, const Room& b) { return a == b; }

}  // namespace velk
