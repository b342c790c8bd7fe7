#pragma once
// The tables of Issue, PlanUnit, PlanWall: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/reply_json.h"

namespace velk::json {

template <>
struct Schema<Issue> {
  static constexpr std::string_view name = "Issue";
  static constexpr auto fields = std::tuple{
      field<&Issue::kind>("kind", Req::Both),
      field<&Issue::message>("message", Req::Both),
      field<&Issue::parts>("parts", Req::Both),
  };
};

template <>
struct Schema<PlanUnit> {
  static constexpr std::string_view name = "PlanUnit";
  static constexpr auto fields = std::tuple{
      field<&PlanUnit::name>("name", Req::Both),
      field<&PlanUnit::level>("level", Req::Both),
      field<&PlanUnit::from>("from", Req::Both),
      field<&PlanUnit::to>("to", Req::Both),
      field<&PlanUnit::width>("width", Req::Both),
  };
};

template <>
struct Schema<PlanWall> {
  static constexpr std::string_view name = "PlanWall";
  static constexpr auto fields = std::tuple{
      field<&PlanWall::wall>("wall", Req::Both),
      field<&PlanWall::units>("units", Req::Both),
      field<&PlanWall::base_end>("base_end", Req::Both),
      field<&PlanWall::wall_end>("wall_end", Req::Both),
  };
};

}  // namespace velk::json
