#pragma once
// For this folder's tests: one JSON text read on every path a record can come from, and the
// array form of a record (its fields by position, nested records as arrays too).
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/json.h"

namespace velk::io_test {

enum class Path { Value, Content, Text };
inline constexpr Path all_paths[] = {Path::Value, Path::Content, Path::Text};

inline const char* path_name(Path p) {
  switch (p) {
    case Path::Value: return "parsed value";
    case Path::Content: return "buffered content";
    case Path::Text: return "text";
  }
  return "";
}

template <class T>
Result<T> read_on(Path p, std::string_view text) {
  switch (p) {
    case Path::Value: {
      const json::Value v = VELK_TRY(json::parse(text));
      return json::from_json<T>(v);
    }
    case Path::Content: {
      const json::Content c = VELK_TRY(json::parse_content(text));
      return json::from_content<T>(c);
    }
    case Path::Text: return json::from_text<T>(text);
  }
  return fail("no such path");
}

// The record's compact text, or its error (on text without the position).
template <class T>
std::string outcome(Path p, std::string_view text) {
  auto r = read_on<T>(p, text);
  if (r) return json::compact_text(*r);
  std::string e = r.error();
  if (p == Path::Text) {
    const auto at = e.rfind(" at line ");
    if (at != std::string::npos) e.resize(at);
  }
  return e;
}

// What a successful read must give, in the same terms as outcome().
template <class T>
std::string ok(const T& record) {
  return json::compact_text(record);
}

}  // namespace velk::io_test
