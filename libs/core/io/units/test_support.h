#pragma once
// For this folder's tests: one JSON text read on every path a record can come from, the array
// form of a record, and the check that every key a writer leaves out reads back as what it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/json.h"

namespace velk::units_test {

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

// Reads `text` on every path and expects the same record from each.
template <class T>
T read_everywhere(std::string_view text) {
  T first{};
  bool have = false;
  for (Path p : all_paths) {
    auto r = read_on<T>(p, text);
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

// The array form of a record: every field by position, nested records as arrays too.
template <class T>
json::Value arrays(const T& v);

template <class R>
void append_fields(json::Array& a, const R& r) {
  std::apply([&](const auto&... f) { (a.push_back(arrays(r.*std::decay_t<decltype(f)>::member)), ...); },
             json::Schema<R>::fields);
}

template <class T>
json::Value arrays(const T& v) {
  if constexpr (json::HasSchema<T>) {
    json::Array a;
    append_fields(a, v);
    return a;
  } else if constexpr (is_list<T>) {
    json::Array a;
    for (const auto& e : v) a.push_back(arrays(e));
    return a;
  } else if constexpr (is_option<T>) {
    return v ? arrays(*v) : json::Value();
  } else {
    return json::to_json(v);
  }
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

}  // namespace velk::units_test
