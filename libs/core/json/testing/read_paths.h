#pragma once
// One JSON text read through each source, so a table of cases runs on parsed values, buffered
// content and JSON text alike.
#include <string>

#include "core/json/json.h"

namespace velk::json::test_paths {

enum class Path {
  Value,            // a parsed value, borrowed
  MovedValue,       // a parsed value handed over
  Content,          // buffered content made from a parsed value (sorted, no duplicates)
  ContentFromText,  // buffered content parsed from the text (text order, duplicates kept)
  MovedContent,     // the same, handed over
  Text,             // JSON text read while it is parsed
};

const char* path_name(Path p);

// Reads `text` on the source `p` into `out` (a default value) by `read`, the whole text one value.
Status read_into(Path p, const std::string& text, Status (*read)(Source&, void*), void* out);

template <class T>
Status read_as(Source& src, void* out) {
  return Codec<T>::read(src, *static_cast<T*>(out));
}

template <class T>
Result<T> read_on(Path p, const std::string& text) {
  T v{};
  VELK_TRY(read_into(p, text, &read_as<T>, &v));
  return v;
}

}  // namespace velk::json::test_paths
