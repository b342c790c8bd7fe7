/*
 * Ties the offcut records to their JSON keys, in the order an array would list them, and passes
 * reading and writing on to the generic json functions that use those tables.
 */
#include "core/io/offcut_json.h"

// Only `order` may be missing, and an empty one is not written.
VELK_JSON_RECORD(velk::Offcut, "Offcut",
    field<&Offcut::material>("material", Req::Both),
    field<&Offcut::thickness>("thickness", Req::Both),
    field<&Offcut::length>("length", Req::Both),
    field<&Offcut::width>("width", Req::Both),
    field<&Offcut::order>("order", Req::No, Skip::IfEmpty));
VELK_JSON_RECORD(velk::OffcutFile, "File",
    field<&OffcutFile::format>("format", Req::Both),
    field<&OffcutFile::offcuts>("offcuts", Req::Both));

namespace velk {

json::Value serialize_offcut(const Offcut& o) { return json::to_json(o); }
Result<Offcut> read_offcut_content(const json::Content& c) { return json::from_content<Offcut>(c); }
Result<std::vector<Offcut>> read_offcut_list_content(const json::Content& c) {
  return json::from_content<std::vector<Offcut>>(c);
}
Result<OffcutFile> read_offcut_file(std::string_view text) { return json::from_text<OffcutFile>(text); }

}  // namespace velk
