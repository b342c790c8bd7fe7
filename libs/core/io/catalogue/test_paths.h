#pragma once
// For the tests: one JSON text read on every path a record can come from.
#include <string>
#include <string_view>

#include "core/json/json.h"

namespace velk::catalogue_test {

enum class Path { Value, Content, ContentFromText, Text };
inline constexpr Path all_paths[] = {Path::Value, Path::Content, Path::ContentFromText, Path::Text};

inline const char* path_name(Path p) {
  switch (p) {
    case Path::Value: return "value";
    case Path::Content: return "content of a value";
    case Path::ContentFromText: return "content of a text";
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
      const json::Value v = VELK_TRY(json::parse(text));
      return json::from_content<T>(json::to_content(v));
    }
    case Path::ContentFromText: {
      const json::Content c = VELK_TRY(json::parse_content(text));
      return json::from_content<T>(c);
    }
    case Path::Text: return json::from_text<T>(text);
  }
  return fail("no such path");
}

// "ok" or the error; on text the position after the message is dropped.
template <class T>
std::string outcome(Path p, std::string_view text) {
  auto r = read_on<T>(p, text);
  if (r) return "ok";
  std::string e = r.error();
  if (p == Path::Text) {
    const auto at = e.rfind(" at line ");
    if (at != std::string::npos) e.resize(at);
  }
  return e;
}

}  // namespace velk::catalogue_test
