#pragma once
// The JSON forms of kitchen.run's decor and cut-out parameters. They are read (object or array
// form) from a JSON value; the writers serve tests and replies that echo them.
#include <string_view>
#include <tuple>

#include "core/io/units/run_records.h"
#include "core/json/json.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::RunMolding);
VELK_JSON_EXTERN_RECORD(velk::RunVisor);
VELK_JSON_EXTERN_RECORD(velk::RunCutout);

namespace velk {

// Each reads the record from a JSON value: an object by its keys, an array by position.
Result<RunMolding> deserialize_run_molding(const json::Value& v);
Result<RunVisor> deserialize_run_visor(const json::Value& v);
Result<RunCutout> deserialize_run_cutout(const json::Value& v);

}  // namespace velk
