#pragma once
// The JSON forms of a cabinet and of the records only a cabinet (or a collection's handle) holds:
// shelves, the oven niche, the blind panel, handles and back grooves. Every form (pretty text,
// compact text, value) and every reader comes from these tables.
#include <string_view>
#include <tuple>

#include "core/io/units/unit_enums_json.h"
#include "core/json/json.h"
#include "core/model/cabinet.h"
#include "core/util/result.h"

namespace velk::json {

template <>
struct Schema<Shelf> {
  static constexpr std::string_view name = "Shelf";
  static constexpr auto fields = std::tuple{
      field<&Shelf::section>("section"),
      field<&Shelf::height>("height", Req::Both),
  };
};

// An empty object is a complete oven.
template <>
struct Schema<Oven> {
  static constexpr std::string_view name = "Oven";
  static constexpr auto fields = std::tuple{
      field<&Oven::niche>("niche"),
      field<&Oven::vent>("vent"),
  };
};

template <>
struct Schema<Blind> {
  static constexpr std::string_view name = "Blind";
  static constexpr auto fields = std::tuple{
      field<&Blind::side>("side", Req::Both),
      field<&Blind::width>("width", Req::No, Skip::IfNone),
      field<&Blind::spacer>("spacer", Req::No, Skip::IfNone),
  };
};

template <>
struct Schema<Handle> {
  static constexpr std::string_view name = "Handle";
  static constexpr auto fields = std::tuple{
      field<&Handle::centres>("centres", Req::Both),
      field<&Handle::name>("name", Req::No, Skip::IfNone),
      field<&Handle::place>("place", Req::No, Skip::IfNone),
      field<&Handle::dx>("dx"),
      field<&Handle::dy>("dy"),
      field<&Handle::drawer_x>("drawer_x", Req::No, Skip::IfNone),
  };
};

// An empty object is a complete back groove.
template <>
struct Schema<BackGroove> {
  static constexpr std::string_view name = "BackGroove";
  static constexpr auto fields = std::tuple{
      field<&BackGroove::offset>("offset"),
      field<&BackGroove::depth>("depth"),
      field<&BackGroove::width>("width", Req::No, Skip::IfNone),
  };
};

template <>
struct Schema<Cabinet> {
  static constexpr std::string_view name = "Cabinet";
  static constexpr auto fields = std::tuple{
      field<&Cabinet::id>("id", Req::Both),
      field<&Cabinet::name>("name"),
      field<&Cabinet::fastener>("fastener"),
      field<&Cabinet::position>("position"),
      field<&Cabinet::width>("width", Req::Both),
      field<&Cabinet::height>("height", Req::Both),
      field<&Cabinet::depth>("depth", Req::Both),
      field<&Cabinet::material>("material", Req::Both),
      field<&Cabinet::edge>("edge"),
      field<&Cabinet::door_edge>("door_edge", Req::No, Skip::IfNone),
      field<&Cabinet::box_edge>("box_edge", Req::No, Skip::IfNone),
      field<&Cabinet::plinth>("plinth"),
      field<&Cabinet::legs>("legs", Req::No, Skip::IfFalse),
      field<&Cabinet::plinth_recess>("plinth_recess", Req::No, Skip::IfZero),
      field<&Cabinet::rails>("rails", Req::No, Skip::IfNone),
      field<&Cabinet::upright_rails>("upright_rails", Req::No, Skip::IfFalse),
      field<&Cabinet::hangers>("hangers", Req::No, Skip::IfFalse),
      field<&Cabinet::back>("back"),
      field<&Cabinet::back_groove>("back_groove", Req::No, Skip::IfNone),
      field<&Cabinet::partitions>("partitions"),
      field<&Cabinet::shelves>("shelves"),
      field<&Cabinet::doors>("doors"),
      field<&Cabinet::door_material>("door_material"),
      field<&Cabinet::door_gap>("door_gap"),
      field<&Cabinet::drawers>("drawers"),
      field<&Cabinet::drawer_depth>("drawer_depth"),
      field<&Cabinet::drawer_section>("drawer_section"),
      // Left out at their first variants ("ball", "left"), which are also the readers' defaults.
      field<&Cabinet::runners>("runners", Req::No, Skip::IfDefault),
      field<&Cabinet::door_hinges>("door_hinges", Req::No, Skip::IfDefault),
      field<&Cabinet::lift>("lift", Req::No, Skip::IfNone),
      field<&Cabinet::handle>("handle", Req::No, Skip::IfNone),
      field<&Cabinet::blind>("blind", Req::No, Skip::IfNone),
      field<&Cabinet::open_bottom>("open_bottom", Req::No, Skip::IfFalse),
      field<&Cabinet::oven>("oven", Req::No, Skip::IfNone),
      field<&Cabinet::plinth_back>("plinth_back", Req::No, Skip::IfFalse),
      field<&Cabinet::rotation>("rotation", Req::No, Skip::IfZero),
  };
};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::Shelf);
VELK_JSON_EXTERN_RECORD(velk::Oven);
VELK_JSON_EXTERN_RECORD(velk::Blind);
VELK_JSON_EXTERN_RECORD(velk::Handle);
VELK_JSON_EXTERN_RECORD(velk::BackGroove);
VELK_JSON_EXTERN_RECORD(velk::Cabinet);

namespace velk {

// Per record: the JSON value; one value into a pretty text under way (at the writer's depth);
// one value into a compact text under way (the executor's before/after comparison); a reader
// from any source, in the object or the array form.
json::Value serialize_cabinet_value(const Cabinet& c);
void serialize_cabinet_text(json::Out& out, const Cabinet& c);
void serialize_cabinet_compact(json::CompactWriter& out, const Cabinet& c);
Result<Cabinet> read_cabinet(json::Source& src);

json::Value serialize_shelf_value(const Shelf& s);
void serialize_shelf_text(json::Out& out, const Shelf& s);
void serialize_shelf_compact(json::CompactWriter& out, const Shelf& s);
Result<Shelf> read_shelf(json::Source& src);

json::Value serialize_oven_value(const Oven& o);
void serialize_oven_text(json::Out& out, const Oven& o);
void serialize_oven_compact(json::CompactWriter& out, const Oven& o);
Result<Oven> read_oven(json::Source& src);

json::Value serialize_blind_value(const Blind& b);
void serialize_blind_text(json::Out& out, const Blind& b);
void serialize_blind_compact(json::CompactWriter& out, const Blind& b);
Result<Blind> read_blind(json::Source& src);

json::Value serialize_handle_value(const Handle& h);
void serialize_handle_text(json::Out& out, const Handle& h);
void serialize_handle_compact(json::CompactWriter& out, const Handle& h);
Result<Handle> read_handle(json::Source& src);

json::Value serialize_back_groove_value(const BackGroove& g);
void serialize_back_groove_text(json::Out& out, const BackGroove& g);
void serialize_back_groove_compact(json::CompactWriter& out, const BackGroove& g);
Result<BackGroove> read_back_groove(json::Source& src);

}  // namespace velk
