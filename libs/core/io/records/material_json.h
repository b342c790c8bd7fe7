#pragma once
// The JSON forms of board materials, edge bandings, placed fasteners and guide lines.
#include <string_view>
#include <tuple>

#include "core/io/records/field_codecs.h"
#include "core/json/json.h"
#include "core/model/materials.h"
#include "core/model/fastener.h"
#include "core/model/guide.h"

VELK_JSON_EXTERN_RECORD(velk::Material);
VELK_JSON_EXTERN_RECORD(velk::EdgeMaterial);
VELK_JSON_EXTERN_RECORD(velk::FastenerInst);
VELK_JSON_EXTERN_RECORD(velk::Guide);

namespace velk::json {

// An edge banding read without `clip` clips, although the record's own default does not: the
// reader starts from a clipping band.
template <>
struct Codec<EdgeMaterial> {
  static void write(Out& out, const EdgeMaterial& e) { write_record_form(out, e); }
  static Status read(Source& src, EdgeMaterial& e) {
    EdgeMaterial r;
    r.clip = true;
    VELK_TRY(read_record(src, r));
    e = std::move(r);
    return {};
  }
};

}  // namespace velk::json

