#pragma once
// The JSON core in one include: values, the three sources, the three outputs, codecs, schemas,
// and the whole-document entry points below.
//
//   pretty_text(r), compact_text(r), to_json(r)     write any codec type (records, lists, ...)
//   write_pretty_checked(r)                         pretty text, refused when a number is not finite
//   from_json<T>(value), from_content<T>(content), from_text<T>(text); given an rvalue, the first
//   two take the tree over and move its texts instead of copying them
//   parse(text) -> Value, parse_content(text) -> Content
#include <string>
#include <string_view>

#include "core/json/codec.h"
#include "core/json/schema.h"
#include "core/json/source.h"
#include "core/json/text_source.h"
#include "core/json/tree_source.h"
#include "core/json/value.h"
#include "core/json/writer.h"

namespace velk::json {

template <class T>
std::string pretty_text(const T& v) {
  PrettyWriter w;
  Codec<T>::write(w, v);
  return w.take();
}

template <class T>
std::string compact_text(const T& v) {
  CompactWriter w;
  Codec<T>::write(w, v);
  return w.take();
}

// Pretty text for files: fails, and gives no text, when a number to be written is not finite
// (the file would hold null there and not load again), naming the record and key.
template <class T>
Result<std::string> write_pretty_checked(const T& v) {
  CheckedPrettyWriter w;
  Codec<T>::write(w, v);
  if (w.failure()) return fail(*w.failure());
  return w.take();
}

template <class T>
Value to_json(const T& v) {
  ValueBuilder b;
  Codec<T>::write(b, v);
  return b.take();
}

template <class T>
Result<T> from_json(const Value& v) {
  ValueSource src(v);
  return read_from<T>(src);
}

template <class T>
Result<T> from_content(const Content& c) {
  ContentSource src(c);
  return read_from<T>(src);
}

// The same, taking the value over: its texts and raw values move into the result, and the value
// is left unspecified, on success and on failure alike.
template <class T>
Result<T> from_json(Value&& v) {
  ValueSource src(std::move(v));
  return read_from<T>(src);
}

template <class T>
Result<T> from_content(Content&& c) {
  ContentSource src(std::move(c));
  return read_from<T>(src);
}

// The whole text is one value of T; only white space may follow it.
template <class T>
Result<T> from_text(std::string_view text) {
  TextSource src(text);
  T v = VELK_TRY(read_from<T>(src));
  VELK_TRY(src.finish());
  return v;
}

}  // namespace velk::json
