#pragma once
// The JSON forms of countertops (with their L-shaped end and their cut-outs) and of L-shaped
// corner units.
#include <string_view>
#include <tuple>

#include "core/io/units/unit_enums_json.h"
#include "core/json/json.h"
#include "core/model/corner.h"
#include "core/model/countertop.h"
#include "core/util/result.h"

namespace velk::json {

template <>
struct Schema<Wing> {
  static constexpr std::string_view name = "Wing";
  static constexpr auto fields = std::tuple{
      field<&Wing::side>("side", Req::Both),
      field<&Wing::length>("length", Req::Both),
      field<&Wing::width>("width", Req::Both),
      field<&Wing::radius>("radius", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Cutout> {
  static constexpr std::string_view name = "Cutout";
  static constexpr auto fields = std::tuple{
      field<&Cutout::kind>("kind"),
      field<&Cutout::center>("center", Req::Both),
      field<&Cutout::size>("size", Req::No, Skip::IfNone),
      field<&Cutout::diameter>("diameter", Req::No, Skip::IfNone),
      field<&Cutout::radius>("radius", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Countertop> {
  static constexpr std::string_view name = "Countertop";
  static constexpr auto fields = std::tuple{
      field<&Countertop::id>("id", Req::Both),
      field<&Countertop::name>("name"),
      field<&Countertop::material>("material", Req::Both),
      field<&Countertop::position>("position"),
      field<&Countertop::length>("length", Req::Both),
      field<&Countertop::depth>("depth", Req::Both),
      field<&Countertop::edge>("edge"),  // null when the countertop has no banding of its own
      field<&Countertop::wing>("wing", Req::No, Skip::IfNone),
      field<&Countertop::cutouts>("cutouts", Req::No, Skip::IfEmpty),
      field<&Countertop::rotation>("rotation", Req::No, Skip::IfZero),
  };
};

template <>
struct Schema<Corner> {
  static constexpr std::string_view name = "Corner";
  static constexpr auto fields = std::tuple{
      field<&Corner::id>("id", Req::Both),
      field<&Corner::name>("name"),
      field<&Corner::fastener>("fastener"),
      field<&Corner::position>("position"),
      field<&Corner::width_x>("width_x", Req::Both),
      field<&Corner::width_z>("width_z", Req::Both),
      field<&Corner::height>("height", Req::Both),
      field<&Corner::depth>("depth", Req::Both),
      field<&Corner::material>("material", Req::Both),
      field<&Corner::edge>("edge"),
      // The only optional text of a corner unit that is left out rather than written as null.
      field<&Corner::door_edge>("door_edge", Req::No, Skip::IfNone),
      field<&Corner::plinth>("plinth"),
      field<&Corner::back>("back"),
      field<&Corner::shelves>("shelves"),
      field<&Corner::doors>("doors"),
      field<&Corner::door_material>("door_material"),
      field<&Corner::door_gap>("door_gap"),
  };
};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::Wing);
VELK_JSON_EXTERN_RECORD(velk::Cutout);
VELK_JSON_EXTERN_RECORD(velk::Countertop);
VELK_JSON_EXTERN_RECORD(velk::Corner);

namespace velk {

// Per record: the JSON value; one value into a pretty text under way; one value into a compact
// text under way; a reader from any source, in the object or the array form.
json::Value serialize_countertop_value(const Countertop& t);
void serialize_countertop_text(json::Out& out, const Countertop& t);
void serialize_countertop_compact(json::CompactWriter& out, const Countertop& t);
Result<Countertop> read_countertop(json::Source& src);

json::Value serialize_wing_value(const Wing& w);
void serialize_wing_text(json::Out& out, const Wing& w);
void serialize_wing_compact(json::CompactWriter& out, const Wing& w);
Result<Wing> read_wing(json::Source& src);

json::Value serialize_cutout_value(const Cutout& c);
void serialize_cutout_text(json::Out& out, const Cutout& c);
void serialize_cutout_compact(json::CompactWriter& out, const Cutout& c);
Result<Cutout> read_cutout(json::Source& src);
// A list of cut-outs on its own (kitchen.run hands one to the countertop command).
json::Value serialize_cutout_list_value(const std::vector<Cutout>& list);

json::Value serialize_corner_value(const Corner& c);
void serialize_corner_text(json::Out& out, const Corner& c);
void serialize_corner_compact(json::CompactWriter& out, const Corner& c);
Result<Corner> read_corner(json::Source& src);

}  // namespace velk
