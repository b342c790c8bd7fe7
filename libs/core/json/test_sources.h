#pragma once
// For the tests of record forms: one JSON text read on every source a record can come from, what
// such a read gives as a text to compare, the array form of a record, and the checks that a record
// reads back from what was written and that every key a writer leaves out reads back as it was.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/json.h"
#include "core/json/round_trip.h"

namespace velk::json_test {

enum class Source { Value, ContentOfValue, ContentOfText, Text };
inline constexpr Source every_source[] = {Source::Value, Source::ContentOfValue, Source::ContentOfText, Source::Text};
// The sources a JSON text is read through as it stands: parsed into a value, parsed into buffered
// content, and read while it is parsed.
inline constexpr Source text_sources[] = {Source::Value, Source::ContentOfText, Source::Text};

inline const char* source_name(Source s) {
  switch (s) {
    case Source::Value: return "parsed value";
    case Source::ContentOfValue: return "buffered content of a value";
    case Source::ContentOfText: return "buffered content of a text";
    case Source::Text: return "text";
  }
  return "";
}

template <class T>
Result<T> read_on(Source s, std::string_view text) {
  switch (s) {
    case Source::Value: {
      const json::Value v = VELK_TRY(json::parse(text));
      return json::from_json<T>(v);
    }
    case Source::ContentOfValue: {
      const json::Value v = VELK_TRY(json::parse(text));
      return json::from_content<T>(json::to_content(v));
    }
    case Source::ContentOfText: {
      const json::Content c = VELK_TRY(json::parse_content(text));
      return json::from_content<T>(c);
    }
    case Source::Text: return json::from_text<T>(text);
  }
  return fail("no such source");
}

// The text reader's errors end with their position; the tests compare the message alone.
inline std::string error_of(Source s, std::string e) {
  if (s == Source::Text) {
    const auto at = e.rfind(" at line ");
    if (at != std::string::npos) e.resize(at);
  }
  return e;
}

// "ok" or the error.
template <class T>
std::string outcome(Source s, std::string_view text) {
  auto r = read_on<T>(s, text);
  return r ? "ok" : error_of(s, r.error());
}

// What a successful read must give in compact_outcome's terms.
template <class T>
std::string ok(const T& record) {
  return json::compact_text(record);
}

// The record's compact text, or the error.
template <class T>
std::string compact_outcome(Source s, std::string_view text) {
  auto r = read_on<T>(s, text);
  return r ? ok(*r) : error_of(s, r.error());
}

// Reads `text` on every source and expects the same record from each.
template <class T>
T read_everywhere(std::string_view text) {
  T first{};
  bool have = false;
  for (Source s : every_source) {
    auto r = read_on<T>(s, text);
    EXPECT_TRUE(r) << source_name(s) << ": " << (r ? "" : r.error()) << "\n" << text;
    if (!r) continue;
    if (!have) first = *r, have = true;
    else EXPECT_EQ(*r, first) << source_name(s) << "\n" << text;
  }
  return first;
}

template <class T>
inline constexpr bool is_list = false;
template <class T>
inline constexpr bool is_list<std::vector<T>> = true;
template <class T>
inline constexpr bool is_option = false;
template <class T>
inline constexpr bool is_option<std::optional<T>> = true;

// In the array form, a field with a codec of its own is written in that codec's form (Kept), or
// like any other value of its type (AsArrays).
enum class OwnCodecs { Kept, AsArrays };

// A type whose array form is not the plain one (a tagged node, a root that stays an object)
// specialises this with `template <OwnCodecs> static json::Value write(const T&)`.
template <class T>
struct ArrayForm;

// The array form of a value: records as the arrays of their fields by position, every field
// written, nested records too.
template <OwnCodecs own = OwnCodecs::Kept, class T>
json::Value array_form(const T& v);

template <OwnCodecs own, class R>
void append_fields(json::Array& a, const R& r) {
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fd) {
          using F = std::decay_t<decltype(fd)>;
          if constexpr (own == OwnCodecs::Kept &&
                        !std::is_same_v<typename F::FieldCodec, json::Codec<typename F::Type>>) {
            json::ValueBuilder b;
            F::FieldCodec::write(b, r.*F::member);
            a.push_back(b.take());
          } else {
            a.push_back(array_form<own>(r.*F::member));
          }
        };
        (one(f), ...);
      },
      json::Schema<R>::fields);
}

template <OwnCodecs own, class T>
json::Value array_form(const T& v) {
  if constexpr (requires { ArrayForm<T>::template write<own>(v); }) {
    return ArrayForm<T>::template write<own>(v);
  } else if constexpr (json::HasSchema<T>) {
    json::Array a;
    append_fields<own>(a, v);
    return a;
  } else if constexpr (is_list<T>) {
    json::Array a;
    for (const auto& e : v) a.push_back(array_form<own>(e));
    return a;
  } else if constexpr (is_option<T>) {
    return v ? array_form<own>(*v) : json::Value();
  } else {
    return json::to_json(v);
  }
}

template <class R>
std::string_view record_name() {
  if constexpr (json::HasSchema<R>) return json::Schema<R>::name;
  else return "record";
}

// Reads `text` on each of `sources` and expects `record` back from every one.
template <class R>
void expect_reads_back(const R& record, const std::string& text, std::string_view form,
                       std::span<const Source> sources = every_source) {
  for (Source s : sources) {
    auto back = read_on<R>(s, text);
    ASSERT_TRUE(back) << record_name<R>() << " " << form << ", " << source_name(s) << ": " << back.error() << "\n"
                      << text;
    EXPECT_EQ(*back, record) << record_name<R>() << " " << form << ", " << source_name(s) << "\n" << text;
  }
}

// The record written in every form reads back equal from every source, and so does its array form.
template <class R>
void expect_round_trip(const R& record) {
  const Status st = json::check_round_trip(record);
  EXPECT_TRUE(st) << record_name<R>() << ": " << (st ? "" : st.error()) << "\n" << json::pretty_text(record);
  expect_reads_back(record, json::to_compact(array_form(record)), "as array");
}

// A key left out by a writer must read back as the value that was left out.
template <class R>
void expect_skips_read_as_defaults() {
  const R defaults{};
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& fd) {
          if (fd.skip == json::Skip::Never) return;
          EXPECT_TRUE(fd.req == json::Req::No) << json::Schema<R>::name << "." << fd.key << " is skipped yet required";
          EXPECT_TRUE(json::detail::skipped(fd, defaults))
              << json::Schema<R>::name << "." << fd.key << " is skipped at a value other than its default";
        };
        (one(f), ...);
      },
      json::Schema<R>::fields);
}

}  // namespace velk::json_test
