#include "core/io/units/run_records_json.h"
#include "core/io/units/run_records_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::RunMolding);
VELK_JSON_INSTANTIATE_RECORD(velk::RunVisor);
VELK_JSON_INSTANTIATE_RECORD(velk::RunCutout);

namespace velk {

Result<RunMolding> deserialize_run_molding(const json::Value& v) { return json::from_json<RunMolding>(v); }
Result<RunVisor> deserialize_run_visor(const json::Value& v) { return json::from_json<RunVisor>(v); }
Result<RunCutout> deserialize_run_cutout(const json::Value& v) { return json::from_json<RunCutout>(v); }

}  // namespace velk
