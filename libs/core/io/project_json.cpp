#include "core/io/project_json.h"
#include "core/io/project_schema.h"

#include <utility>

VELK_JSON_INSTANTIATE_RECORD(velk::Project);
VELK_JSON_INSTANTIATE_RECORD(velk::Catalog);

namespace velk {

using json::read_from;

json::Value serialize_project_value(const Project& p) { return json::to_json(p); }
Result<std::string> project_to_text(const Project& p) { return json::write_pretty_checked(p); }
Result<Project> deserialize_project(const json::Value& document) { return json::from_json<Project>(document); }
Result<Project> read_project(json::Source& src) { return read_from<Project>(src); }

Result<std::string> serialize_catalog_text(const Catalog& c) { return json::write_pretty_checked(c); }
Result<Catalog> parse_catalog(std::string_view text) { return json::from_text<Catalog>(text); }
Result<Catalog> read_catalog_text(json::TextSource& src) { return read_from<Catalog>(src); }

Result<Material> read_material_text(json::TextSource& src) { return read_from<Material>(src); }
Result<EdgeMaterial> read_edge_material_text(json::TextSource& src) { return read_from<EdgeMaterial>(src); }
Result<Pricing> read_pricing_text(json::TextSource& src) { return read_from<Pricing>(src); }
Result<Collection> read_collection_text(json::TextSource& src) { return read_from<Collection>(src); }
Result<Handle> read_handle_text(json::TextSource& src) { return read_from<Handle>(src); }
Result<SerialStep> read_serial_step_text(json::TextSource& src) { return read_from<SerialStep>(src); }
Result<Markup> read_markup_text(json::TextSource& src) { return read_from<Markup>(src); }
Result<HoleRate> read_hole_rate_text(json::TextSource& src) { return read_from<HoleRate>(src); }
Result<Extra> read_extra_text(json::TextSource& src) { return read_from<Extra>(src); }
Result<std::vector<Material>> read_material_list_text(json::TextSource& src) {
  return read_from<std::vector<Material>>(src);
}
Result<std::vector<EdgeMaterial>> read_edge_material_list_text(json::TextSource& src) {
  return read_from<std::vector<EdgeMaterial>>(src);
}
Result<std::vector<Collection>> read_collection_list_text(json::TextSource& src) {
  return read_from<std::vector<Collection>>(src);
}
Result<std::vector<SerialStep>> read_serial_step_list_text(json::TextSource& src) {
  return read_from<std::vector<SerialStep>>(src);
}
Result<std::vector<Markup>> read_markup_list_text(json::TextSource& src) {
  return read_from<std::vector<Markup>>(src);
}
Result<std::vector<HoleRate>> read_hole_rate_list_text(json::TextSource& src) {
  return read_from<std::vector<HoleRate>>(src);
}
Result<std::vector<Extra>> read_extra_list_text(json::TextSource& src) { return read_from<std::vector<Extra>>(src); }

json::Value def_to_value_gui(Def d) { return json::to_json(std::move(d)); }

}  // namespace velk
