#pragma once
// Small pieces the command families share: the one-number reply objects ({"index": i},
// {"changed": n}) and a record read from a JSON value with the reader's message behind a prefix.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/tree_source.h"
#include "core/json/value.h"
#include "core/util/result.h"

namespace velk {

inline json::Value number_reply(std::string_view key, std::uint64_t n) {
  json::Object reply;
  reply.insert(std::string(key), json::Value(n));
  return json::Value(std::move(reply));
}

// The value read by a record reader (object or array form); "{prefix}: {message}" on failure.
template <class T>
Result<T> read_record(const json::Value& value, Result<T> (*reader)(json::Source&), std::string_view prefix) {
  json::ValueSource src(value);
  auto read = reader(src);
  if (!read) return fail(std::string(prefix) + ": " + read.error());
  return std::move(*read);
}

}  // namespace velk
