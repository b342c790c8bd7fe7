#pragma once
// The model sent to the document server for what the user has open.
#include <filesystem>
#include <optional>

#include "account/render.h"
#include "core/production/job.h"
#include "core/util/result.h"

namespace velk {

// An own project is sent whole. A Bazis model goes byte for byte as its file holds it, read again
// from `path` ("{path}: {text}" when that fails); without a path, or when the path names a project
// file, it goes as the project made from it.
Result<Model> build_render_model(const Job& job, const std::optional<std::filesystem::path>& path);

}  // namespace velk
