#pragma once
// For this folder's tests: one JSON text read through each source, so a table of cases runs on
// parsed values, buffered content and JSON text alike.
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

inline const char* path_name(Path p) {
  switch (p) {
    case Path::Value: return "value";
    case Path::MovedValue: return "value handed over";
    case Path::Content: return "content";
    case Path::ContentFromText: return "content from text";
    case Path::MovedContent: return "content from text handed over";
    case Path::Text: return "text";
  }
  return "";
}

template <class T>
Result<T> read_on(Path p, const std::string& text) {
  switch (p) {
    case Path::Value: {
      const Value v = VELK_TRY(parse(text));
      return from_json<T>(v);
    }
    case Path::MovedValue: return from_json<T>(VELK_TRY(parse(text)));
    case Path::Content: {
      const Value v = VELK_TRY(parse(text));
      return from_content<T>(to_content(v));
    }
    case Path::ContentFromText: {
      const Content c = VELK_TRY(parse_content(text));
      return from_content<T>(c);
    }
    case Path::MovedContent: return from_content<T>(VELK_TRY(parse_content(text)));
    case Path::Text: return from_text<T>(text);
  }
  return fail("no path");
}

}  // namespace velk::json::test_paths
