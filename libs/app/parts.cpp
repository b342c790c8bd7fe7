#include "app/parts.h"

#include <utility>

#include "core/check/model_check.h"
#include "core/parts/expand/expand_parts.h"

namespace velk {

void refresh_parts(App& app, std::optional<std::vector<BuiltPart>> prebuilt) {
  Document& d = active_document(app);
  Result<std::vector<BuiltPart>> built = prebuilt ? Result<std::vector<BuiltPart>>(std::move(*prebuilt))
                                       : d.history ? expand_parts(d.history->project)
                                                   : job_parts(d.job);
  if (d.history) remake_project_job(d.job, d.history->project, built);
  if (built) {
    app.built_parts = {std::make_shared<const std::vector<BuiltPart>>(std::move(*built)), std::nullopt};
  } else {
    app.built_parts = {std::make_shared<const std::vector<BuiltPart>>(), std::move(built.error())};
  }
  ++app.parts_revision;
}

void run_model_check(App& app) {
  const Document& d = active_document(app);
  Result<std::vector<Issue>> findings = check_model(d.history ? d.history->project : job_to_project(d.job));
  if (findings) {
    app.check_findings = std::move(*findings);
  } else {
    app.window_message = std::move(findings.error());
  }
}

}  // namespace velk
