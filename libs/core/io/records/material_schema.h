/*
 * Describes how board materials, edge bandings, placed fasteners and guide lines map to JSON keys.
 * Required keys make a read fail when absent; for the rest, the record being filled supplies the
 * value. Most skip rules match that starting value, so a key left out on writing comes back
 * unchanged.
 */
#pragma once
// The tables of Material, EdgeMaterial, FastenerInst, Guide: seen only by the .cpp that builds them and by the
// tests that walk their fields.
#include "core/io/records/material_json.h"

namespace velk::json {

// Only the name and the thickness are required. The sheet goes through NumberPairCodec for its
// error wording.
template <>
struct Schema<Material> {
  static constexpr std::string_view name = "Material";
  static constexpr auto fields = std::tuple{
      field<&Material::name>("name", Req::Both),
      field<&Material::article>("article"),
      field<&Material::thickness>("thickness", Req::Both),
      field<&Material::sheet, NumberPairCodec>("sheet"),
      field<&Material::coef>("coef"),
      field<&Material::trim>("trim"),
      field<&Material::kerf>("kerf"),
      field<&Material::texture>("texture"),
      field<&Material::texture_size>("texture_size"),
      field<&Material::price>("price", Req::No, Skip::IfZero),
      field<&Material::weight>("weight", Req::No, Skip::IfZero),
      field<&Material::edge>("edge", Req::No, Skip::IfNone),
  };
};

// The rule for clip depends on the reader of this record, which sets clip to true before reading.
// Without that start, a clipping band would come back from a save as one that does not clip.
template <>
struct Schema<EdgeMaterial> {
  static constexpr std::string_view name = "EdgeMaterial";
  static constexpr auto fields = std::tuple{
      field<&EdgeMaterial::name>("name", Req::Both),
      field<&EdgeMaterial::article>("article"),
      field<&EdgeMaterial::thickness>("thickness", Req::Both),
      field<&EdgeMaterial::width>("width"),
      field<&EdgeMaterial::price>("price", Req::No, Skip::IfZero),
      field<&EdgeMaterial::allowance>("allowance", Req::No, Skip::IfZero),
      // Only false is written: a band without the key clips.
      field<&EdgeMaterial::clip>("clip", Req::No, Skip::IfTrue),
      field<&EdgeMaterial::overhang>("overhang", Req::No, Skip::IfZero),
      field<&EdgeMaterial::sign>("sign", Req::No, Skip::IfEmpty),
  };
};

// A fastener that is not outside writes five keys; positions stay in the text even when there are
// none.
template <>
struct Schema<FastenerInst> {
  static constexpr std::string_view name = "FastenerInst";
  static constexpr auto fields = std::tuple{
      field<&FastenerInst::id>("id", Req::Both),
      field<&FastenerInst::kind>("kind", Req::Both),
      field<&FastenerInst::a>("a", Req::Both),
      field<&FastenerInst::b>("b", Req::Both),
      field<&FastenerInst::positions>("positions"),
      field<&FastenerInst::outside>("outside", Req::No, Skip::IfFalse),
  };
};

// Both keys are required. AxisCodec turns a "Y" in the document into "y".
template <>
struct Schema<Guide> {
  static constexpr std::string_view name = "Guide";
  static constexpr auto fields = std::tuple{
      field<&Guide::axis, AxisCodec>("axis", Req::Both),
      field<&Guide::at>("at", Req::Both),
  };
};

}  // namespace velk::json
