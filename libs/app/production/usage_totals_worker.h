#pragma once
// The Project tab's totals line (the price and weight of what the job needs bought), counted once
// per parts revision, on a worker for a large job: counting walks every part and the hardware of
// every unit, too much for a frame of a large project.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/i18n/number_format.h"
#include "core/util/channel.h"

namespace velk {

struct App;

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

// A job of fewer parts than this has its totals counted at once, in the frame's step.
inline constexpr std::size_t worker_usage_totals_parts = 500;

// The active document's totals as its parts are now; none while they are being counted.
std::optional<UsageTotals> current_usage_totals(const App& app);

// The frame's step, before drawing: takes in the worker's totals without waiting, and when the
// totals are out of date counts a small job's at once or starts a worker for a larger one (unless
// one counts them for these parts already; one counting for parts that are gone is dropped).
void usage_totals_step(App& app);

}  // namespace velk
