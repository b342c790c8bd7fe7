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
#include "core/json/read_paths_for_tests.h"
#include "core/json/round_trip.h"

namespace velk::json_test {

using json::test_paths::Path;
using json::test_paths::path_name;
using json::test_paths::read_on;

// The four sources a record is read from in a project: a parsed value, buffered content made from
// it, buffered content parsed from the text, and the text read while it is parsed.
inline constexpr Path all_paths[] = {Path::Value, Path::Content, Path::ContentFromText, Path::Text};
// The sources a JSON text is read through as it stands: parsed into a value, parsed into buffered
// content, and read while it is parsed.
inline constexpr Path text_paths[] = {Path::Value, Path::ContentFromText, Path::Text};

// The text reader's errors end with their position; the tests compare the message alone.
inline std::string error_of(Path p, std::string e) {
  if (p == Path::Text) {
    const auto at = e.rfind(" at line ");
    if (at != std::string::npos) e.resize(at);
  }
  return e;
}

// "ok" or the error.
template <class T>
std::string outcome(Path p, std::string_view text) {
  auto r = read_on<T>(p, std::string(text));
  return r ? "ok" : error_of(p, r.error());
}

// What a successful read must give in compact_outcome's terms.
template <class T>
std::string ok(const T& record) {
  return json::compact_text(record);
}

// The record's compact text, or the error.
template <class T>
std::string compact_outcome(Path p, std::string_view text) {
  auto r = read_on<T>(p, std::string(text));
  return r ? ok(*r) : error_of(p, r.error());
}

// Reads `text` on every source and expects the same record from each.
template <class T>
T read_everywhere(std::string_view text) {
  T first{};
  bool have = false;
  for (Path p : all_paths) {
    auto r = read_on<T>(p, std::string(text));
    EXPECT_TRUE(r) << path_name(p) << ": " << (r ? "" : r.error()) << "\n" << text;
    if (!r) continue;
    if (!have) first = *r, have = true;
    else EXPECT_EQ(*r, first) << path_name(p) << "\n" << text;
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
  } else if constexpr (json::IsRecord<T>) {
    static_assert(json::HasSchema<T>, "the array form walks the record's schema: include its *_schema.h");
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
  if constexpr (json::IsRecord<R>) return json::record_table<R>().name;
  else return "record";
}

// Reads `text` on each of `sources` and expects `record` back from every one.
template <class R>
void expect_reads_back(const R& record, const std::string& text, std::string_view form,
                       std::span<const Path> sources = all_paths) {
  for (Path p : sources) {
    auto back = read_on<R>(p, text);
    ASSERT_TRUE(back) << record_name<R>() << " " << form << ", " << path_name(p) << ": " << back.error() << "\n"
                      << text;
    EXPECT_EQ(*back, record) << record_name<R>() << " " << form << ", " << path_name(p) << "\n" << text;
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
  const json::RecordTable& t = json::record_table<R>();
  for (const json::FieldEntry& f : t.fields) {
    if (f.skip == json::Skip::Never) continue;
    EXPECT_TRUE(f.req == json::Req::No) << t.name << "." << f.key << " is skipped yet required";
    EXPECT_TRUE(f.skipped(&defaults)) << t.name << "." << f.key << " is skipped at a value other than its default";
  }
}

}  // namespace velk::json_test
