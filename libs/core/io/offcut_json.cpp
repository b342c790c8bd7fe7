#include "core/io/offcut_json.h"
#include "core/io/offcut_schema.h"

VELK_JSON_INSTANTIATE_RECORD(velk::Offcut);
VELK_JSON_INSTANTIATE_RECORD(velk::OffcutFile);

namespace velk {

json::Value serialize_offcut(const Offcut& o) { return json::to_json(o); }
Result<Offcut> read_offcut_content(const json::Content& c) { return json::from_content<Offcut>(c); }
Result<std::vector<Offcut>> read_offcut_list_content(const json::Content& c) {
  return json::from_content<std::vector<Offcut>>(c);
}
Result<OffcutFile> read_offcut_file(std::string_view text) { return json::from_text<OffcutFile>(text); }

}  // namespace velk
