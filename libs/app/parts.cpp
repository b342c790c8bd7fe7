#include "app/parts.h"

#include <system_error>
#include <thread>
#include <utility>

#include "app/app.h"
#include "core/check/model_check.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {

namespace {

Result<std::vector<BuiltPart>> document_parts(Document& d) {
  if (!d.history) return job_parts(d.job);
  const UsePartsStore use(d.history->parts);
  return expand_parts(d.history->project);
}

}  // namespace

void refresh_parts(App& app, std::optional<std::vector<BuiltPart>> prebuilt) {
  Document& d = active_document(app);
  Result<std::vector<BuiltPart>> built =
      prebuilt ? Result<std::vector<BuiltPart>>(std::move(*prebuilt)) : document_parts(d);
  if (built) {
    refresh_parts(app, std::make_shared<const std::vector<BuiltPart>>(std::move(*built)));
    return;
  }
  app.built_parts = {std::make_shared<const std::vector<BuiltPart>>(), std::move(built.error())};
  if (d.history) reshare_project_job(d.job, d.history->project, nullptr);
  ++app.parts_revision;
}

void refresh_parts(App& app, std::shared_ptr<const std::vector<BuiltPart>> prebuilt) {
  Document& d = active_document(app);
  app.built_parts = {std::move(prebuilt), std::nullopt};
  // The document's job shares the parts the window keeps: an edit copies none of them for it, and
  // its hardware is counted when something reads it.
  if (d.history) reshare_project_job(d.job, d.history->project, app.built_parts.parts);
  ++app.parts_revision;
}

namespace {

Project checked_project(const Document& d) { return d.history ? d.history->project : job_to_project(d.job); }

// By reference: g++ 12 at -O3 takes a moved-into copy of the answer for one that may be uninitialized.
void store_model_check(App& app, Result<std::vector<Issue>>&& findings) {
  if (findings) {
    app.check_findings = std::move(*findings);
  } else {
    app.window_message = std::move(findings.error());
  }
}

}  // namespace

void run_model_check(App& app) {
  Document& d = active_document(app);
  // On this thread the check finds the document's parts as its last build kept them.
  std::optional<UsePartsStore> use;
  if (d.history) use.emplace(d.history->parts);
  store_model_check(app, check_model(checked_project(d)));
}

void start_model_check(App& app) {
  if (app.model_check) app.model_check->close();  // its answer is not wanted any more
  app.model_check.reset();
  Document& d = active_document(app);
  if (d.serial == 0) d.serial = ++app.last_document_serial;
  auto channel = std::make_shared<ModelCheckChannel>();
  try {
    app.workers.start([channel, serial = d.serial, project = checked_project(d), wake = app.wake_frame] {
      if (channel->send({serial, check_model(project)})) wake();
    });
  } catch (const std::system_error&) {
    run_model_check(app);
    return;
  }
  app.model_check = std::move(channel);
}

void take_model_check(App& app) {
  if (!app.model_check) return;
  std::optional<ModelCheckAnswer> answer = app.model_check->try_receive();
  if (!answer) return;
  app.model_check.reset();
  if (answer->serial != active_document(app).serial) return;
  store_model_check(app, std::move(answer->findings));
}

}  // namespace velk
