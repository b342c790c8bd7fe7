#pragma once
// The tables of RunMolding, RunVisor, RunCutout: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/units/run_records_json.h"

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
