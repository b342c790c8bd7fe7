#pragma once
// The tables of Project, Catalog: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/project_json.h"

namespace velk::json {

template <>
struct Schema<Project> {
  static constexpr std::string_view name = "Project";
  static constexpr auto fields = std::tuple{
      field<&Project::format>("format", Req::Object),
      field<&Project::name>("name", Req::Object),
      field<&Project::materials>("materials"),
      field<&Project::edges>("edges"),
      field<&Project::cabinets>("cabinets"),
      field<&Project::countertops>("countertops"),
      field<&Project::corners>("corners"),
      field<&Project::objects>("objects"),
      field<&Project::fasteners>("fasteners"),
      field<&Project::fastener_defs>("fastener_defs"),
      field<&Project::guides>("guides", Req::No, Skip::IfEmpty),
      // Left out when the pricing would write no key of its own.
      field<&Project::pricing>("pricing", Req::No, +[](const Project& p) { return writes_no_key(p.pricing); }),
      field<&Project::room>("room", Req::No, Skip::IfNone),
      field<&Project::moldings>("moldings", Req::No, Skip::IfEmpty),
      field<&Project::order>("order", Req::No, Skip::IfDefault),
      field<&Project::kitchen_built>("kitchen_built", Req::No, Skip::IfEmpty),
      field<&Project::kitchen_decor>("kitchen_decor", Req::No, Skip::IfNone),
  };
};

template <>
struct Schema<Catalog> {
  static constexpr std::string_view name = "Catalog";
  static constexpr auto fields = std::tuple{
      field<&Catalog::format>("format", Req::Both),
      field<&Catalog::materials>("materials"),
      field<&Catalog::edges>("edges"),
      field<&Catalog::pricing>("pricing"),
  };
};

}  // namespace velk::json
