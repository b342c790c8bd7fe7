#pragma once
// The tables of Offcut, OffcutFile: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/offcut_json.h"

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

}  // namespace velk::json
