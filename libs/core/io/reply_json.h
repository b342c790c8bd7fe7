#pragma once
// The value forms of the reply records: model check entries and the kitchen plan. Every key is
// always written; only a number that is not finite becomes null.
#include <string_view>
#include <tuple>

#include "core/io/reply_records.h"
#include "core/json/json.h"

VELK_JSON_EXTERN_RECORD(velk::Issue);
VELK_JSON_EXTERN_RECORD(velk::PlanUnit);
VELK_JSON_EXTERN_RECORD(velk::PlanWall);

namespace velk {

json::Value serialize_issue_value(const Issue& i);
json::Value serialize_plan_wall_value(const PlanWall& w);
json::Value serialize_plan_unit_value(const PlanUnit& u);

}  // namespace velk
