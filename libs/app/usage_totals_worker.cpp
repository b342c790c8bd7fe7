/*
 * Keeps the job's usage totals off the interface thread and tied to the parts revision they were
 * counted for. An intent starts a worker, which sends its result through a channel; a frame step
 * moves that result into the shared state, and readers get it only while its revision equals the
 * app's.
 */
#include "app/usage_totals_worker.h"

#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/frame_logic.h"
#include "app/production_state.h"
#include "app/project_tab.h"

namespace velk {

std::optional<UsageTotals> current_usage_totals(const App& app) {
  const std::optional<UsageTotalsMade>& made = app.production->usage_totals.made;
  if (!made || made->parts_revision != app.parts_revision) return std::nullopt;
  return made->totals;
}

void take_usage_totals(App& app, WindowRequests& requests) {
  UsageTotalsState& state = app.production->usage_totals;
  if (!state.pending) return;
  if (std::optional<UsageTotalsMade> made = state.pending->try_receive()) {
    // A result for an older revision is stored too: current_usage_totals hides it by comparing
    // revisions, and the repaint below, asked for with no delay, leads to a new count.
    state.made = std::move(*made);
    state.pending.reset();
    if (state.made->parts_revision != app.parts_revision) requests.repaint(std::chrono::steady_clock::duration::zero());
    return;
  }
  if (state.pending->is_closed()) state.pending.reset();
}

void intent::apply_intent(App& app, const CountUsageTotals&) {
  if (current_usage_totals(app)) return;
  UsageTotalsState& state = app.production->usage_totals;
  if (state.pending && state.pending_revision == app.parts_revision) return;
  if (state.pending) state.pending->close();  // counted for parts that are gone
  auto channel = std::make_shared<UsageTotalsChannel>();
  const std::uint64_t revision = app.parts_revision;
  // The job shares the window's parts; the worker counts the hardware from them itself, without
  // the document's store of kept builds, which only this thread may use.
  try {
    app.workers.start([channel, revision, job = active_document(app).job, wake = app.wake_frame] {
      if (channel->send({revision, job_usage_totals(job)})) wake();
    });
  } catch (const std::system_error&) {
    // The count runs here instead, so the totals are ready on return and no channel is left that
    // nobody would send to.
    state.pending.reset();
    state.made = UsageTotalsMade{revision, document_usage_totals(active_document(app))};
    return;
  }
  state.pending = std::move(channel);
  state.pending_revision = revision;
}

}  // namespace velk
