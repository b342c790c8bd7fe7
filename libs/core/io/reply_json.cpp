#include "core/io/reply_json.h"
#include "core/io/reply_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::Issue);
VELK_JSON_INSTANTIATE_RECORD(velk::PlanUnit);
VELK_JSON_INSTANTIATE_RECORD(velk::PlanWall);

namespace velk {

json::Value serialize_issue_value(const Issue& i) { return json::to_json(i); }
json::Value serialize_plan_wall_value(const PlanWall& w) { return json::to_json(w); }
json::Value serialize_plan_unit_value(const PlanUnit& u) { return json::to_json(u); }

}  // namespace velk
