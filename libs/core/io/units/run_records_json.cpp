/*
 * Ties the profile run, visor and cut-out records to their JSON keys and reads each from a parsed
 * value, returning the record or an error message.
 */
#include "core/io/units/run_records_json.h"

// No skip rule is given, so absent sizes are written as null and zeros as numbers.
VELK_JSON_RECORD(velk::RunMolding, "RunMolding",
    field<&RunMolding::profile>("profile", Req::Both),
    field<&RunMolding::size>("size"),
    field<&RunMolding::piece>("piece"),
    field<&RunMolding::over>("over"));
VELK_JSON_RECORD(velk::RunVisor, "RunVisor",
    field<&RunVisor::material>("material", Req::Both),
    field<&RunVisor::over>("over"),
    field<&RunVisor::side>("side"));
// Nothing is required: {} and [] both give a default cut-out.
VELK_JSON_RECORD(velk::RunCutout, "RunCutout",
    field<&RunCutout::kind>("kind"),
    field<&RunCutout::z>("z"),
    field<&RunCutout::size>("size"),
    field<&RunCutout::diameter>("diameter"),
    field<&RunCutout::radius>("radius"));

namespace velk {

Result<RunMolding> deserialize_run_molding(const json::Value& v) { return json::from_json<RunMolding>(v); }
Result<RunVisor> deserialize_run_visor(const json::Value& v) { return json::from_json<RunVisor>(v); }
Result<RunCutout> deserialize_run_cutout(const json::Value& v) { return json::from_json<RunCutout>(v); }

}  // namespace velk
