#pragma once
// Opening a file as a job: an own project by its extension, anything else as a Bazis model.
#include <filesystem>

#include "core/production/job.h"
#include "core/util/result.h"

namespace velk {

// Reads a regular file of at most 1 GiB. A project file must be UTF-8 ("{path}: not UTF-8") and
// readable as a project (its reader's message as it is); a project that does not build still
// opens, without parts. Read failures are "{path}: {text}".
Result<Job> open_job(const std::filesystem::path& path);

}  // namespace velk
