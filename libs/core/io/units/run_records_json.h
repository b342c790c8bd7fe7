#pragma once
// The JSON forms of kitchen.run's decor and cut-out parameters. They are read (object or array
// form) from a JSON value; the writers serve tests and replies that echo them.
#include <string_view>
#include <tuple>

#include "core/io/units/run_records.h"
#include "core/json/json.h"
#include "core/util/result.h"

namespace velk::json {

template <>
struct Schema<RunMolding> {
  static constexpr std::string_view name = "RunMolding";
  static constexpr auto fields = std::tuple{
      field<&RunMolding::profile>("profile", Req::Both),
      field<&RunMolding::size>("size"),
      field<&RunMolding::piece>("piece"),
      field<&RunMolding::over>("over"),
  };
};

template <>
struct Schema<RunVisor> {
  static constexpr std::string_view name = "RunVisor";
  static constexpr auto fields = std::tuple{
      field<&RunVisor::material>("material", Req::Both),
      field<&RunVisor::over>("over"),
      field<&RunVisor::side>("side"),
  };
};

template <>
struct Schema<RunCutout> {
  static constexpr std::string_view name = "RunCutout";
  static constexpr auto fields = std::tuple{
      field<&RunCutout::kind>("kind"),
      field<&RunCutout::z>("z"),
      field<&RunCutout::size>("size"),
      field<&RunCutout::diameter>("diameter"),
      field<&RunCutout::radius>("radius"),
  };
};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::RunMolding);
VELK_JSON_EXTERN_RECORD(velk::RunVisor);
VELK_JSON_EXTERN_RECORD(velk::RunCutout);

namespace velk {

// Each reads the record from a JSON value: an object by its keys, an array by position.
Result<RunMolding> deserialize_run_molding(const json::Value& v);
Result<RunVisor> deserialize_run_visor(const json::Value& v);
Result<RunCutout> deserialize_run_cutout(const json::Value& v);

}  // namespace velk
