#pragma once
// The field writers that record writers call for one key: each writes the key and its value in the
// output's form (pretty text, compact text or value) and never decides whether the key is written;
// that belongs to the record's skip rules. Schema-driven records get all of this from their
// tables; these are for hand-written record writers.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/json/codec.h"
#include "core/json/json.h"

namespace velk::json {

// A list of records (or of anything with a codec), each element by its own writer.
template <class T>
void serialize_field_list(Out& out, std::string_view key, const std::vector<T>& list) {
  out.key(key);
  Codec<std::vector<T>>::write(out, list);
}

// An optional record or enumeration: null when absent.
template <class T>
void serialize_field_option(Out& out, std::string_view key, const std::optional<T>& v) {
  out.key(key);
  Codec<std::optional<T>>::write(out, v);
}

template <class T>
void serialize_field_record(Out& out, std::string_view key, const T& record) {
  out.key(key);
  Codec<T>::write(out, record);
}

template <NamedEnum E>
void serialize_field_enum(Out& out, std::string_view key, E v) {
  out.key(key);
  Codec<E>::write(out, v);
}

// The guide axis, stored as 0, 1 or 2, written "x", "y" or "z".
inline void serialize_field_axis(Out& out, std::string_view key, std::uint32_t axis) {
  static constexpr std::string_view letters[] = {"x", "y", "z"};
  out.key(key);
  out.string(letters[axis < 3 ? axis : 0]);
}

// A whole list as a JSON array, each element by its value writer.
template <class T>
Value serialize_list_value(const std::vector<T>& list) {
  return to_json(list);
}

}  // namespace velk::json
