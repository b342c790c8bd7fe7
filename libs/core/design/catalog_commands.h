#pragma once
// The company catalogue file: the project's materials, edge bandings and prices written out, and
// taken in again (known names updated in place, new ones added). The path is used as given.
#include <string_view>

#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/result.h"

namespace velk {

// catalog.save {path} → {materials, edges}: the file is written whole or not at all.
Result<json::Value> save_catalog(Project& project, std::string_view name, const json::Value& params);

// catalog.load {path}: a file of another format is refused before anything changes; hardware
// prices the file does not name are kept.
Result<json::Value> load_catalog(Project& project, std::string_view name, const json::Value& params);

}  // namespace velk
