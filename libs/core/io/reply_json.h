#pragma once
// The value forms of the reply records: model check entries and the kitchen plan. Every key is
// always written; only a number that is not finite becomes null.
#include <string_view>
#include <tuple>

#include "core/io/reply_records.h"
#include "core/json/json.h"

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

VELK_JSON_EXTERN_RECORD(velk::Issue);
VELK_JSON_EXTERN_RECORD(velk::PlanUnit);
VELK_JSON_EXTERN_RECORD(velk::PlanWall);

namespace velk {

json::Value serialize_issue_value(const Issue& i);
json::Value serialize_plan_wall_value(const PlanWall& w);
json::Value serialize_plan_unit_value(const PlanUnit& u);

}  // namespace velk
