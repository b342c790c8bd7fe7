#include "app/production/usage_totals_worker.h"

#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/production/production_state.h"
#include "app/project_tab.h"

namespace velk {

std::optional<UsageTotals> current_usage_totals(const App& app) {
  const std::optional<UsageTotalsMade>& made = app.production->usage_totals.made;
  if (!made || made->parts_revision != app.parts_revision) return std::nullopt;
  return made->totals;
}

void usage_totals_step(App& app) {
  UsageTotalsState& state = app.production->usage_totals;
  if (state.pending) {
    if (std::optional<UsageTotalsMade> made = state.pending->try_receive()) {
      state.made = std::move(*made);
      state.pending.reset();
    } else if (state.pending->is_closed()) {
      state.pending.reset();
    }
  }
  if (current_usage_totals(app)) return;
  const std::uint64_t revision = app.parts_revision;
  if (state.pending && state.pending_revision == revision) return;
  if (state.pending) state.pending->close();  // counting for parts that are gone
  state.pending.reset();
  const Document& document = active_document(app);
  if (document.job.parts.size() < worker_usage_totals_parts) {
    state.made = UsageTotalsMade{revision, document_usage_totals(document)};
    return;
  }
  auto channel = std::make_shared<UsageTotalsChannel>();
  // The job shares the window's parts; the worker counts the hardware from them itself, without
  // the document's store of kept builds, which only this thread may use.
  try {
    app.workers.start([channel, revision, job = document.job, wake = app.wake_frame] {
      if (channel->send({revision, job_usage_totals(job)})) wake();
    });
  } catch (const std::system_error&) {
    state.made = UsageTotalsMade{revision, document_usage_totals(document)};
    return;
  }
  state.pending = std::move(channel);
  state.pending_revision = revision;
}

}  // namespace velk
