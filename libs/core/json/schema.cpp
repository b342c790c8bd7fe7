#include "core/json/schema.h"

#include <bitset>

namespace velk::json {

std::size_t RecordTable::field_index(std::string_view key) const { return match_key(key, keys); }

int RecordTable::match(std::string_view key) const {
  const std::size_t i = field_index(key);
  return i == fields.size() ? -1 : static_cast<int>(i);
}

void write_table_fields(Out& out, const RecordTable& t, const void* r) {
  for (const FieldEntry& f : t.fields) {
    if (f.skipped(r)) continue;
    out.key(f.key);
    f.write(out, r);
  }
}

void write_table_record(Out& out, const RecordTable& t, const void* r) {
  out.record(t.name);
  out.begin_object();
  write_table_fields(out, t, r);
  out.end_object();
}

Status read_table_contents(Source& src, const RecordTable& t, void* r, Shape shape) {
  const std::size_t size = t.fields.size();
  if (shape == Shape::Object) {
    std::bitset<256> seen;
    while (auto key = VELK_TRY(src.next_key())) {
      const std::size_t slot = t.field_index(*key);
      if (slot == size) {
        VELK_TRY(src.skip());
        continue;
      }
      if (seen[slot]) return fail(src.container_error(duplicate_field(t.keys[slot])));
      seen[slot] = true;
      VELK_TRY(t.fields[slot].read(src, r));
    }
    for (std::size_t i = 0; i < size; ++i) {
      const Req req = t.fields[i].req;
      if ((req == Req::Object || req == Req::Both) && !seen[i])
        return fail(src.container_error(missing_field(t.keys[i])));
    }
    return src.end_map();
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (!VELK_TRY(src.next_element())) {
      for (std::size_t j = i; j < size; ++j) {
        const Req req = t.fields[j].req;
        if (req == Req::Array || req == Req::Both)
          return fail(src.container_error(invalid_length(j, t.with_elements)));
      }
      break;
    }
    VELK_TRY(t.fields[i].read(src, r));
  }
  return src.end_array();
}

Status read_table_record(Source& src, const RecordTable& t, void* r) {
  const Shape shape = VELK_TRY(src.begin_record(t.expected));
  return read_table_contents(src, t, r, shape);
}

}  // namespace velk::json
