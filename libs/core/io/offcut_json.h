#pragma once
// The JSON forms of an offcut and of the offcut store's object ("struct File" in messages).
#include <string_view>
#include <tuple>
#include <vector>

#include "core/io/object_only.h"
#include "core/io/offcut.h"
#include "core/json/json.h"
#include "core/util/result.h"

VELK_JSON_EXTERN_RECORD(velk::Offcut);
VELK_JSON_EXTERN_RECORD(velk::OffcutFile);

namespace velk::json {

// The store file is an object only.
template <>
struct Codec<OffcutFile> : ObjectOnlyCodec<OffcutFile> {};

}  // namespace velk::json

namespace velk {

// One offcut as a JSON object: material, thickness, length, width, and order when not empty.
json::Value serialize_offcut(const Offcut& o);
// One offcut from buffered content of the store file (object or array form).
Result<Offcut> read_offcut_content(const json::Content& c);
// The store's `offcuts` value: an array, each element by read_offcut_content.
Result<std::vector<Offcut>> read_offcut_list_content(const json::Content& c);
// The store file's object from its text, every error with its position.
Result<OffcutFile> read_offcut_file(std::string_view text);

}  // namespace velk
