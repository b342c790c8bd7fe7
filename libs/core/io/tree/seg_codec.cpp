#include <array>
#include <string_view>

#include "core/io/tree/panel_geometry_json.h"

namespace velk::json {

namespace {

constexpr std::array<std::string_view, 3> seg_names{"Line", "Arc", "Circle"};
constexpr std::string_view struct_variant = "struct variant";

// A variant's body. Its refusal names "struct variant" rather than the record; only buffered
// content takes the fields by position.
template <class R>
Status read_body(Source& src, R& r) {
  Shape shape = Shape::Object;
  if (src.kind() == SourceKind::Content) shape = VELK_TRY(src.begin_record(struct_variant));
  else VELK_TRY(src.begin_map(struct_variant));
  return read_record_contents(src, r, shape);
}

template <class R>
Status read_variant(Source& src, Seg& s) {
  R r{};
  VELK_TRY(read_body(src, r));
  s = std::move(r);
  return {};
}

}  // namespace

void Codec<Seg>::write(Out& out, const Seg& s) {
  out.begin_object();
  out.key(seg_names[s.index()]);
  std::visit([&](const auto& body) { write_record(out, body); }, s);
  out.end_object();
}

Status Codec<Seg>::read(Source& src, Seg& s) {
  const Variant v = VELK_TRY(src.begin_variant(seg_names));
  // Every variant carries fields: a bare name has nothing to read them from.
  if (!v.has_body) return fail(src.error(invalid_type("unit variant", struct_variant)));
  switch (v.index) {
    case 0: VELK_TRY(read_variant<SegLine>(src, s)); break;
    case 1: VELK_TRY(read_variant<SegArc>(src, s)); break;
    default: VELK_TRY(read_variant<SegCircle>(src, s)); break;
  }
  return src.end_variant();
}

}  // namespace velk::json
