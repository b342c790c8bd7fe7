#pragma once
// The Project tab's totals line (the price and weight of what the job needs bought), counted on a
// worker once per parts revision: counting walks every part and the hardware of every unit, too
// much for a frame of a large project.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/i18n/number_format.h"
#include "core/util/channel.h"

namespace velk {

struct App;
struct WindowRequests;

struct UsageTotalsMade {
  std::uint64_t parts_revision = 0;  // the window's (App::parts_revision) it was counted for
  UsageTotals totals;
};
using UsageTotalsChannel = Channel<UsageTotalsMade>;

struct UsageTotalsState {
  std::optional<UsageTotalsMade> made;          // the last totals counted
  std::shared_ptr<UsageTotalsChannel> pending;  // the worker counting the next
  std::uint64_t pending_revision = 0;
};

// The active document's totals as its parts are now; none while they are being counted.
std::optional<UsageTotals> current_usage_totals(const App& app);

// The frame's step: takes in the worker's totals without waiting; totals already out of date ask
// for a frame, whose drawing asks for them again.
void take_usage_totals(App& app, WindowRequests& requests);

namespace intent {
// The Project tab shows and its totals are out of date: a worker counts them, unless one is
// counting them for these parts already.
struct CountUsageTotals {
  bool operator==(const CountUsageTotals&) const = default;
};
void apply_intent(App& app, const CountUsageTotals& intent);
}  // namespace intent

}  // namespace velk
