/*
 * Builds the kind of source a path names from one JSON text and hands it to a read function that
 * knows the type, so one test case runs unchanged on every source. On the paths that parse first,
 * a text that does not parse fails before the read function is called, and the parsed value or
 * content is a local declared ahead of the source that reads it.
 */
#include "core/json/testing/read_paths.h"

#include <utility>

namespace velk::json::test_paths {

const char* path_name(Path p) {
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

Status read_into(Path p, const std::string& text, Status (*read)(Source&, void*), void* out) {
  switch (p) {
    case Path::Value: {
      const Value v = VELK_TRY(parse(text));
      ValueSource src(v);
      return read(src, out);
    }
    case Path::MovedValue: {
      Value v = VELK_TRY(parse(text));
      ValueSource src(std::move(v));
      return read(src, out);
    }
    case Path::Content: {
      const Value v = VELK_TRY(parse(text));
      const Content c = to_content(v);
      ContentSource src(c);
      return read(src, out);
    }
    case Path::ContentFromText: {
      const Content c = VELK_TRY(parse_content(text));
      ContentSource src(c);
      return read(src, out);
    }
    case Path::MovedContent: {
      Content c = VELK_TRY(parse_content(text));
      ContentSource src(std::move(c));
      return read(src, out);
    }
    case Path::Text: {
      TextSource src(text);
      // A read stops after its one value, so finish() is needed to refuse text left behind it. On
      // the other paths parse and parse_content have already made that check.
      VELK_TRY(read(src, out));
      return src.finish();
    }
  }
  return fail("no path");
}

}  // namespace velk::json::test_paths
