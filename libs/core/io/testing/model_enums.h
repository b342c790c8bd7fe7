#pragma once
// The model's enumerations bound to their JSON names, for this folder's tests; the record schemas
// bind them the same way.
#include "core/json/codec.h"
#include "core/io/enum_names.h"
#include "core/model/panel_geometry.h"

template <>
struct velk::json::EnumNames<velk::Kind> {
  static constexpr auto names = velk::json::names::kind;
};
template <>
struct velk::json::EnumNames<velk::Face> {
  static constexpr auto names = velk::json::names::face;
};
template <>
struct velk::json::EnumNames<velk::Texture> {
  static constexpr auto names = velk::json::names::texture;
};
