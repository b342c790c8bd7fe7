#pragma once
// Records that are documents of their own (the project, the offcut store) come only as JSON
// objects: an array in their place is refused as a value of the wrong type, like a number.
// And a record section that a file leaves out when none of its keys would be written.
#include <utility>

#include "core/json/schema.h"

namespace velk::json {

template <class R>
struct ObjectOnlyCodec {
  static void write(Out& out, const R& r) { write_record(out, r); }
  static Status read(Source& src, R& r) {
    R v{};
    VELK_TRY(src.begin_map(SchemaInfo<R>::expected()));
    VELK_TRY(read_record_contents(src, v, Shape::Object));
    r = std::move(v);
    return {};
  }
};

// True when every key of the record is left out by its own skip rules: it would write "{}".
template <class R>
bool writes_no_key(const R& r) {
  for (const FieldEntry& f : record_table<R>().fields)
    if (!f.skipped(&r)) return false;
  return true;
}

}  // namespace velk::json
