/*
 * Ties the fields of three reply records to their JSON keys and turns such records into JSON
 * values. The three functions share one generic conversion, which is driven by these tables, so a
 * key is changed here and not in the functions. A wall's units are written through the unit's own
 * table.
 */
#include "core/io/reply_json.h"

// left_out has no entry here, so the count never reaches the JSON.
VELK_JSON_RECORD(velk::Issue, "Issue",
    field<&Issue::kind>("kind", Req::Both),
    field<&Issue::message>("message", Req::Both),
    field<&Issue::parts>("parts", Req::Both));
VELK_JSON_RECORD(velk::PlanUnit, "PlanUnit",
    field<&PlanUnit::name>("name", Req::Both),
    field<&PlanUnit::level>("level", Req::Both),
    field<&PlanUnit::from>("from", Req::Both),
    field<&PlanUnit::to>("to", Req::Both),
    field<&PlanUnit::width>("width", Req::Both));
VELK_JSON_RECORD(velk::PlanWall, "PlanWall",
    field<&PlanWall::wall>("wall", Req::Both),
    field<&PlanWall::units>("units", Req::Both),
    field<&PlanWall::base_end>("base_end", Req::Both),
    field<&PlanWall::wall_end>("wall_end", Req::Both));

namespace velk {

json::Value serialize_issue_value(const Issue& i) { return json::to_json(i); }
json::Value serialize_plan_wall_value(const PlanWall& w) { return json::to_json(w); }
json::Value serialize_plan_unit_value(const PlanUnit& u) { return json::to_json(u); }

}  // namespace velk
