/*
 * Builds the field tables of the project and catalogue records and binds the public entry points
 * to the generic JSON layer. Each function is a thin forward: the tables decide which keys are
 * required, written or left out, and the JSON layer does the walking. File texts go through a
 * checked writer that can fail, while the value form has no failure result.
 */
#include "core/io/project_json.h"

#include <utility>

// The order here is the order of the keys in the text. The eight lists without a skip rule are
// written even when empty, so a project holding only a format and a name still writes ten keys.
VELK_JSON_RECORD(velk::Project, "Project",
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
    field<&Project::pricing>("pricing", Req::No, skip_when<[](const Project& p) { return writes_no_key(p.pricing); }>),
    field<&Project::room>("room", Req::No, Skip::IfNone),
    field<&Project::moldings>("moldings", Req::No, Skip::IfEmpty),
    field<&Project::order>("order", Req::No, Skip::IfDefault),
    field<&Project::kitchen_built>("kitchen_built", Req::No, Skip::IfEmpty),
    field<&Project::kitchen_decor>("kitchen_decor", Req::No, Skip::IfNone));
VELK_JSON_RECORD(velk::Catalog, "Catalog",
    field<&Catalog::format>("format", Req::Both),
    field<&Catalog::materials>("materials"),
    field<&Catalog::edges>("edges"),
    field<&Catalog::pricing>("pricing"));

namespace velk {

using json::read_from;

// Reports no failure: a number that is not finite comes out as null here.
json::Value serialize_project_value(const Project& p) { return json::to_json(p); }
Result<std::string> project_to_text(const Project& p) { return json::write_pretty_checked(p); }
Result<Project> deserialize_project(const json::Value& document) { return json::from_json<Project>(document); }

Result<std::string> serialize_catalog_text(const Catalog& c) { return json::write_pretty_checked(c); }
Result<Catalog> parse_catalog(std::string_view text) { return json::from_text<Catalog>(text); }

Result<Markup> read_markup_text(json::TextSource& src) { return read_from<Markup>(src); }
Result<std::vector<Material>> read_material_list_text(json::TextSource& src) {
  return read_from<std::vector<Material>>(src);
}

json::Value def_to_value_gui(Def d) { return json::to_json(std::move(d)); }

}  // namespace velk
