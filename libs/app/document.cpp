/*
 * Makes the empty document of a fresh tab, names a document with or without a project of its own,
 * and tells whether an opened file may take its tab over.
 */
#include "app/document.h"

#include "core/i18n/message.h"
#include "core/i18n/translate.h"
#include "core/io/project_files/project_file.h"

namespace velk {

Document new_document() {
  const std::string name = translate(msg("New project"));
  Document d;
  d.history = ProjectHistory{.project = new_project(name)};
  d.job = project_job(new_project(name));
  return d;
}

std::string document_name(const Document& document) {
  return document.history ? document.history->project.name : document.job.name;
}

bool is_untouched_new_project(const Document& document) {
  // A document that has a file path never counts, even when its project is empty.
  if (document.changed || document.file_path || !document.history) return false;
  const Project& p = document.history->project;
  return p.materials.empty() && p.cabinets.empty() && p.countertops.empty() && p.corners.empty() && p.objects.empty();
}

}  // namespace velk
