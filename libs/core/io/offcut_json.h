#pragma once
// The JSON forms of an offcut and of the offcut store's object ("struct File" in messages).
#include <string_view>
#include <tuple>
#include <vector>

#include "core/io/object_only.h"
#include "core/io/offcut.h"
#include "core/json/json.h"
#include "core/util/result.h"

namespace velk::json {

template <>
struct Schema<Offcut> {
  static constexpr std::string_view name = "Offcut";
  static constexpr auto fields = std::tuple{
      field<&Offcut::material>("material", Req::Both),
      field<&Offcut::thickness>("thickness", Req::Both),
      field<&Offcut::length>("length", Req::Both),
      field<&Offcut::width>("width", Req::Both),
      field<&Offcut::order>("order", Req::No, Skip::IfEmpty),
  };
};

template <>
struct Schema<OffcutFile> {
  static constexpr std::string_view name = "File";
  static constexpr auto fields = std::tuple{
      field<&OffcutFile::format>("format", Req::Both),
      field<&OffcutFile::offcuts>("offcuts", Req::Both),
  };
};

// The store file is an object only.
template <>
struct Codec<OffcutFile> : ObjectOnlyCodec<OffcutFile> {};

}  // namespace velk::json

VELK_JSON_EXTERN_RECORD(velk::Offcut);
VELK_JSON_EXTERN_RECORD(velk::OffcutFile);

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
