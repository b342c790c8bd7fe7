#pragma once
// The project file's root record and the catalogue file: their JSON forms, the file texts (which
// refuse numbers that could not be read back) and the readers.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/io/company_catalog.h"
#include "core/io/records/records_json.h"
#include "core/io/object_only.h"
#include "core/io/tree/tree_json.h"
#include "core/io/units/cabinet_json.h"
#include "core/io/units/countertop_json.h"
#include "core/io/units/kitchen_decor_json.h"
#include "core/io/units/room_json.h"
#include "core/json/json.h"
#include "core/json/text_source.h"
#include "core/model/project.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::Project);
VELK_JSON_EXTERN_RECORD(velk::Catalog);

namespace velk::json {

// The project is a document: it has no array form.
template <>
struct Codec<Project> : ObjectOnlyCodec<Project> {};

}  // namespace velk::json

namespace velk {

// The project as a JSON value (project.get, the render request, the window's copies).
json::Value serialize_project_value(const Project& p);
// The project file's text: pretty, no newline at the end. Fails, and gives no text, when a stored
// number is not finite (the file would not load again), naming the record and key.
Result<std::string> project_to_text(const Project& p);
// The project from its parsed document (format checks and upgrades are the loader's). An array is
// refused like any other value that is not an object.
Result<Project> deserialize_project(const json::Value& document);

// The catalogue file's text, all four keys always written; refuses numbers that are not finite.
Result<std::string> serialize_catalog_text(const Catalog& c);
// The catalogue from the whole text of its file, read as it is parsed; errors carry their position.
Result<Catalog> parse_catalog(std::string_view text);

// The catalogue's records and lists read straight from JSON text at the reader's position.
Result<Markup> read_markup_text(json::TextSource& src);
Result<std::vector<Material>> read_material_list_text(json::TextSource& src);

// A fastener definition as the tools palette hands it to fastener.def: the definition's value.
json::Value def_to_value_gui(Def d);

}  // namespace velk
