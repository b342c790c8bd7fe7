#pragma once
// Opens `project` in the App's active document as a file would, with its job and parts built.
#include <utility>

#include "app/app.h"
#include "app/parts.h"
#include "core/production/job.h"

namespace velk::test {

inline void open_project(App& app, Project project) {
  Document& d = active_document(app);
  d.history = ProjectHistory{.project = project};
  d.job = project_job(std::move(project));
  refresh_parts(app);
}

}  // namespace velk::test
