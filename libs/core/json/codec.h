#pragma once
// Codecs: how one C++ type is written into an `Out` and read from a `Source`.
//
//   template <> struct Codec<T> {
//     static void write(Out& out, const T& v);
//     static Status read(Source& src, T& v);   // v starts at its default; errors as reading gives them
//   };
//
// Built in (the expected text of their errors in brackets):
//   bool ["a boolean"], double ["f64"], std::uint32_t ["u32"], std::uint64_t ["usize"],
//   std::int32_t ["i32"], std::int64_t ["i64"], std::string ["a string"],
//   char32_t ["a character": a string of exactly one character], std::optional<T> (null is none),
//   std::vector<T> and SharedList<T> ["a sequence"], std::array<T, N> ["an array of length N"],
//   std::pair / std::tuple ["a tuple of size N"], std::map<std::string, T> ["a map"; a key given
//   twice keeps the later value], Value and Content (any JSON, kept as it is),
//   enumerations with an `EnumNames` table (below), and records with a `Schema` (schema.h).
//
// A whole number accepts only a JSON integer in its range: 2.0 is an invalid type, -1 an invalid
// value. A double accepts any JSON number. Null is refused everywhere except by std::optional.
//
// Enumerations: declare the JSON names in the enumerators' declaration order,
//   template <> struct velk::json::EnumNames<Kind> {
//     static constexpr std::array<std::string_view, 4> names{"body", "back", "door", "drawer"};
//   };
// and Codec<Kind> writes the name and reads a string or a one-key object {"door": null}.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/util/message.h"
#include "core/json/errors.h"
#include "core/json/source.h"
#include "core/json/text_source.h"
#include "core/json/value.h"
#include "core/json/writer.h"
#include "core/util/result.h"
#include "core/util/shared_list.h"

namespace velk::json {

template <class T>
struct Codec;

// Reads `v` from `src` by its codec. On JSON text a codec's `read_text` is taken where it has one:
// the same rules and messages, with the text source's calls made directly instead of through the
// interface (most values of a file are read there).
template <class T, class S>
Status read_as(S& src, T& v) {
  if constexpr (std::is_same_v<S, TextSource> && requires { Codec<T>::read_text(src, v); })
    return Codec<T>::read_text(src, v);
  else
    return Codec<T>::read(src, v);
}
// The same into a `T{}` that needs no reset (a new list element).
template <class T, class S>
Status read_fresh_as(S& src, T& v) {
  if constexpr (std::is_same_v<S, TextSource> && requires { Codec<T>::read_fresh_text(src, v); })
    return Codec<T>::read_fresh_text(src, v);
  else if constexpr (requires { Codec<T>::read_fresh(src, v); })
    return Codec<T>::read_fresh(src, v);
  else
    return read_as(src, v);
}

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

// Reads an enumeration value without data by its name table (string or one-key object).
Result<std::size_t> read_unit_variant(Source& src, std::span<const std::string_view> names);

template <NamedEnum E>
struct Codec<E> {
  static void write(Out& out, E v) { out.string(EnumNames<E>::names[static_cast<std::size_t>(v)]); }
  static Status read(Source& src, E& v) {
    v = static_cast<E>(VELK_TRY(read_unit_variant(src, EnumNames<E>::names)));
    return {};
  }
};

template <>
struct Codec<bool> {
  static void write(Out& out, bool v) { out.boolean(v); }
  static Status read(Source& src, bool& v);
  static Status read_text(TextSource& src, bool& v) {
    v = VELK_TRY(src.read_bool());
    return {};
  }
};

template <>
struct Codec<double> {
  static void write(Out& out, double v) { out.number(v); }
  static Status read(Source& src, double& v);
  static Status read_text(TextSource& src, double& v) { return src.read_double(v); }
};

// Whole numbers; `expected` is what their errors name.
Result<std::uint64_t> read_unsigned(Source& src, std::uint64_t max, std::string_view expected);
Result<std::int64_t> read_signed(Source& src, std::int64_t min, std::int64_t max, std::string_view expected);

template <>
struct Codec<std::uint32_t> {
  static void write(Out& out, std::uint32_t v) { out.unsigned_number(v); }
  static Status read(Source& src, std::uint32_t& v) {
    v = static_cast<std::uint32_t>(VELK_TRY(read_unsigned(src, UINT32_MAX, "u32")));
    return {};
  }
  static Status read_text(TextSource& src, std::uint32_t& v) {
    if (std::uint64_t u; src.quick_unsigned(UINT32_MAX, u)) {
      v = static_cast<std::uint32_t>(u);
      return {};
    }
    return read(src, v);
  }
};

template <>
struct Codec<std::uint64_t> {
  static void write(Out& out, std::uint64_t v) { out.unsigned_number(v); }
  static Status read(Source& src, std::uint64_t& v) {
    v = VELK_TRY(read_unsigned(src, UINT64_MAX, "usize"));
    return {};
  }
  static Status read_text(TextSource& src, std::uint64_t& v) {
    if (src.quick_unsigned(UINT64_MAX, v)) return {};
    return read(src, v);
  }
};

template <>
struct Codec<std::int32_t> {
  static void write(Out& out, std::int32_t v) { out.signed_number(v); }
  static Status read(Source& src, std::int32_t& v) {
    v = static_cast<std::int32_t>(VELK_TRY(read_signed(src, INT32_MIN, INT32_MAX, "i32")));
    return {};
  }
};

template <>
struct Codec<std::int64_t> {
  static void write(Out& out, std::int64_t v) { out.signed_number(v); }
  static Status read(Source& src, std::int64_t& v) {
    v = VELK_TRY(read_signed(src, INT64_MIN, INT64_MAX, "i64"));
    return {};
  }
};

template <>
struct Codec<std::string> {
  static void write(Out& out, const std::string& v) { out.string(v); }
  static Status read(Source& src, std::string& v) { return src.read_string_into(v, "a string"); }
  static Status read_text(TextSource& src, std::string& v) { return src.read_string_text(v); }
};

template <>
struct Codec<char32_t> {
  static void write(Out& out, char32_t v);
  static Status read(Source& src, char32_t& v);
};

template <>
struct Codec<Value> {
  static void write(Out& out, const Value& v) { write_value(out, v); }
  static Status read(Source& src, Value& v) {
    v = VELK_TRY(src.read_value());
    return {};
  }
};

template <>
struct Codec<Content> {
  static void write(Out& out, const Content& v) { write_content(out, v); }
  static Status read(Source& src, Content& v) {
    v = VELK_TRY(src.read_content());
    return {};
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void write(Out& out, const std::optional<T>& v) {
    if (v) Codec<T>::write(out, *v);
    else out.null();
  }
  static Status read(Source& src, std::optional<T>& v) { return read_on(src, v); }
  static Status read_text(TextSource& src, std::optional<T>& v) { return read_on(src, v); }
  template <class S>
  static Status read_on(S& src, std::optional<T>& v) {
    if (VELK_TRY(src.read_null())) {
      v.reset();
      return {};
    }
    // Read in place: a text moved in from a value read aside is a second copy of its bytes.
    if (v) {
      *v = T{};
      return read_as(src, *v);
    }
    v.emplace();
    return read_fresh_as(src, *v);
  }
};

// Lists reserve room for the announced count, never more than 1 MiB of elements up front, or,
// from a tree in memory, more than the sixteen bytes each of its elements already costs there:
// a long list then is not grown (and held twice while it moves) on the way.
inline constexpr std::size_t reserve_cap_bytes = std::size_t{1} << 20;
inline std::size_t reserve_count(const Source& src, std::size_t hint, std::size_t element_bytes) {
  const std::size_t held = src.kind() == SourceKind::Text ? 0 : hint * 16;
  return std::min(hint, std::max(reserve_cap_bytes, held) / element_bytes);
}

template <class T>
struct Codec<std::vector<T>> {
  static void write(Out& out, const std::vector<T>& v) {
    out.begin_array(v.size());
    for (const T& e : v) Codec<T>::write(out, e);
    out.end_array();
  }
  static Status read(Source& src, std::vector<T>& v) { return read_on(src, v); }
  static Status read_text(TextSource& src, std::vector<T>& v) { return read_on(src, v); }
  template <class S>
  static Status read_on(S& src, std::vector<T>& v) {
    const std::size_t hint = VELK_TRY(src.begin_array("a sequence"));
    std::vector<T> items;
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 16) {
      // Text does not say how long a list is, and most lists of small values are short: the first
      // elements are read on the stack, so that a short list takes one block of its own length.
      if (hint == 0) {
        std::array<T, 8> head{};
        std::size_t n = 0;
        bool more = true;
        for (; n < head.size(); ++n) {
          if (!VELK_TRY(src.next_element())) {
            more = false;
            break;
          }
          VELK_TRY(read_fresh_as(src, head[n]));
        }
        items.reserve(more ? 2 * head.size() : n);
        items.assign(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(n));
        if (!more) {
          VELK_TRY(src.end_array());
          v = std::move(items);
          return {};
        }
      }
    }
    if (items.empty()) items.reserve(reserve_count(src, hint, sizeof(T)));
    // Read in place: a record as big as a cabinet is not moved once more per element.
    while (VELK_TRY(src.next_element())) {
      T& item = items.emplace_back();
      VELK_TRY(read_fresh_as(src, item));
    }
    VELK_TRY(src.end_array());
    v = std::move(items);
    return {};
  }
};

// The same JSON form as std::vector<T>, with the same messages.
template <class T>
struct Codec<SharedList<T>> {
  static void write(Out& out, const SharedList<T>& v) {
    out.begin_array(v.size());
    for (const T& e : v) Codec<T>::write(out, e);
    out.end_array();
  }
  static Status read(Source& src, SharedList<T>& v) { return read_on(src, v); }
  static Status read_text(TextSource& src, SharedList<T>& v) { return read_on(src, v); }
  template <class S>
  static Status read_on(S& src, SharedList<T>& v) {
    VELK_TRY(src.begin_array("a sequence"));
    // Read a chunk at a time into one block each: one allocation per chunk of records.
    SharedList<T> items;
    std::vector<T> block;
    while (VELK_TRY(src.next_element())) {
      if (block.size() == SharedList<T>::chunk_size) items.append_block(std::exchange(block, {}));
      if (block.empty()) block.reserve(SharedList<T>::chunk_size);
      T& item = block.emplace_back();
      VELK_TRY(read_fresh_as(src, item));
    }
    VELK_TRY(src.end_array());
    if (!block.empty()) items.append_block(std::move(block));
    v = std::move(items);
    return {};
  }
};

// A fixed-size shape read element by element: too few gives the invalid-length error with the
// count read and `expected`; too many the source's own surplus error, after the elements.
template <class... Readers>
Status read_fixed(Source& src, std::string_view expected, Readers&&... readers) {
  VELK_TRY(src.begin_array(expected));
  std::size_t i = 0;
  Status st;
  auto one = [&](auto& read) -> bool {
    auto more = src.next_element();
    if (!more) {
      st = fail(more.error());
      return false;
    }
    if (!*more) {
      st = fail(src.container_error(invalid_length(i, expected)));
      return false;
    }
    st = read();
    ++i;
    return st.has_value();
  };
  (one(readers) && ...);
  VELK_TRY(st);
  return src.end_array();
}

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static void write(Out& out, const std::array<T, N>& v) {
    out.begin_array(N);
    for (const T& e : v) Codec<T>::write(out, e);
    out.end_array();
  }
  static Status read(Source& src, std::array<T, N>& v) { return read_on(src, v); }
  static Status read_text(TextSource& src, std::array<T, N>& v) { return read_on(src, v); }
  template <class S>
  static Status read_on(S& src, std::array<T, N>& v) {
    static const std::string expected = fmt::format(msg("an array of length {}"), N);
    VELK_TRY(src.begin_array(expected));
    for (std::size_t i = 0; i < N; ++i) {
      if (!VELK_TRY(src.next_element())) return fail(src.container_error(invalid_length(i, expected)));
      VELK_TRY(read_as(src, v[i]));
    }
    return src.end_array();
  }
};

template <class... T>
struct Codec<std::tuple<T...>> {
  static void write(Out& out, const std::tuple<T...>& v) {
    out.begin_array(sizeof...(T));
    std::apply([&](const auto&... e) { (Codec<std::decay_t<decltype(e)>>::write(out, e), ...); }, v);
    out.end_array();
  }
  static Status read(Source& src, std::tuple<T...>& v) {
    const std::string expected = fmt::format(msg("a tuple of size {}"), sizeof...(T));
    return std::apply(
        [&](auto&... e) {
          return read_fixed(src, expected, [&] { return Codec<std::decay_t<decltype(e)>>::read(src, e); }...);
        },
        v);
  }
};

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static void write(Out& out, const std::pair<A, B>& v) {
    out.begin_array(2);
    Codec<A>::write(out, v.first);
    Codec<B>::write(out, v.second);
    out.end_array();
  }
  static Status read(Source& src, std::pair<A, B>& v) {
    return read_fixed(src, "a tuple of size 2", [&] { return Codec<A>::read(src, v.first); },
                      [&] { return Codec<B>::read(src, v.second); });
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static void write(Out& out, const std::map<std::string, T>& v) {
    out.begin_object();
    for (const auto& [k, e] : v) {
      out.key(k);
      Codec<T>::write(out, e);
    }
    out.end_object();
  }
  static Status read(Source& src, std::map<std::string, T>& v) {
    VELK_TRY(src.begin_map("a map"));
    std::map<std::string, T> m;
    while (auto k = VELK_TRY(src.next_key())) {
      std::string key(*k);
      T e{};
      VELK_TRY(Codec<T>::read(src, e));
      m.insert_or_assign(std::move(key), std::move(e));
    }
    VELK_TRY(src.end_map());
    v = std::move(m);
    return {};
  }
};

// Whole documents and values. Each reader consumes its whole input: text must hold one value and
// nothing but white space after it.
template <class T>
Result<T> read_from(Source& src) {
  T v{};
  VELK_TRY(Codec<T>::read(src, v));
  return v;
}
template <class T>
Result<T> read_from(TextSource& src) {
  T v{};
  VELK_TRY(read_fresh_as(src, v));
  return v;
}

}  // namespace velk::json
