#include "core/json/schema.h"

#include <algorithm>
#include <bitset>

#include "core/json/text_source.h"
#include "core/util/message.h"

namespace velk::json {

namespace detail {

void skip_rule_does_not_suit_the_field_type() {}
void a_key_is_given_twice_in_the_record() {}
bool never_skipped(const void*) { return false; }

}  // namespace detail

RecordTable::RecordTable(std::string_view name, std::span<const FieldEntry> fields, std::string_view label)
    : name(name),
      expected(label.empty() ? "struct " + std::string(name) : std::string(label)),
      with_elements(fmt::format(msg("{} with {} elements"), expected, fields.size())),
      fields(fields) {
  for (const FieldEntry& f : fields) {
    if (f.req == Req::Object || f.req == Req::Both) required_in_object.set(keys.size());
    keys.push_back(f.key);
    key_words.emplace_back(f.key);
    plain_keys.push_back(std::ranges::all_of(f.key, [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
    }));
  }
}

std::size_t RecordTable::field_index(std::string_view key) const { return match_key(key, keys); }

std::size_t RecordTable::field_index_from(std::string_view key, std::size_t hint) const {
  const std::size_t n = keys.size();
  const KeyWords words(key);
  for (std::size_t k = 0, i = hint < n ? hint : 0; k < n; ++k, i = i + 1 == n ? 0 : i + 1)
    if (words.same(key, key_words[i], keys[i])) return i;
  return n;
}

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

void write_table_values(Out& out, const RecordTable& t, const void* r) {
  for (const FieldEntry& f : t.fields) f.write(out, r);
}

void write_table_form(Out& out, const RecordTable& t, const void* r) {
  if (!out.records_as_arrays()) return write_table_record(out, t, r);
  out.begin_array(t.fields.size());
  write_table_values(out, t, r);
  out.end_array();
}

namespace {

// A record's object form as its keys come: the field after the last one found (where the next
// key is looked for first) and the fields seen.
struct ObjectFields {
  std::bitset<256> seen;
  std::size_t next = 0;

  // Whether the value of the field at `slot` is to be read now: an unknown key's value is passed
  // over, a key met twice is an error.
  Result<bool> take(Source& src, const RecordTable& t, std::size_t slot) {
    if (slot == t.fields.size()) {
      VELK_TRY(src.skip());
      return false;
    }
    next = slot + 1;
    if (seen[slot]) return fail(src.container_error(duplicate_field(t.keys[slot])));
    seen[slot] = true;
    return true;
  }

  // The object's end: every field it must hold was seen.
  Status end(Source& src, const RecordTable& t) const {
    if ((seen & t.required_in_object) == t.required_in_object) return src.end_map();
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
      const Req req = t.fields[i].req;
      if ((req == Req::Object || req == Req::Both) && !seen[i])
        return fail(src.container_error(missing_field(t.keys[i])));
    }
    return src.end_map();
  }
};

}  // namespace

Status read_text_object(TextSource& src, const RecordTable& t, void* r);

Status read_table_contents(Source& src, const RecordTable& t, void* r, Shape shape) {
  const std::size_t size = t.fields.size();
  if (shape == Shape::Object && src.kind() == SourceKind::Text)
    return read_text_object(static_cast<TextSource&>(src), t, r);
  if (shape == Shape::Object) {
    ObjectFields fields;
    for (;;) {
      // Read where the source wrote it, field by field: a copy of the whole result would load
      // wider than the source's stores and wait for them on every key.
      const Result<std::optional<std::string_view>> read = src.next_key();
      if (!read) return fail(read.error());
      if (!read->has_value()) break;
      const std::size_t slot = t.field_index_from(**read, fields.next);
      if (VELK_TRY(fields.take(src, t, slot))) VELK_TRY(t.fields[slot].read(src, r));
    }
    return fields.end(src, t);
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

// The object form on JSON text, as read_table_contents reads it, with the text source's calls
// direct: most of a file is read here.
Status read_text_object(TextSource& src, const RecordTable& t, void* r) {
  const std::size_t size = t.fields.size();
  ObjectFields fields;
  for (;;) {
    // Files written from the table hold its keys in its order: the key after the last one found
    // is tried first, against the text itself.
    const std::size_t next = fields.next;
    std::string_view key;
    const int quick = next < size && t.plain_keys[next] ? src.quick_next_key_is(t.keys[next], t.key_words[next], key)
                                                        : src.quick_next_key(key);
    if (quick == 0) break;
    if (quick < 0) {
      const Result<std::optional<std::string_view>> read = src.next_key();
      if (!read) return fail(read.error());
      if (!read->has_value()) break;
      key = **read;
    }
    const std::size_t slot = quick == 2 ? next : t.field_index_from(key, next);
    if (VELK_TRY(fields.take(src, t, slot))) VELK_TRY(t.fields[slot].read_text(src, r));
  }
  return fields.end(src, t);
}

Status read_table_record_text(TextSource& src, const RecordTable& t, void* r) {
  const Shape shape = VELK_TRY(src.begin_record(t.expected));
  if (shape == Shape::Object) return read_text_object(src, t, r);
  return read_table_contents(src, t, r, shape);
}

Status read_table_record(Source& src, const RecordTable& t, void* r) {
  const Shape shape = VELK_TRY(src.begin_record(t.expected));
  return read_table_contents(src, t, r, shape);
}

}  // namespace velk::json
